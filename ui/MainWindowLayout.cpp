// The window's own rows (the tabs, its pages, the pane) and the whole
// layout table: the window's rows and then each page's, in page order.
#include "ui/MainWindowLayout.h"

#include "ui/ConsolePane.h"
#include "ui/MainWindow.h"
#include "ui/OwnImage.h"
#include "ui/WindowRoom.h"
#include "ui/pages/AboutPage.h"
#include "ui/pages/CddbPage.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TocToolsPage.h"
#include "ui/pages/ToolsPage.h"
#include "ui/pages/WritePage.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

// The icon lives in this library's resources, which a static library must
// register itself.
static void InitResources() { Q_INIT_RESOURCE(quillmoor); }

namespace qm {
namespace {

using K = ControlKind;

const std::vector<ControlRow>& WindowRows()
{
    static const std::vector<ControlRow> rows = {
        {"pageTabs", K::Tabs, "mainWindow", {0, 0, 545, 209}},
        {"readTab", K::Page, "pageTabs", {}, "Read"},
        {"writeTab", K::Page, "pageTabs", {}, "Write"},
        {"copyTab", K::Page, "pageTabs", {}, "Copy"},
        {"settingsTab", K::Page, "pageTabs", {}, "Settings"},
        {"cddbTab", K::Page, "pageTabs", {}, "CDDB"},
        {"toolsTab", K::Page, "pageTabs", {}, "Tools"},
        {"tocToolsTab", K::Page, "pageTabs", {}, "TOC Tools"},
        {"aboutTab", K::Page, "pageTabs", {}, "About"},
        {"consolePane", K::Console, "mainWindow", {0, 216, 545, 129}},
    };
    return rows;
}

} // namespace

bool TakesTabFocus(ControlKind kind)
{
    switch (kind) {
    case K::Tabs:
    case K::Console:
    case K::Edit:
    case K::Button:
    case K::Check:
    case K::Combo:
    case K::DriveCombo:
    case K::CheckCombo:
    case K::List:
    case K::Memo: return true;
    case K::Page:
    case K::Label:
    case K::Arrows:
    case K::Group:
    case K::Image: return false;
    }
    return false;
}

const std::vector<ControlRow>& FormLayoutRows()
{
    static const std::vector<ControlRow> rows = [] {
        std::vector<ControlRow> all = WindowRows();
        for (const std::vector<ControlRow>* page :
             {&ReadPage::LayoutRows(), &WritePage::LayoutRows(), &CopyPage::LayoutRows(), &SettingsPage::LayoutRows(),
              &CddbPage::LayoutRows(), &ToolsPage::LayoutRows(), &TocToolsPage::LayoutRows(),
              &AboutPage::LayoutRows()})
            all.insert(all.end(), page->begin(), page->end());
        return all;
    }();
    return rows;
}

QWidget* MainWindow::MakePage(const ControlRow& row, QWidget* tabs)
{
    const auto is = [&](const char* name) { return std::strcmp(row.name, name) == 0; };
    if (is("readTab"))
        return readPage = new ReadPage(tabs, dialogs);
    if (is("writeTab"))
        return writePage = new WritePage(tabs, dialogs);
    if (is("copyTab"))
        return copyPage = new CopyPage(tabs, dialogs);
    if (is("settingsTab"))
        return settingsPage = new SettingsPage(tabs);
    if (is("cddbTab"))
        return cddbPage = new CddbPage(tabs, dialogs);
    if (is("toolsTab"))
        return toolsPage = new ToolsPage(tabs, dialogs);
    if (is("tocToolsTab"))
        return tocToolsPage = new TocToolsPage(tabs, dialogs);
    if (is("aboutTab"))
        return aboutPage = new AboutPage(tabs);
    Q_ASSERT_X(false, row.name, "a page without its class");
    return new QWidget(tabs);
}

std::vector<Page*> MainWindow::Pages() const
{
    return {readPage, writePage, copyPage, settingsPage, cddbPage, toolsPage, tocToolsPage, aboutPage};
}

void MainWindow::BuildWindowInSight()
{
    InitResources();
    setObjectName("mainWindow");
    setWindowTitle(" Quillmoor beta 5");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The window manager places the window; it opens at its designed size,
    // its smallest, grown with a large desktop font as far as the screen has
    // room for.
    const QScreen* screen = QGuiApplication::primaryScreen();
    built_.scale = ScaleForScreen(LayoutScale(QApplication::font()),
                                  screen ? screen->availableGeometry().size() : QSize());
    setMinimumSize(DesignedWindowSize(built_.scale));
    resize(minimumSize());
    // Before any control exists, so that each is made in its font once.
    FitFont();
    built_.byName.insert(objectName(), this);
    const std::vector<ControlRow>& rows = WindowRows();
    BuildControls(rows, 0, rows.size(), built_, this,
                  [this](const ControlRow& row, QWidget* tabs) { return MakePage(row, tabs); });
    TakeControl(pageTabs, built_.byName, "pageTabs");
    TakeControl(consolePane, built_.byName, "consolePane");
    readPage->Build(built_.scale);
}

void MainWindow::FinishWindow()
{
    for (Page* page : Pages())
        page->Build(built_.scale);
    // Tab goes from the tabs through the page in sight to the pane: the pane
    // follows the last control that takes focus.
    QWidget* last = previousInFocusChain();
    while (last != this && last->focusPolicy() == Qt::NoFocus)
        last = last->previousInFocusChain();
    QWidget::setTabOrder(last, consolePane);
    setWindowIcon(QIcon(OwnImage()));
}

size_t RowsInSightAtStart()
{
    // The table lists the window's own rows and the first page's before any
    // other page's.
    const std::vector<ControlRow>& rows = FormLayoutRows();
    std::set<std::string> inSight = {"mainWindow", "pageTabs", "readTab"};
    size_t n = 0;
    for (; n < rows.size() && inSight.count(rows[n].parent); ++n)
        if (rows[n].kind != K::Page)
            inSight.insert(rows[n].name);
    return n;
}

} // namespace qm
