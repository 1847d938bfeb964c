#pragma once
// The TOC Tools tab: a TOC file to a CUE sheet (toc2cue) or to MP3 files
// (toc2mp3).
#include "ui/pages/Page.h"
#include "ui/pages/Pickers.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class TocToolsPage : public Page {
    Q_OBJECT

public:
    TocToolsPage(QWidget* parent, FileDialogs& dialogs);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // The TOC file to convert.
    void SetTocFile(const QString& path);
    void PickTocFile();
    void PickCueFile();
    void PickMp3Folder();

    QLabel* tocToolsLabel = nullptr;
    QLineEdit* tocToolsEdit = nullptr;
    QPushButton* tocToolsPickButton = nullptr;
    QPushButton* tocFromReadButton = nullptr;
    QGroupBox* toCueGroup = nullptr;
    QGroupBox* toMp3Group = nullptr;
    QLabel* cueFileLabel = nullptr;
    QLineEdit* cueFileEdit = nullptr;
    QPushButton* cueFilePickButton = nullptr;
    QPushButton* toCueButton = nullptr;
    QLabel* mp3FolderLabel = nullptr;
    QLineEdit* mp3FolderEdit = nullptr;
    QPushButton* mp3FolderButton = nullptr;
    QPushButton* toMp3Button = nullptr;
    QLabel* bitrateLabel = nullptr;
    QComboBox* bitrateBox = nullptr;
    QCheckBox* appendCdTitleBox = nullptr;

signals:
    // "Get From Read": the Read tab's TOC file, which the window hands over.
    void tocFromReadRequested();
    void toCueRequested();
    void toMp3Requested();

protected:
    void Bind() override;

private:
    FileDialogs& dialogs_;
};

} // namespace qm
