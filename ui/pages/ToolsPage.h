#pragma once
// The Tools tab: the bus scan, the disc's facts, the log, and the writer's
// care (blank, unlock, eject), and the compare of a disc with an image.
#include "ui/pages/Page.h"

#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qm {

struct FileDialogs;

class ToolsPage : public Page {
    Q_OBJECT

public:
    ToolsPage(QWidget* parent, FileDialogs& dialogs);
    static const std::vector<ControlRow>& LayoutRows();
    const std::vector<ControlRow>& Rows() const override { return LayoutRows(); }

    // Opens the log file, or says that there is none.
    void ViewLog();
    bool FullBlank() const;
    // The image the last compare was asked for with.
    const std::string& CompareImage() const { return compareImage_; }

    QPushButton* scanButton = nullptr;
    QPushButton* mediumInfoButton = nullptr;
    QPushButton* viewLogButton = nullptr;
    QPushButton* compareButton = nullptr;
    QGroupBox* writerCareGroup = nullptr;
    QLabel* blankModeLabel = nullptr;
    QComboBox* blankModeBox = nullptr;
    QPushButton* blankButton = nullptr;
    QPushButton* unlockButton = nullptr;
    QPushButton* ejectButton = nullptr;

signals:
    void scanRequested();
    void mediumInfoRequested();
    void blankRequested();
    void unlockRequested();
    void ejectRequested();
    // An image was chosen to compare the reader's disc with.
    void compareRequested();

protected:
    void Bind() override;

private:
    void PickCompareImage();

    FileDialogs& dialogs_;
    std::string compareImage_;
};

} // namespace qm
