// Every control of the window as its layout table describes it (kind,
// parent, place, caption or items, initial value, limits, state), and what
// the table itself must hold: controls inside their parents, clear of each
// other, in a sensible focus order, with captions that fit.
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/WindowHarness.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/ConsolePane.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/pages/AboutPage.h"
#include "ui/pages/CddbPage.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TocToolsPage.h"
#include "ui/pages/WritePage.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"
#include "ui/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

using K = ControlKind;

bool IsKind(QWidget* w, K kind)
{
    switch (kind) {
    case K::Tabs: return qobject_cast<QTabWidget*>(w) != nullptr;
    case K::Page: return qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) != nullptr;
    case K::Console: return dynamic_cast<ConsolePane*>(w) != nullptr;
    case K::Label: return qobject_cast<QLabel*>(w) && static_cast<QLabel*>(w)->pixmap().isNull();
    case K::Edit: return qobject_cast<QLineEdit*>(w) != nullptr;
    case K::Button: return qobject_cast<QPushButton*>(w) != nullptr;
    case K::Check: return qobject_cast<QCheckBox*>(w) != nullptr;
    case K::Combo: return qobject_cast<QComboBox*>(w) && !qobject_cast<DriveComboBox*>(w) && !qobject_cast<CheckComboBox*>(w);
    case K::DriveCombo: return qobject_cast<DriveComboBox*>(w) != nullptr;
    case K::CheckCombo: return qobject_cast<CheckComboBox*>(w) != nullptr;
    case K::Arrows: return dynamic_cast<SpinArrows*>(w) != nullptr;
    case K::Group: return qobject_cast<QGroupBox*>(w) != nullptr;
    case K::List: return qobject_cast<QListWidget*>(w) != nullptr;
    case K::Memo: return qobject_cast<QPlainTextEdit*>(w) && !dynamic_cast<ConsolePane*>(w);
    case K::Image: return qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->pixmap().isNull();
    }
    return false;
}

QString Text(QWidget* w)
{
    if (auto* c = qobject_cast<CheckComboBox*>(w))
        return c->Caption();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* c = qobject_cast<QAbstractButton*>(w))
        return WithoutAccessKey(c->text());
    if (auto* c = qobject_cast<QLabel*>(w))
        return c->text();
    if (auto* c = qobject_cast<QLineEdit*>(w))
        return c->text();
    if (auto* c = qobject_cast<QGroupBox*>(w))
        return c->title();
    return {};
}

