/*
 * Builds the tab from a row table and routes its buttons. The pick buttons are handled here and
 * put the chosen path into an edit field, while Get From Read and the two Go! buttons leave as
 * signals, so no conversion runs in this class. The TOC path has two ways in, the picker and
 * SetTocFile, and both end in tocToolsEdit. Bind must run first, as it fills the control pointers
 * and makes the connections.
 */
#include "ui/pages/TocToolsPage.h"

#include "ui/Application.h"
#include "ui/pages/FieldShape.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

using K = ControlKind;
using S = JobSettings;
using namespace shape;

const std::vector<ControlRow>& TocToolsPage::LayoutRows()
{
    // Rows inside a group are placed from the group's corner: toMp3Button at y 18 in toMp3Group at
    // y 104 sits at y 122 of the tab. The run of empty values in tocFromReadButton's row is there
    // to reach the last field, which carries the longer text.
    static const std::vector<ControlRow> rows = {
        {"tocToolsLabel", K::Label, "tocToolsTab", {16, 16, 54, 13}, "TOC to use", 0, "tocToolsEdit"},
        {"tocToolsEdit", K::Edit, "tocToolsTab", {80, 16, 193, 21}},
        {"tocToolsPickButton", K::Button, "tocToolsTab", {288, 16, 75, 25}, "Open"},
        {"tocFromReadButton", K::Button, "tocToolsTab", {376, 16, 89, 25}, "Get From Read", 0, nullptr, {}, 0, 0, 0, 0, 0,
         "Get From Read Tab"},
        {"toCueGroup", K::Group, "tocToolsTab", {8, 48, 521, 49}, "Convert to CUE"},
        {"toMp3Group", K::Group, "tocToolsTab", {8, 104, 521, 73}, "Convert to MP3"},
        {"cueFileLabel", K::Label, "toCueGroup", {8, 24, 65, 13}, "Save CUE As", 0, "cueFileEdit"},
        {"cueFileEdit", K::Edit, "toCueGroup", {80, 20, 249, 21}},
        {"cueFilePickButton", K::Button, "toCueGroup", {344, 18, 75, 25}, "Save As"},
        {"toCueButton", K::Button, "toCueGroup", {432, 18, 75, 25}, "Go!"},
        {"mp3FolderLabel", K::Label, "toMp3Group", {8, 24, 76, 13}, "Target Directory", 0, "mp3FolderEdit"},
        {"mp3FolderEdit", K::Edit, "toMp3Group", {96, 20, 233, 21}},
        {"mp3FolderButton", K::Button, "toMp3Group", {344, 18, 75, 25}, "Set"},
        {"toMp3Button", K::Button, "toMp3Group", {432, 18, 75, 25}, "Go!"},
        {"bitrateLabel", K::Label, "toMp3Group", {8, 48, 30, 13}, "Bitrate", 0, "bitrateBox"},
        {"bitrateBox", K::Combo, "toMp3Group", {48, 44, 65, 21}, defaults::kBitrate, kEditable, nullptr, Items(&S::bitrate)},
        {"appendCdTitleBox", K::Check, "toMp3Group", {176, 48, 193, 17}, "Append Subdirectory With CD Title"},
    };
    return rows;
}

// The dialogs are kept by reference, not copied, so the FileDialogs object must outlive the page.
TocToolsPage::TocToolsPage(QWidget* parent, FileDialogs& dialogs) : Page(parent), dialogs_(dialogs) {}

void TocToolsPage::Bind()
{
    // Must precede the connects below, which use these pointers as senders.
    Take(tocToolsLabel, "tocToolsLabel");
    Take(tocToolsEdit, "tocToolsEdit");
    Take(tocToolsPickButton, "tocToolsPickButton");
    Take(tocFromReadButton, "tocFromReadButton");
    Take(toCueGroup, "toCueGroup");
    Take(toMp3Group, "toMp3Group");
    Take(cueFileLabel, "cueFileLabel");
    Take(cueFileEdit, "cueFileEdit");
    Take(cueFilePickButton, "cueFilePickButton");
    Take(toCueButton, "toCueButton");
    Take(mp3FolderLabel, "mp3FolderLabel");
    Take(mp3FolderEdit, "mp3FolderEdit");
    Take(mp3FolderButton, "mp3FolderButton");
    Take(toMp3Button, "toMp3Button");
    Take(bitrateLabel, "bitrateLabel");
    Take(bitrateBox, "bitrateBox");
    Take(appendCdTitleBox, "appendCdTitleBox");
    // The pickers do their work inside the click, so they go through Guarded; the plain signals
    // further down do not.
    connect(tocToolsPickButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickTocFile(); }); });
    connect(cueFilePickButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickCueFile(); }); });
    connect(mp3FolderButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickMp3Folder(); }); });
    // Signal to signal: the click is passed on and the page itself changes nothing. For Get From
    // Read, the path comes back through SetTocFile.
    connect(tocFromReadButton, &QPushButton::clicked, this, &TocToolsPage::tocFromReadRequested);
    connect(toCueButton, &QPushButton::clicked, this, &TocToolsPage::toCueRequested);
    connect(toMp3Button, &QPushButton::clicked, this, &TocToolsPage::toMp3Requested);
}

// Replaces whatever path was typed or picked before.
void TocToolsPage::SetTocFile(const QString& path) { tocToolsEdit->setText(path); }
void TocToolsPage::PickTocFile() { PickFile(dialogs_.tocFile, tocToolsEdit); }
void TocToolsPage::PickCueFile() { PickFile(dialogs_.tocFile, cueFileEdit); }
void TocToolsPage::PickMp3Folder() { PickFolder(dialogs_.folder, mp3FolderEdit); }

} // namespace qm
