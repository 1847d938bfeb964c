/*
 * Lays out the tool buttons and passes most clicks on as signals for others to act on. Viewing the
 * log is the one action carried out here. The page also answers two questions for whoever handles
 * those signals: which blank mode is chosen, and which image to compare with. Bind has to run
 * before FullBlank, which reads a control.
 */
#include "ui/pages/ToolsPage.h"

#include "jobs/SessionLog.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "ui/Application.h"
#include "ui/pages/Pickers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace qm {

using K = ControlKind;

// The writer's care lies beside the designed buttons.
const std::vector<ControlRow>& ToolsPage::LayoutRows()
{
    // The order of blankModeBox's items matters: FullBlank tells them apart by index, not by text.
    static const std::vector<ControlRow> rows = {
        {"scanButton", K::Button, "toolsTab", {16, 24, 89, 25}, "Scan for devices"},
        {"mediumInfoButton", K::Button, "toolsTab", {16, 64, 89, 25}, "Medium Info"},
        {"viewLogButton", K::Button, "toolsTab", {16, 104, 89, 25}, "View Log File"},
        {"compareButton", K::Button, "toolsTab", {16, 144, 177, 25}, "Compare Disc with Image..."},
        {"writerCareGroup", K::Group, "toolsTab", {128, 16, 401, 113}, "Writer"},
        {"blankModeLabel", K::Label, "writerCareGroup", {12, 28, 64, 13}, "Blank mode", 0, "blankModeBox"},
        {"blankModeBox", K::Combo, "writerCareGroup", {80, 24, 81, 21}, "Minimal", 0, nullptr, {"Minimal", "Full"}},
        {"blankButton", K::Button, "writerCareGroup", {176, 22, 97, 25}, "Blank CD-RW"},
        {"unlockButton", K::Button, "writerCareGroup", {12, 64, 89, 25}, "Unlock"},
        {"ejectButton", K::Button, "writerCareGroup", {112, 64, 89, 25}, "Eject"},
    };
    return rows;
}

// Holds a reference to the dialogs, which must therefore live as long as the page.
ToolsPage::ToolsPage(QWidget* parent, FileDialogs& dialogs) : Page(parent), dialogs_(dialogs) {}

void ToolsPage::Bind()
{
    Take(scanButton, "scanButton");
    Take(mediumInfoButton, "mediumInfoButton");
    Take(viewLogButton, "viewLogButton");
    Take(compareButton, "compareButton");
    Take(writerCareGroup, "writerCareGroup");
    Take(blankModeLabel, "blankModeLabel");
    Take(blankModeBox, "blankModeBox");
    Take(blankButton, "blankButton");
    Take(unlockButton, "unlockButton");
    Take(ejectButton, "ejectButton");
    connect(viewLogButton, &QPushButton::clicked, this, [this] { Guarded([this] { ViewLog(); }); });
    connect(scanButton, &QPushButton::clicked, this, &ToolsPage::scanRequested);
    connect(mediumInfoButton, &QPushButton::clicked, this, &ToolsPage::mediumInfoRequested);
    connect(blankButton, &QPushButton::clicked, this, &ToolsPage::blankRequested);
    connect(unlockButton, &QPushButton::clicked, this, &ToolsPage::unlockRequested);
    connect(ejectButton, &QPushButton::clicked, this, &ToolsPage::ejectRequested);
    // The click does not open the picker. PickCompareImage is a separate call, so the receiver can
    // refuse the compare before the user has chosen a file.
    connect(compareButton, &QPushButton::clicked, this, [this] { emit compareRequested(); });
}

void ToolsPage::ViewLog()
{
    const std::string log = DataFile(kLogFileName);
    // Checked at each click, so a log created since the last click is found and a deleted one
    // gives the message.
    if (FileExists(log))
        Desktop().Open(log);
    else
        ShowMessage("Log File does not exist");
}

std::string ToolsPage::PickCompareImage() { return PickedFile(dialogs_.compareImage); }

// Index 0 is Minimal and 1 is Full. With nothing selected the index is -1, which also counts as
// not full.
bool ToolsPage::FullBlank() const { return blankModeBox->currentIndex() == 1; }

} // namespace qm
