/*
 * Collects the file names and options for reading a disc and asks for the read through a signal.
 * The pick buttons fill the name edits by way of the shared PickFile, and ticking the session box
 * enables the number beside it. Page::Build has to come first, since it calls Bind, which sets the
 * control pointers the other methods use.
 */
#include "ui/pages/ReadPage.h"

#include "commands/JobSettings.h"
#include "ui/Application.h"
#include "ui/SpinArrows.h"
#include "ui/pages/FieldShape.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

using K = ControlKind;
using S = JobSettings;
using namespace shape;

const std::vector<ControlRow>& ReadPage::LayoutRows()
{
    // The session edit is read-only as well as disabled. Ticking the box lifts only the disabling,
    // so the number is changed with the arrows, between Low and High, and not by typing.
    static const std::vector<ControlRow> rows = {
        {"readTocLabel", K::Label, "readTab", {16, 26, 68, 13}, "Save TOC As ", 0, "readTocEdit"},
        {"readTocEdit", K::Edit, "readTab", {88, 24, 273, 21}},
        {"readTocPickButton", K::Button, "readTab", {384, 24, 75, 25}, "Save As"},
        {"readBinLabel", K::Label, "readTab", {16, 66, 61, 13}, "Save BIN As", 0, "readBinEdit"},
        {"readBinEdit", K::Edit, "readTab", {88, 64, 273, 21}},
        {"readBinPickButton", K::Button, "readTab", {384, 64, 75, 25}, "Save As"},
        {"readButton", K::Button, "readTab", {384, 128, 75, 25}, "Go!"},
        {"readSessionBox", K::Check, "readTab", {160, 128, 97, 17}, "Select Session"},
        {"readSessionEdit", K::Edit, "readTab", {280, 128, 25, 21}, defaults::kSession, kReadOnly | kDisabled},
        {"readSessionArrows", K::Arrows, "readTab", {305, 128, 15, 21}, "", kDisabled, "readSessionEdit", {}, 0, Low(&S::readSession), High(&S::readSession), defaults::kSessionNumber},
        {"rawReadBox", K::Check, "readTab", {16, 144, 120, 17}, "RAW Read"},
        {"tocOnlyBox", K::Check, "readTab", {16, 160, 120, 17}, "Create TOC only"},
        {"readFastTocBox", K::Check, "readTab", {160, 160, 200, 17}, "Do not extract pre-gaps and indexes"},
    };
    return rows;
}

// The dialogs are borrowed, not owned, and must outlive the page.
ReadPage::ReadPage(QWidget* parent, FileDialogs& dialogs) : Page(parent), dialogs_(dialogs) {}

void ReadPage::Bind()
{
    Take(readTocLabel, "readTocLabel");
    Take(readTocEdit, "readTocEdit");
    Take(readTocPickButton, "readTocPickButton");
    Take(readBinLabel, "readBinLabel");
    Take(readBinEdit, "readBinEdit");
    Take(readBinPickButton, "readBinPickButton");
    Take(readButton, "readButton");
    Take(readSessionBox, "readSessionBox");
    Take(readSessionEdit, "readSessionEdit");
    Take(readSessionArrows, "readSessionArrows");
    Take(rawReadBox, "rawReadBox");
    Take(tocOnlyBox, "tocOnlyBox");
    Take(readFastTocBox, "readFastTocBox");
    connect(readTocPickButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickToc(); }); });
    connect(readBinPickButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickBin(); }); });
    // The page only announces the press; the read is started by the signal's receiver.
    connect(readButton, &QPushButton::clicked, this, &ReadPage::startReadRequested);
    // Also when the settings tick it.
    connect(readSessionBox, &QCheckBox::toggled, this, [this] { Guarded([this] { SessionToggled(); }); });
}

// Backslashes in a typed TOC name are still there, since NormaliseBinName touches the BIN edit
// alone.
QString ReadPage::TocFile() const { return readTocEdit->text(); }
void ReadPage::NormaliseBinName() { NormaliseSlashes(readBinEdit); }
// A cancelled dialog leaves the edit as it was.
void ReadPage::PickToc() { PickFile(dialogs_.tocFile, readTocEdit); }
void ReadPage::PickBin() { PickFile(dialogs_.imageFile, readBinEdit); }

void ReadPage::SessionToggled()
{
    // Edit and arrows switch together, so the arrows cannot change a number that is greyed out.
    readSessionEdit->setEnabled(readSessionBox->isChecked());
    readSessionArrows->setEnabled(readSessionBox->isChecked());
}

} // namespace qm