QStringList Items(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

QStringList Strings(const std::vector<const char*>& items)
{
    QStringList l;
    for (const char* item : items)
        l << QString::fromLatin1(item);
    return l;
}

// The page (or the window) a row sits on, through its group if any.
std::string PageOf(const ControlRow& row)
{
    std::string parent = row.parent;
    for (const ControlRow& r : FormLayoutRows())
        if (parent == r.name && r.kind != K::Page && r.kind != K::Tabs)
            return PageOf(r);
    return parent;
}

// The designed places (96 dpi pixels within the parent), as the design
// gives them: the window is held to these numbers, not to its own table.
const std::map<std::string, QRect> kDesignedPlaces = {
    {"pageTabs", {0, 0, 545, 209}}, {"consolePane", {0, 216, 545, 129}}, {"readTocLabel", {16, 26, 68, 13}},
    {"readTocEdit", {88, 24, 273, 21}}, {"readTocPickButton", {384, 24, 75, 25}}, {"readBinLabel", {16, 66, 61, 13}},
    {"readBinEdit", {88, 64, 273, 21}}, {"readBinPickButton", {384, 64, 75, 25}}, {"readButton", {384, 128, 75, 25}},
    {"readSessionBox", {160, 128, 97, 17}}, {"readSessionEdit", {280, 128, 25, 21}},
    {"readSessionArrows", {305, 128, 15, 21}}, {"rawReadBox", {16, 144, 120, 17}},
    {"tocOnlyBox", {16, 160, 120, 17}}, {"readFastTocBox", {160, 160, 200, 17}}, {"writeTocLabel", {16, 26, 86, 13}},
    {"writeTocEdit", {112, 24, 249, 21}}, {"writeTocPickButton", {384, 24, 75, 25}},
    {"writeButton", {384, 64, 75, 25}}, {"addCddbButton", {384, 104, 75, 25}},
    {"writeFromReadButton", {120, 64, 89, 25}}, {"checkTocButton", {384, 144, 75, 25}},
    {"writeVerifyBox", {16, 148, 120, 17}}, {"copyVerifyBox", {339, 106, 120, 17}},
    {"copyButton", {384, 128, 75, 25}}, {"onTheFlyBox", {16, 144, 97, 17}}, {"keepImageBox", {16, 160, 97, 17}},
    {"copySessionBox", {152, 136, 97, 17}}, {"copySessionEdit", {280, 136, 25, 21}},
    {"copySessionArrows", {305, 136, 15, 21}}, {"copyFastTocBox", {152, 160, 200, 17}},
    {"keptImageGroup", {8, 10, 473, 91}}, {"copyTocLabel", {8, 16, 65, 13}}, {"copyTocEdit", {80, 14, 273, 21}},
    {"copyTocPickButton", {376, 14, 75, 25}}, {"copyBinLabel", {8, 56, 61, 13}}, {"copyBinEdit", {80, 54, 273, 21}},
    {"copyBinPickButton", {376, 54, 75, 25}}, {"simulateBox", {8, 128, 105, 17}}, {"overburnBox", {8, 144, 105, 17}},
    {"ejectBox", {8, 160, 105, 17}}, {"leaveSessionOpenBox", {144, 128, 120, 17}},
    {"keepLogBox", {144, 144, 120, 17}}, {"stickySettingsBox", {144, 160, 120, 17}},
    {"retrieveCddbBox", {296, 128, 120, 17}}, {"paranoiaModeLabel", {296, 156, 72, 13}},
    {"paranoiaModeBox", {376, 152, 49, 21}}, {"readerGroup", {8, 0, 521, 41}}, {"writerGroup", {8, 48, 521, 73}},
    {"readerDriveBox", {8, 16, 145, 21}}, {"readerRawBox", {168, 16, 50, 17}},
    {"readerOptionsBox", {232, 16, 153, 22}}, {"writerDriveBox", {8, 16, 145, 21}},
    {"writerRawBox", {168, 16, 50, 17}}, {"speedLabel", {248, 20, 31, 13}}, {"speedBox", {288, 16, 57, 21}},
    {"writerOptionsBox", {8, 44, 145, 22}}, {"buffersLabel", {408, 20, 33, 13}}, {"buffersEdit", {448, 16, 33, 21}},
    {"buffersArrows", {481, 16, 15, 21}}, {"cddbServerEdit", {16, 16, 161, 21}},
    {"addServerButton", {200, 16, 75, 25}}, {"cddbServerList", {16, 48, 161, 121}},
    {"removeServerButton", {200, 48, 75, 25}}, {"cddbFolderLabel", {320, 124, 75, 13}},
    {"cddbFolderEdit", {408, 120, 121, 21}}, {"cddbFolderButton", {456, 152, 75, 25}},
    {"cddbTimeoutLabel", {328, 96, 67, 13}}, {"cddbTimeoutEdit", {408, 92, 33, 21}},
    {"cddbTimeoutArrows", {441, 92, 15, 21}}, {"scanButton", {16, 24, 89, 25}},
    {"mediumInfoButton", {16, 64, 89, 25}}, {"viewLogButton", {16, 104, 89, 25}}, {"compareButton", {16, 144, 177, 25}},
    {"writerCareGroup", {128, 16, 401, 113}}, {"blankModeLabel", {12, 28, 64, 13}},
    {"blankModeBox", {80, 24, 81, 21}}, {"blankButton", {176, 22, 97, 25}}, {"unlockButton", {12, 64, 89, 25}},
    {"ejectButton", {112, 64, 89, 25}}, {"tocToolsLabel", {16, 16, 54, 13}}, {"tocToolsEdit", {80, 16, 193, 21}},
    {"tocToolsPickButton", {288, 16, 75, 25}}, {"tocFromReadButton", {376, 16, 89, 25}},
    {"toCueGroup", {8, 48, 521, 49}}, {"toMp3Group", {8, 104, 521, 73}}, {"cueFileLabel", {8, 24, 65, 13}},
    {"cueFileEdit", {80, 20, 249, 21}}, {"cueFilePickButton", {344, 18, 75, 25}}, {"toCueButton", {432, 18, 75, 25}},
    {"mp3FolderLabel", {8, 24, 76, 13}}, {"mp3FolderEdit", {96, 20, 233, 21}},
    {"mp3FolderButton", {344, 18, 75, 25}}, {"toMp3Button", {432, 18, 75, 25}}, {"bitrateLabel", {8, 48, 30, 13}},
    {"bitrateBox", {48, 44, 65, 21}}, {"appendCdTitleBox", {176, 48, 193, 17}}, {"homepageImage", {56, 40, 33, 33}},
    {"aboutText", {136, 8, 273, 157}},
};

// Stacked check boxes: 17 high, 16 apart.
const std::set<std::pair<std::string, std::string>> kDesignedOverlaps = {
    {"rawReadBox", "tocOnlyBox"}, {"onTheFlyBox", "keepImageBox"},   {"simulateBox", "overburnBox"},
    {"overburnBox", "ejectBox"},  {"leaveSessionOpenBox", "keepLogBox"}, {"keepLogBox", "stickySettingsBox"},
};

// Built at once (no cdrdao: nothing runs), or as the program builds it, the
// pages out of sight after the first frame, while its bus scan runs.
class LayoutTest : public ::testing::TestWithParam<MainWindow::Build> {
protected:
    std::unique_ptr<MainWindow> Made()
    {
        if (GetParam() == MainWindow::Build::AllAtOnce)
            return std::make_unique<MainWindow>();
        const test::ScriptedCdrdao cdrdao(dir, {}); // no drive: the drive lists stay as built
        auto form = std::make_unique<MainWindow>(nullptr, MainWindow::Build::InSightFirst);
        form->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->WindowComplete(); }, 20000));
        EXPECT_TRUE(test::WaitCompleted(*form));
        return form;
    }

    test::ScratchDir dir;
    test::RecordingDesktop desktop;
};

