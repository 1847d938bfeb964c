/*
 * Shows an editable list of server entries, a timeout and a folder, with button and list clicks
 * passed through Guarded to the page's own methods. The list widget is the page's store of
 * servers: AddServerEntry puts an entry's bytes into an item, and ServerEntries reads them back
 * from there. Page::Build must run first, because the control pointers stay null until Bind fills
 * them by name from the layout rows.
 */
#include "ui/pages/CddbPage.h"

#include "platform/Desktop.h"
#include "platform/qt/QtText.h"
#include "ui/Application.h"
#include "ui/SpinArrows.h"
#include "ui/pages/FieldShape.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace qm {

using K = ControlKind;
using S = JobSettings;
using namespace shape;

// The timeout comes last in focus, after the folder.
const std::vector<ControlRow>& CddbPage::LayoutRows()
{
    // Made on the first call and shared afterwards, so the lookups behind Digits, Low and High run
    // once. The names are the link to Bind, which asks for these same strings; rename a control in
    // both places.
    static const std::vector<ControlRow> rows = {
        {"cddbServerEdit", K::Edit, "cddbTab", {16, 16, 161, 21}},
        {"addServerButton", K::Button, "cddbTab", {200, 16, 75, 25}, "Add"},
        {"cddbServerList", K::List, "cddbTab", {16, 48, 161, 121}},
        {"removeServerButton", K::Button, "cddbTab", {200, 48, 75, 25}, "Remove"},
        {"cddbFolderLabel", K::Label, "cddbTab", {320, 124, 75, 13}, "CDDB Directory", 0, "cddbFolderEdit"},
        {"cddbFolderEdit", K::Edit, "cddbTab", {408, 120, 121, 21}, "", kReadOnly},
        {"cddbFolderButton", K::Button, "cddbTab", {456, 152, 75, 25}, "Folder"},
        {"cddbTimeoutLabel", K::Label, "cddbTab", {328, 96, 67, 13}, "CDDB timeout", 0, "cddbTimeoutEdit"},
        {"cddbTimeoutEdit", K::Edit, "cddbTab", {408, 92, 33, 21}, defaults::kCddbTimeout, 0, nullptr, {}, Digits(&S::cddbTimeout)},
        {"cddbTimeoutArrows", K::Arrows, "cddbTab", {441, 92, 15, 21}, "", 0, "cddbTimeoutEdit", {}, 0, Low(&S::cddbTimeout), High(&S::cddbTimeout), defaults::kCddbTimeoutNumber},
    };
    return rows;
}

// The dialogs are held by reference, so they must outlive the page.
CddbPage::CddbPage(QWidget* parent, FileDialogs& dialogs) : Page(parent), dialogs_(dialogs) {}

void CddbPage::Bind()
{
    // The pointers have to be filled before the connects below use them.
    Take(cddbServerEdit, "cddbServerEdit");
    Take(addServerButton, "addServerButton");
    Take(cddbServerList, "cddbServerList");
    Take(removeServerButton, "removeServerButton");
    Take(cddbTimeoutLabel, "cddbTimeoutLabel");
    Take(cddbTimeoutArrows, "cddbTimeoutArrows");
    Take(cddbTimeoutEdit, "cddbTimeoutEdit");
    Take(cddbFolderLabel, "cddbFolderLabel");
    Take(cddbFolderEdit, "cddbFolderEdit");
    Take(cddbFolderButton, "cddbFolderButton");
    connect(addServerButton, &QPushButton::clicked, this, [this] { Guarded([this] { AddServer(); }); });
    connect(removeServerButton, &QPushButton::clicked, this, [this] { Guarded([this] { RemoveServer(); }); });
    connect(cddbFolderButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickFolder(); }); });
    // The user's click on an entry, also on the one already selected (or
    // Enter on it); never a change of selection made by the program, such
    // as Remove selecting the next entry.
    for (auto signal : {&QListWidget::itemClicked, &QListWidget::itemActivated})
        connect(cddbServerList, signal, this, [this](QListWidgetItem*) { Guarded([this] { ServerClicked(); }); });
}

// The server list is kept apart, in cddb.txt.
std::vector<std::string> CddbPage::ServerEntries() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < cddbServerList->count(); ++i) {
        // Read from the stored bytes, not from the item's text: the text has been decoded for
        // display, and encoding it again could change characters the local charset lacks.
        const QByteArray bytes = cddbServerList->item(i)->data(Qt::UserRole).toByteArray();
        entries.emplace_back(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return entries;
}

void CddbPage::AddServerEntry(const std::string& entry)
{
    // Takes the entry as it stands; the line break check is in AddServer, so other callers must
    // pass a single line. The list owns the item once addItem has run.
    auto* item = new QListWidgetItem(FromLocal8Bit(entry));
    item->setData(Qt::UserRole, QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
    cddbServerList->addItem(item);
}

void CddbPage::AddServer()
{
    const std::string entry = ToLocal8Bit(cddbServerEdit->text());
    // cddb.txt holds one entry a line: a pasted line break would come back
    // as two servers in the next run.
    if (entry.find_first_of("\r\n") != std::string::npos) {
        ShowMessage("The server entry contains a line break. Please type it on one line.");
        return;
    }
    AddServerEntry(entry);
}

void CddbPage::RemoveServer()
{
    const QList<QListWidgetItem*> selected = cddbServerList->selectedItems();
    if (selected.isEmpty())
        return;
    // takeItem gives up the list's ownership, so the item must be deleted here.
    delete cddbServerList->takeItem(cddbServerList->row(selected.first()));
    // Taking the current item out makes Qt move on to a neighbour. Clearing both selection and
    // current row means a second press of Remove does nothing until the user picks an entry.
    cddbServerList->clearSelection();
    cddbServerList->setCurrentRow(-1);
}

void CddbPage::ServerClicked()
{
    const QList<QListWidgetItem*> selected = cddbServerList->selectedItems();
    if (!selected.isEmpty())
        cddbServerEdit->setText(selected.first()->text());
}

// The qm:: is needed: inside the class the plain name finds this method, which would hide the
// shared function.
void CddbPage::PickFolder() { qm::PickFolder(dialogs_.folder, cddbFolderEdit); }

} // namespace qm
