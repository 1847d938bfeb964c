#pragma once
// The Write tab: a CD from a TOC file or CUE sheet, its CDDB data and its
// check.
#include "ui/pages/Page.h"
#include "ui/pages/Pickers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class WritePage : public Page {
    Q_OBJECT

public:
    WritePage(QWidget* parent, FileDialogs& dialogs);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // The image to write.
    void SetTocFile(const QString& path);
    void PickToc();

    QLabel* writeTocLabel = nullptr;
    QLineEdit* writeTocEdit = nullptr;
    QPushButton* writeTocPickButton = nullptr;
    QPushButton* writeButton = nullptr;
    QPushButton* addCddbButton = nullptr;
    QPushButton* writeFromReadButton = nullptr;
    QPushButton* checkTocButton = nullptr;
    // The written disc read back and compared with the image.
    QCheckBox* verifyBox = nullptr;

signals:
    void startWriteRequested();
    void addCddbRequested();
    void checkTocRequested();
    // "Get From Read": the Read tab's TOC file, which the window hands over.
    void tocFromReadRequested();

protected:
    void Bind() override;

private:
    FileDialogs& dialogs_;
};

} // namespace qm