INSTANTIATE_TEST_SUITE_P(Builds, LayoutTest,
                         ::testing::Values(MainWindow::Build::AllAtOnce, MainWindow::Build::InSightFirst),
                         [](const ::testing::TestParamInfo<MainWindow::Build>& p) {
                             return p.param == MainWindow::Build::AllAtOnce ? "AllAtOnce" : "InSightFirst";
                         });

TEST_P(LayoutTest, EveryControlIsInPlace)
{
    auto form = Made();
    form->show();
    EXPECT_EQ(form->windowTitle(), " Quillmoor beta 5");
    // It opens at the designed size, its smallest (the room test enlarges it).
    EXPECT_EQ(form->size(), QSize(550, 351));
    EXPECT_EQ(form->minimumSize(), QSize(550, 351));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->pageTabs->geometry(), QRect(0, 0, 545, 209));
    EXPECT_EQ(form->consolePane->geometry(), QRect(0, 216, 545, 129));
    EXPECT_TRUE(form->consolePane->isReadOnly());
    EXPECT_EQ(form->consolePane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    ASSERT_EQ(form->pageTabs->count(), 9) << "the designed eight, then Audio CD";
    int page = 0;
    for (const ControlRow& row : FormLayoutRows()) {
        SCOPED_TRACE(row.name);
        auto* w = form->findChild<QWidget*>(row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(IsKind(w, row.kind));
        if (row.kind == K::Page) {
            EXPECT_EQ(form->pageTabs->widget(page), w);
            EXPECT_EQ(WithoutAccessKey(form->pageTabs->tabText(page)), row.text);
            ++page;
            continue;
        }
        EXPECT_EQ(w->parentWidget()->objectName(), row.parent);
        ASSERT_EQ(kDesignedPlaces.count(row.name), 1u) << "a control the design does not place";
        EXPECT_EQ(w->geometry(), kDesignedPlaces.at(row.name));
        EXPECT_EQ(Text(w), QString::fromLatin1(row.text));
        EXPECT_EQ(w->isHidden(), (row.flags & kHidden) != 0);
        EXPECT_EQ(w->isEnabled(), (row.flags & kDisabled) == 0);
        if (row.toolTip) {
            EXPECT_EQ(w->toolTip(), row.toolTip);
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(e->isReadOnly(), (row.flags & kReadOnly) != 0);
            EXPECT_EQ(e->maxLength(), row.maxLength ? row.maxLength : 32767);
        }
        if (auto* m = qobject_cast<QPlainTextEdit*>(w); m && row.kind == K::Memo) {
            EXPECT_EQ(m->isReadOnly(), (row.flags & kReadOnly) != 0);
        }
        if (auto* c = qobject_cast<QComboBox*>(w); c && (row.kind == K::Combo || row.kind == K::DriveCombo)) {
            EXPECT_EQ(c->isEditable(), (row.flags & kEditable) != 0);
            EXPECT_EQ(Items(c), Strings(row.items));
        }
        if (auto* c = qobject_cast<CheckComboBox*>(w); c && row.maxVisibleItems) {
            EXPECT_EQ(c->maxVisibleItems(), row.maxVisibleItems);
        }
        if (auto* b = qobject_cast<QCheckBox*>(w)) {
            EXPECT_FALSE(b->isChecked());
            EXPECT_EQ(b->layoutDirection(), Qt::RightToLeft) << "caption left of the box";
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(l->buddy(), row.link ? form->findChild<QWidget*>(row.link) : nullptr);
        }
        if (auto* u = dynamic_cast<SpinArrows*>(w)) {
            EXPECT_EQ(u->Associate(), form->findChild<QLineEdit*>(row.link));
            EXPECT_EQ(u->Min(), row.min);
            EXPECT_EQ(u->Max(), row.max);
            EXPECT_EQ(u->Position(), row.position);
            EXPECT_EQ(u->focusPolicy(), Qt::NoFocus);
        }
        // The names said for controls are the accessibility test's.
        if (const ControlAccess* access = AccessOf(row.name); access && access->accessibleName) {
            EXPECT_EQ(w->accessibleName(), access->accessibleName);
        }
    }
    EXPECT_EQ(page, 8);
    size_t placed = 0;
    for (const ControlRow& row : FormLayoutRows())
        placed += row.kind != K::Page;
    EXPECT_EQ(placed, kDesignedPlaces.size()) << "every designed control is built";
    EXPECT_EQ(form->pageTabs->widget(0), form->readPage);
    EXPECT_EQ(form->pageTabs->currentIndex(), 0);
}

// Nothing on the pages is built outside the table, and every control
// pointer names its own control. (What sits beside the tabs, such as the
// progress corner, is built on its own, and so is the Audio CD page.)
TEST_P(LayoutTest, TheTableListsEveryControl)
{
    auto form = Made();
    std::set<QString> listed;
    for (const ControlRow& row : FormLayoutRows())
        listed.insert(QString::fromLatin1(row.name));
    for (const QWidget* w : form->pageTabs->findChildren<QWidget*>()) {
        if (w == form->audioCdPage || form->audioCdPage->isAncestorOf(w))
            continue;
        const QString name = w->objectName();
        // Qt names some of its own parts (the tab bar's scroll arrows).
        if (!name.isEmpty() && !name.startsWith("qt_") && !qobject_cast<QTabBar*>(w->parentWidget())) {
            EXPECT_TRUE(listed.count(name)) << name.toStdString() << " is not in the table";
        }
    }
    EXPECT_EQ(listed.size(), FormLayoutRows().size()) << "a name listed twice";
    const std::pair<QWidget*, const char*> members[] = {
        {form->readPage->readTocLabel, "readTocLabel"},       {form->settingsPage->buffersArrows, "buffersArrows"}, {form->settingsPage->readerDriveBox, "readerDriveBox"},
        {form->settingsPage->writerOptionsBox, "writerOptionsBox"},                  {form->cddbPage, "cddbTab"},
        {form->aboutPage->homepageImage, "homepageImage"},       {form->aboutPage->aboutText, "aboutText"},     {form->cddbPage->cddbTimeoutEdit, "cddbTimeoutEdit"},
        {form->tocToolsPage->toMp3Button, "toMp3Button"},
    };
    for (const auto& [w, name] : members) {
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->objectName(), name);
    }
}

