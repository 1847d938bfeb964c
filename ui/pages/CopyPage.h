#pragma once
// The Copy tab: a CD to a CD, on the fly or through an image that may be
// kept.
#include "ui/pages/Page.h"
#include "ui/pages/Pickers.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class SpinArrows;

class CopyPage : public Page {
    Q_OBJECT

public:
    CopyPage(QWidget* parent, FileDialogs& dialogs);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // Once the checks have passed: the kept image's name with slashes.
    void NormaliseBinName();

    void PickToc();
    void PickBin();
    void SessionToggled();
    void KeepImageToggled();

    QPushButton* copyButton = nullptr;
    QCheckBox* onTheFlyBox = nullptr;
    QCheckBox* keepImageBox = nullptr;
    QCheckBox* copySessionBox = nullptr;
    QLineEdit* copySessionEdit = nullptr;
    SpinArrows* copySessionArrows = nullptr;
    QCheckBox* copyFastTocBox = nullptr;
    QGroupBox* keptImageGroup = nullptr;
    QLabel* copyTocLabel = nullptr;
    QLineEdit* copyTocEdit = nullptr;
    QPushButton* copyTocPickButton = nullptr;
    QLabel* copyBinLabel = nullptr;
    QLineEdit* copyBinEdit = nullptr;
    QPushButton* copyBinPickButton = nullptr;
    // The copy read back and compared with its source disc.
    QCheckBox* verifyBox = nullptr;

signals:
    void startCopyRequested();

protected:
    void Bind() override;

private:
    FileDialogs& dialogs_;
};

} // namespace qm
