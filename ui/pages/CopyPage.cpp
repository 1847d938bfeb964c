/*
 * Offers the options of a disc copy and asks for the copy through a signal, without starting the
 * job itself. Two check boxes steer other controls: one enables the session number, the other
 * shows the group that names the kept image. The pickers fill that group's edits from dialogs the
 * page only borrows. The control pointers are null until Page::Build has called Bind, so the other
 * methods must wait for it.
 */
#include "ui/pages/CopyPage.h"

#include "commands/JobSettings.h"
#include "ui/Application.h"
#include "ui/SpinArrows.h"
#include "ui/pages/FieldShape.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

using K = ControlKind;
using S = JobSettings;
using namespace shape;

// The TOC row of the kept image is never shown.
const std::vector<ControlRow>& CopyPage::LayoutRows()
{
    // Rows that name keptImageGroup count their position from the group's corner: an edit at {80,
    // 14} in a group at {8, 10} lands at {88, 24} on the tab, before scaling.
    static const std::vector<ControlRow> rows = {
        {"copyButton", K::Button, "copyTab", {384, 128, 75, 25}, "Go!"},
        // Over Go!, its box in line with the button's edge.
        {"copyVerifyBox", K::Check, "copyTab", {339, 106, 120, 17}, "Verify after writing"},
        {"onTheFlyBox", K::Check, "copyTab", {16, 144, 97, 17}, "On The Fly"},
        {"keepImageBox", K::Check, "copyTab", {16, 160, 97, 17}, "Keep Image"},
        {"copySessionBox", K::Check, "copyTab", {152, 136, 97, 17}, "Select Session"},
        {"copySessionEdit", K::Edit, "copyTab", {280, 136, 25, 21}, defaults::kSession, kDisabled},
        {"copySessionArrows", K::Arrows, "copyTab", {305, 136, 15, 21}, "", kDisabled, "copySessionEdit", {}, 0, Low(&S::copySession), High(&S::copySession), defaults::kSessionNumber},
        {"copyFastTocBox", K::Check, "copyTab", {152, 160, 200, 17}, "Do not extract pre-gaps and indexes"},
        {"keptImageGroup", K::Group, "copyTab", {8, 10, 473, 91}, "", kHidden},
        {"copyTocLabel", K::Label, "keptImageGroup", {8, 16, 65, 13}, "Save TOC As", kHidden},
        {"copyTocEdit", K::Edit, "keptImageGroup", {80, 14, 273, 21}, "", kHidden},
        {"copyTocPickButton", K::Button, "keptImageGroup", {376, 14, 75, 25}, "Save As", kHidden},
        {"copyBinLabel", K::Label, "keptImageGroup", {8, 56, 61, 13}, "Save BIN As", 0, "copyBinEdit"},
        {"copyBinEdit", K::Edit, "keptImageGroup", {80, 54, 273, 21}},
        {"copyBinPickButton", K::Button, "keptImageGroup", {376, 54, 75, 25}, "Save As"},
    };
    return rows;
}

// Keeps a reference to the dialogs, which must live longer than the page.
CopyPage::CopyPage(QWidget* parent, FileDialogs& dialogs) : Page(parent), dialogs_(dialogs) {}

void CopyPage::Bind()
{
    Take(copyButton, "copyButton");
    Take(onTheFlyBox, "onTheFlyBox");
    Take(keepImageBox, "keepImageBox");
    Take(copySessionBox, "copySessionBox");
    Take(copySessionEdit, "copySessionEdit");
    Take(copySessionArrows, "copySessionArrows");
    Take(copyFastTocBox, "copyFastTocBox");
    Take(keptImageGroup, "keptImageGroup");
    Take(copyTocLabel, "copyTocLabel");
    Take(copyTocEdit, "copyTocEdit");
    Take(copyTocPickButton, "copyTocPickButton");
    Take(copyBinLabel, "copyBinLabel");
    Take(copyBinEdit, "copyBinEdit");
    Take(copyBinPickButton, "copyBinPickButton");
    Take(verifyBox, "copyVerifyBox");
    keptImageGroup->hide();
    connect(copyTocPickButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickToc(); }); });
    connect(copyBinPickButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickBin(); }); });
    // Goes straight out as a signal; whoever listens does the work.
    connect(copyButton, &QPushButton::clicked, this, &CopyPage::startCopyRequested);
    // Also when the settings tick it: the number is reachable exactly while
    // it counts.
    connect(copySessionBox, &QCheckBox::toggled, this, [this] { Guarded([this] { SessionToggled(); }); });
    // clicked comes from the user, not from setChecked. Code that ticks the box must call
    // KeepImageToggled itself, or the group stays as it was.
    connect(keepImageBox, &QCheckBox::clicked, this, [this] { Guarded([this] { KeepImageToggled(); }); });
}

void CopyPage::NormaliseBinName() { NormaliseSlashes(copyBinEdit); }
void CopyPage::PickToc() { PickFile(dialogs_.tocFile, copyTocEdit); }
void CopyPage::PickBin() { PickFile(dialogs_.imageFile, copyBinEdit); }

void CopyPage::SessionToggled()
{
    // The state is read from the box, not passed in, so a direct call works as well as the signal.
    // Only the enabling changes; the number keeps its value.
    copySessionEdit->setEnabled(copySessionBox->isChecked());
    copySessionArrows->setEnabled(copySessionBox->isChecked());
}

// Showing a group does not show children that were hidden on their own, which keeps the TOC row
// out of sight.
void CopyPage::KeepImageToggled() { keptImageGroup->setVisible(keepImageBox->isChecked()); }

} // namespace qm