TEST_P(LayoutTest, EveryControlLiesWithinItsParentAndClearOfItsSiblings)
{
    auto form = Made();
    form->show();
    // Only the shown page is sized yet; every page gets the same area.
    const QRect pageArea = form->pageTabs->currentWidget()->rect();
    ASSERT_GT(pageArea.height(), 100);
    std::vector<const ControlRow*> placed;
    for (const ControlRow& row : FormLayoutRows())
        if (row.kind != K::Page)
            placed.push_back(&row);
    std::set<std::pair<std::string, std::string>> overlapping;
    for (const ControlRow* row : placed) {
        QWidget* w = form->findChild<QWidget*>(row->name);
        ASSERT_NE(w, nullptr) << row->name;
        const bool onPage = w->parentWidget()->parentWidget() &&
                            w->parentWidget()->parentWidget()->parentWidget() == form->pageTabs;
        const QRect area = onPage ? pageArea : w->parentWidget()->rect();
        EXPECT_TRUE(area.contains(w->geometry())) << row->name << " leaves " << row->parent << " ("
                                                  << area.width() << "x" << area.height() << ")";
        for (const ControlRow* other : placed)
            if (row < other && std::string(row->parent) == other->parent && row->place.intersects(other->place))
                overlapping.insert({row->name, other->name});
    }
    EXPECT_EQ(overlapping, kDesignedOverlaps);
}

