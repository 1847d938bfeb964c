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
    // The image to compare the reader's disc with, picked by the user; ""
    // when the dialog was cancelled.
    std::string PickCompareImage();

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
    // Compare Disc with Image: the window checks the compare can run, then
    // has the image picked.
    void compareRequested();

protected:
    void Bind() override;

private:
    FileDialogs& dialogs_;
};

} // namespace qm
