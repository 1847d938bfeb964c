/*
 * Lays out the tab and turns its buttons into signals, apart from the file picker, which it runs
 * itself. The image path lives in writeTocEdit, filled by the picker, by SetTocFile or by typing.
 * Bind must come before either method, since it sets that pointer.
 */
#include "ui/pages/WritePage.h"

#include "commands/JobSettings.h"
#include "ui/Application.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

using K = ControlKind;
using S = JobSettings;

const std::vector<ControlRow>& WritePage::LayoutRows()
{
    // Parent of all these rows is the tab itself, so the coordinates are tab coordinates and no
    // row depends on a group.
    static const std::vector<ControlRow> rows = {
        {"writeTocLabel", K::Label, "writeTab", {16, 26, 86, 13}, "Write Image From ", 0, "writeTocEdit"},
        {"writeTocEdit", K::Edit, "writeTab", {112, 24, 249, 21}},
        {"writeTocPickButton", K::Button, "writeTab", {384, 24, 75, 25}, "Open"},
        {"writeButton", K::Button, "writeTab", {384, 64, 75, 25}, "Go!"},
        {"addCddbButton", K::Button, "writeTab", {384, 104, 75, 25}, "Add CDDB"},
        {"writeFromReadButton", K::Button, "writeTab", {120, 64, 89, 25}, "Get From Read", 0, nullptr, {}, 0, 0, 0, 0, 0,
         "Get From Read Tab"},
        {"checkTocButton", K::Button, "writeTab", {384, 144, 75, 25}, "Check TOC"},
        {"writeVerifyBox", K::Check, "writeTab", {16, 148, 120, 17}, "Verify after writing"},
    };
    return rows;
}

// The page borrows the dialogs, so they must outlive it.
WritePage::WritePage(QWidget* parent, FileDialogs& dialogs) : Page(parent), dialogs_(dialogs) {}

void WritePage::Bind()
{
    Take(writeTocLabel, "writeTocLabel");
    Take(writeTocEdit, "writeTocEdit");
    Take(writeTocPickButton, "writeTocPickButton");
    Take(writeButton, "writeButton");
    Take(addCddbButton, "addCddbButton");
    Take(writeFromReadButton, "writeFromReadButton");
    Take(checkTocButton, "checkTocButton");
    // The row's name differs from the member's here: look up writeVerifyBox in the table,
    // verifyBox in code.
    Take(verifyBox, "writeVerifyBox");
    connect(writeTocPickButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickToc(); }); });
    connect(writeButton, &QPushButton::clicked, this, &WritePage::startWriteRequested);
    connect(addCddbButton, &QPushButton::clicked, this, &WritePage::addCddbRequested);
    connect(checkTocButton, &QPushButton::clicked, this, &WritePage::checkTocRequested);
    // Leaves the edit untouched; the receiver supplies the path through SetTocFile.
    connect(writeFromReadButton, &QPushButton::clicked, this, &WritePage::tocFromReadRequested);
}

void WritePage::SetTocFile(const QString& path) { writeTocEdit->setText(path); }
void WritePage::PickToc() { PickFile(dialogs_.tocFile, writeTocEdit); }

} // namespace qm