TEST_P(LayoutTest, ItemsLimitsHintsAndTexts)
{
    auto form = Made();
    auto items = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(items(form->settingsPage->paranoiaModeBox), QStringList({"0", "1", "2", "3"}));
    EXPECT_EQ(items(form->settingsPage->speedBox), QStringList({"MAX", "1x", "2x", "4x", "8x", "10x", "12x", "16x"}));
    EXPECT_EQ(items(form->tocToolsPage->bitrateBox), QStringList({"0", "32", "40", "48", "56", "64", "80", "96", "112", "128", "160",
                                                  "192", "224", "256", "320"}));
    EXPECT_EQ(form->tocToolsPage->bitrateBox->currentIndex(), 9);
    EXPECT_EQ(form->settingsPage->readerDriveBox->count(), 0);
    EXPECT_EQ(form->settingsPage->readerOptionsBox->Count(), 10);
    EXPECT_EQ(form->settingsPage->readerOptionsBox->maxVisibleItems(), 12);
    EXPECT_EQ(form->settingsPage->writerOptionsBox->Count(), 3);
    EXPECT_EQ(form->settingsPage->writerOptionsBox->maxVisibleItems(), 8);
    EXPECT_EQ(form->settingsPage->readerOptionsBox->toolTip(), "Additional Reader Options");
    EXPECT_EQ(form->writePage->writeFromReadButton->toolTip(), "Get From Read Tab");
    EXPECT_EQ(form->tocToolsPage->tocFromReadButton->toolTip(), "Get From Read Tab");
    struct Spin {
        SpinArrows* upDown;
        QLineEdit* edit;
        int min, max, position;
    } spins[] = {{form->readPage->readSessionArrows, form->readPage->readSessionEdit, 1, 99, 1}, // as the checks take them
                 {form->copyPage->copySessionArrows, form->copyPage->copySessionEdit, 1, 99, 1},
                 {form->cddbPage->cddbTimeoutArrows, form->cddbPage->cddbTimeoutEdit, 1, 999, 10},
                 {form->settingsPage->buffersArrows, form->settingsPage->buffersEdit, 10, 9999, 64}};
    for (const Spin& s : spins) {
        EXPECT_EQ(s.upDown->Associate(), s.edit);
        EXPECT_EQ(s.upDown->Min(), s.min);
        EXPECT_EQ(s.upDown->Max(), s.max);
        EXPECT_EQ(s.upDown->Position(), s.position);
    }
    const QStringList about = form->aboutPage->aboutText->toPlainText().split('\n');
    ASSERT_EQ(about.size(), 10);
    EXPECT_EQ(about[0], "Quillmoor is a Graphical User Interface for CDRDAO.");
    EXPECT_EQ(about[5], "You can visit Quillmoor Home Page at");
    EXPECT_EQ(about[6], AboutPage::kHomepage);
    EXPECT_EQ(about[8], "You can visit CDRDAO Home Page at");
    EXPECT_TRUE(about[1].isEmpty() && about[4].isEmpty() && about[7].isEmpty());
    EXPECT_TRUE(form->aboutPage->aboutText->isReadOnly());
    EXPECT_EQ(form->dialogs.tocFile.Title, "Select CUE Sheet");
    EXPECT_EQ(form->dialogs.imageFile.Filter, "Image Files (BIN, WAV)|*.BIN;*.WAV");
}

