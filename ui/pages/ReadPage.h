#pragma once
// The Read tab: a CD into a TOC file and a BIN image.
#include "ui/pages/Page.h"
#include "ui/pages/Pickers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class SpinArrows;

class ReadPage : public Page {
    Q_OBJECT

public:
    ReadPage(QWidget* parent, FileDialogs& dialogs);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // The TOC file the read saves, as typed.
    QString TocFile() const;
    // Before a read: the BIN name's backslashes become slashes, even when a
    // check then fails.
    void NormaliseBinName();

    void PickToc();
    void PickBin();
    // The number is reachable exactly while it counts; it keeps its value
    // while it is off.
    void SessionToggled();

    QLabel* readTocLabel = nullptr;
    QLineEdit* readTocEdit = nullptr;
    QPushButton* readTocPickButton = nullptr;
    QLabel* readBinLabel = nullptr;
    QLineEdit* readBinEdit = nullptr;
    QPushButton* readBinPickButton = nullptr;
    QPushButton* readButton = nullptr;
    QCheckBox* readSessionBox = nullptr;
    QLineEdit* readSessionEdit = nullptr;
    SpinArrows* readSessionArrows = nullptr;
    QCheckBox* rawReadBox = nullptr;
    QCheckBox* tocOnlyBox = nullptr;
    QCheckBox* readFastTocBox = nullptr;

signals:
    void startReadRequested();

protected:
    void Bind() override;

private:
    FileDialogs& dialogs_;
};

} // namespace qm