// Within each page Tab moves through the controls in the table's order.
TEST_P(LayoutTest, FocusFollowsTheTableWithinEachPage)
{
    auto form = Made();
    std::map<std::string, std::vector<std::string>> chains;
    for (const ControlRow& row : FormLayoutRows())
        if (TakesTabFocus(row.kind))
            chains[PageOf(row)].push_back(row.name);
    ASSERT_EQ(chains.size(), 9u);
    EXPECT_EQ(chains["mainWindow"], (std::vector<std::string>{"pageTabs", "consolePane"}));
    for (const auto& [page, chain] : chains) {
        // The page in sight comes between the tabs and the pane: the
        // accessibility test follows Tab through each.
        if (page == "mainWindow")
            continue;
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            auto* w = form->findChild<QWidget*>(QString::fromStdString(chain[i]));
            ASSERT_NE(w, nullptr) << chain[i];
            QWidget* next = w->nextInFocusChain();
            // Skip what never takes focus by Tab (labels, arrows, pages).
            while (next && (!(next->focusPolicy() & Qt::TabFocus) || w->isAncestorOf(next)))
                next = next->nextInFocusChain();
            // A line edit inside a combo box is its combo's own.
            if (next && qobject_cast<QComboBox*>(next->parentWidget()))
                next = next->parentWidget();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->objectName().toStdString(), chain[i + 1]) << "after " << chain[i] << " on " << page;
        }
    }
}

TEST_P(LayoutTest, EveryCaptionShowsWholeInTheLargestFontThatAllows)
{
    auto form = Made();
    EXPECT_TRUE(form->CaptionsThatDoNotFit().isEmpty()) << form->CaptionsThatDoNotFit().join(", ").toStdString();
    // One pixel more, up to 11, would cut a caption.
    QFont larger = form->font();
    ASSERT_GT(larger.pixelSize(), 0);
    if (larger.pixelSize() < 11) {
        larger.setPixelSize(larger.pixelSize() + 1);
        EXPECT_FALSE(form->CaptionsThatDoNotFit(larger).isEmpty()) << "fits at " << larger.pixelSize() << " px";
    }
}

} // namespace
} // namespace qm
