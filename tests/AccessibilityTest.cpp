// The window as a screen reader and a keyboard user meet it: the names and
// roles Qt's accessibility interface gives every control of every page, the
// drive lists picked without a mouse, the progress told when its phase
// changes, the Tab order, the access keys and F1, and the whole layout at a
// larger desktop font.
#include "support/AccessibilityOn.h"
#include "support/DesktopFont.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/WindowHarness.h"
#include "ui/ConsolePane.h"
#include "ui/ProgressCorner.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/WritePage.h"
#include "ui/pages/AboutPage.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/pages/CddbPage.h"
#include "ui/pages/TocToolsPage.h"
#include "ui/pages/ToolsPage.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"
#include "ui/SpinArrows.h"
#include "ui/dialogs/WriteCdDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

using K = ControlKind;

std::string Str(const QString& s) { return s.toStdString(); }

QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

std::string Name(QObject* o) { return Str(Of(o)->text(QAccessible::Name)); }

// The page (or the window) a row sits on, through its group if any.
std::string PageOf(const ControlRow& row)
{
    for (const ControlRow& r : FormLayoutRows())
        if (std::string(row.parent) == r.name && r.kind != K::Page && r.kind != K::Tabs)
            return PageOf(r);
    return row.parent;
}

class AccessibilityTest : public ::testing::Test {
protected:
    test::ScratchDir dir; // no cdrdao: nothing runs
    test::RecordingDesktop desktop;
    AccessibilityOn on;
};

// What a screen reader finds on the shown page: every interface in sight,
// depth first, with the page's own controls.
void CollectInSight(QAccessibleInterface* a, std::vector<QAccessibleInterface*>& out)
{
    if (!a || a->state().invisible)
        return;
    out.push_back(a);
    for (int i = 0; i < a->childCount(); ++i)
        CollectInSight(a->child(i), out);
}

TEST_F(AccessibilityTest, EveryPageReadsByCaptionsNeverByIdentifiersOrValues)
{
    auto form = test::ShownForm();
    form->copyPage->keepImageBox->setChecked(true); // the kept image's fields in sight too
    form->copyPage->keptImageGroup->show();
    ASSERT_EQ(Of(form.get())->role(), QAccessible::Window) << "read as a frame";
    std::set<QString> identifiers;
    for (const ControlRow& row : FormLayoutRows())
        identifiers.insert(QString::fromLatin1(row.name));
    const std::set<QAccessible::Role> mustBeNamed = {
        QAccessible::EditableText, QAccessible::ComboBox, QAccessible::List, QAccessible::PushButton,
        QAccessible::CheckBox,     QAccessible::SpinBox,  QAccessible::PageTab};
    const std::set<QAccessible::Role> valued = {QAccessible::EditableText, QAccessible::ComboBox, QAccessible::SpinBox};

    for (int page = 0; page < form->pageTabs->count(); ++page) {
        form->pageTabs->setCurrentIndex(page);
        SCOPED_TRACE(Str(form->pageTabs->tabText(page)));
        std::vector<QAccessibleInterface*> seen;
        CollectInSight(Of(form.get()), seen);
        std::map<QString, std::set<QString>> descriptionsOfButtons;
        for (QAccessibleInterface* a : seen) {
            const QString name = a->text(QAccessible::Name);
            const QString value = a->text(QAccessible::Value);
            const QString id = a->object() ? a->object()->objectName() : QString();
            SCOPED_TRACE(Str(id) + " named \"" + Str(name) + "\"");
            EXPECT_FALSE(identifiers.count(name)) << "an identifier as a name";
            EXPECT_FALSE(name.contains(QLatin1Char('&'))) << "an access key's mark read out";
            if (!value.isEmpty() && valued.count(a->role())) {
                EXPECT_NE(name, value) << "a value as a name";
            }
            if (mustBeNamed.count(a->role()) || a->object() == form->consolePane) {
                EXPECT_FALSE(name.trimmed().isEmpty()) << "role " << a->role();
            }
            if (a->role() == QAccessible::PushButton && a->object()) {
                descriptionsOfButtons[name].insert(a->text(QAccessible::Description));
            }
        }
        // Buttons of one caption are told apart by what they do.
        std::map<QString, int> sameCaption;
        for (QAccessibleInterface* a : seen)
            if (a->role() == QAccessible::PushButton && a->object())
                ++sameCaption[a->text(QAccessible::Name)];
        for (const auto& [caption, count] : sameCaption) {
            if (count > 1) {
                EXPECT_EQ(descriptionsOfButtons[caption].size(), static_cast<size_t>(count)) << Str(caption);
                EXPECT_FALSE(descriptionsOfButtons[caption].count(QString())) << Str(caption);
            }
        }
    }
}

// The names a screen reader used to say as identifiers or values, as a
// sighted user reads them now.
TEST_F(AccessibilityTest, FieldsAndListsAreNamedByTheCaptionBesideThem)
{
    MainWindow form;
    const std::pair<QWidget*, const char*> cases[] = {
        {form.consolePane, "Console output"},   {form.readPage->readTocEdit, "Save TOC As"},  {form.readPage->readBinEdit, "Save BIN As"},
        {form.readPage->readSessionEdit, "Session number"},   {form.readPage->readSessionArrows, "Session number"},   {form.writePage->writeTocEdit, "Write Image From"},
        {form.settingsPage->readerDriveBox, "Reader"},       {form.settingsPage->writerDriveBox, "Writer"},         {form.settingsPage->paranoiaModeBox, "Paranoia Mode"},
        {form.settingsPage->speedBox, "Speed"},        {form.settingsPage->buffersEdit, "Buffers"},            {form.settingsPage->buffersArrows, "Buffers"},
        {form.cddbPage->cddbServerList, "CDDB servers"},  {form.cddbPage->cddbTimeoutEdit, "CDDB timeout"},       {form.cddbPage->cddbFolderEdit, "CDDB Directory"},
        {form.tocToolsPage->tocToolsEdit, "TOC to use"}, {form.tocToolsPage->cueFileEdit, "Save CUE As"},       {form.tocToolsPage->mp3FolderEdit, "Target Directory"},
        {form.tocToolsPage->bitrateBox, "Bitrate"},      {form.aboutPage->aboutText, "About Quillmoor"},   {form.readPage->readButton, "Go!"},
        {form.readPage->readTocPickButton, "Save As"},
    };
    for (const auto& [w, name] : cases) {
        EXPECT_EQ(Name(w), name) << Str(w->objectName());
        EXPECT_FALSE(w->objectName().isEmpty()) << "the identifier stays the object's name";
    }
    // A page is read by its tab's caption.
    for (int page = 0; page < form.pageTabs->count(); ++page)
        EXPECT_EQ(Name(form.pageTabs->widget(page)), Str(form.pageTabs->tabText(page).remove(QLatin1Char('&'))));
    EXPECT_EQ(Str(Of(form.readPage->readButton)->text(QAccessible::Description)), "Read the CD to the image");
    EXPECT_EQ(Str(Of(form.writePage->writeButton)->text(QAccessible::Description)), "Write the image");
    EXPECT_EQ(Str(Of(form.settingsPage->speedBox)->text(QAccessible::Value)), "MAX") << "the value stays the value";
    EXPECT_EQ(Str(Of(form.settingsPage->buffersArrows)->valueInterface()->currentValue().toString()), "64");
}

TEST_F(AccessibilityTest, ADriveIsPickedThroughTheAccessibilityInterface)
{
    MainWindow form;
    const std::string lines = "/dev/sr0 : ACME    , Reader 52x     , 1.00\n/dev/sr1 : ACME    , Burner 52x     , 2.00\n";
    form.AddDriveLines(nullptr, lines.data(), static_cast<uint32_t>(lines.size()));
    ASSERT_EQ(form.settingsPage->writerDriveBox->count(), 2);
    QSignalSpy picked(form.settingsPage->writerDriveBox, &QComboBox::activated);
    QAccessibleInterface* list = Of(form.settingsPage->writerDriveBox);
    ASSERT_EQ(list->role(), QAccessible::ComboBox);
    ASSERT_EQ(list->childCount(), 2);
    QAccessibleInterface* burner = list->child(1);
    EXPECT_EQ(burner->role(), QAccessible::ListItem);
    EXPECT_TRUE(Str(burner->text(QAccessible::Name)).find("Burner 52x") != std::string::npos);
    EXPECT_TRUE(burner->state().selectable);
    EXPECT_FALSE(burner->state().selected);
    ASSERT_NE(burner->actionInterface(), nullptr);
    burner->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.settingsPage->writerDriveBox->currentIndex(), 1);
    EXPECT_TRUE(burner->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
    ASSERT_EQ(picked.count(), 1) << "picked as the user picks";
    EXPECT_EQ(picked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(MainWindow::SelectedDriveLine(form.settingsPage->writerDriveBox), "/dev/sr1 : ACME    , Burner 52x     , 2.00");
    EXPECT_EQ(form.settingsPage->readerDriveBox->currentIndex(), -1) << "the other list is untouched";

    // The plain lists are picked the same way, and the server list's items
    // are selected by Qt's own toggle, for Remove.
    QAccessibleInterface* speed = Of(form.settingsPage->speedBox);
    ASSERT_EQ(speed->childCount(), 8);
    speed->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Str(form.settingsPage->speedBox->currentText()), "4x");
    EXPECT_EQ(Str(speed->text(QAccessible::Value)), "4x");
    form.cddbPage->cddbServerList->addItems({"freedb.example.org", "gnudb.example.org"});
    QAccessibleInterface* server = Of(form.cddbPage->cddbServerList)->child(1);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(server->actionInterface(), nullptr);
    server->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(form.cddbPage->cddbServerList->item(1)->isSelected());

    // Locked with the tabs, a list takes no pick.
    form.SetTabsEnabled(false);
    list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.settingsPage->writerDriveBox->currentIndex(), 1);
}

// A magnifier following focus, or a click made through the tree, goes to
// the place an item tells: in the open list its own row, inside the list;
// when closed, the box. Shown, the list's items are in sight.
void ExpectItemsTellTheirPlace(QComboBox* combo)
{
    ASSERT_TRUE(combo->isVisible());
    ASSERT_GE(combo->count(), 2);
    QAccessibleInterface* list = Of(combo);
    ASSERT_EQ(list->role(), QAccessible::ComboBox);
    const int first = list->childCount() - combo->count(); // after an editable list's line edit
    QAccessibleInterface* one = list->child(first);
    QAccessibleInterface* two = list->child(first + 1);
    const QRect box(combo->mapToGlobal(QPoint()), combo->size());
    EXPECT_EQ(one->rect(), box);
    EXPECT_EQ(two->rect(), box);
    EXPECT_FALSE(one->state().invisible);
    EXPECT_FALSE(one->state().offscreen);

    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 20000));
    const QWidget* popup = combo->view()->window();
    const QRect open(popup->mapToGlobal(QPoint()), popup->size());
    EXPECT_TRUE(open.contains(one->rect()));
    EXPECT_TRUE(open.contains(two->rect()));
    EXPECT_GE(two->rect().top(), one->rect().bottom()) << "the second row below the first";
    EXPECT_GT(one->rect().height(), 0);
    EXPECT_FALSE(two->state().offscreen);

    combo->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 20000));
    EXPECT_EQ(one->rect(), box);
    EXPECT_EQ(two->rect(), box);
}

TEST_F(AccessibilityTest, AnOpenListsItemsTellTheirOwnPlace)
{
    auto form = test::ShownForm();
    const std::string lines = "/dev/sr0 : ACME    , Reader 52x     , 1.00\n/dev/sr1 : ACME    , Burner 52x     , 2.00\n";
    form->AddDriveLines(nullptr, lines.data(), static_cast<uint32_t>(lines.size()));
    const std::vector<QComboBox*> lists{form->settingsPage->readerDriveBox, form->settingsPage->writerDriveBox, form->settingsPage->speedBox,    form->settingsPage->paranoiaModeBox,
                                        form->toolsPage->blankModeBox, form->tocToolsPage->bitrateBox, form->settingsPage->readerOptionsBox,
                                        form->settingsPage->writerOptionsBox};
    for (QComboBox* combo : lists) {
        SCOPED_TRACE(Str(combo->objectName()));
        int own = -1;
        for (int page = 0; page < form->pageTabs->count(); ++page)
            if (form->pageTabs->widget(page)->isAncestorOf(combo))
                own = page;
        form->pageTabs->setCurrentIndex(own);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ExpectItemsTellTheirPlace(combo);

        // Behind another page the items are out of sight, as their box is.
        form->pageTabs->setCurrentIndex(own == 0 ? 1 : 0);
        QAccessibleInterface* list = Of(combo);
        EXPECT_TRUE(list->state().invisible);
        EXPECT_TRUE(list->child(list->childCount() - 1)->state().invisible);
    }
}

// The Write CD dialog's speed list is read as the window's are: by its
// caption, its items where they are.
TEST_F(AccessibilityTest, TheWriteCdDialogsSpeedListIsReadAsTheWindowsAre)
{
    WriteCdDialog dialog("ACME Burner 52x (/dev/sr1)", {"MAX", "1x", "2x", "4x"}, WriteCdChoices{});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(Name(dialog.speedBox), "Speed:");
    EXPECT_EQ(Str(Of(dialog.speedBox)->text(QAccessible::Value)), "MAX");
    ExpectItemsTellTheirPlace(dialog.speedBox);
}

// Records what is told to assistive technology.
std::vector<std::pair<QObject*, QAccessible::Event>>* told = nullptr;
void Record(QAccessibleEvent* event)
{
    if (told)
        told->push_back({event->object(), event->type()});
}

TEST_F(AccessibilityTest, TheProgressTextIsToldWhenItsPhaseChangesNotAtEveryFigure)
{
    QWidget window;
    auto* corner = new ProgressCorner(&window);
    QLabel* text = corner->Text();
    EXPECT_EQ(Name(text), "Job progress");
    EXPECT_EQ(Name(corner), "Job progress");

    std::vector<std::pair<QObject*, QAccessible::Event>> events;
    told = &events;
    QAccessible::installUpdateHandler(Record);
    auto namesTold = [&] {
        int n = 0;
        for (const auto& [object, type] : events)
            n += object == text && type == QAccessible::NameChanged;
        events.clear();
        return n;
    };
    const std::string job = "Writing a cd from an image";
    JobProgress p;
    p.state = JobProgress::State::Running;
    p.phase = "Writing track 1 of 3";
    p.unit = JobProgress::Unit::Megabytes;
    p.total = 100;
    corner->Show(job, p);
    EXPECT_EQ(namesTold(), 1);
    EXPECT_EQ(Name(text), "Writing a cd from an image: Writing track 1 of 3");
    for (long done : {10, 20, 30}) {
        p.done = done;
        p.fifo = static_cast<int>(done);
        corner->Show(job, p);
    }
    EXPECT_EQ(namesTold(), 0) << "the figures are not announced";
    p.phase = "Writing track 2 of 3";
    corner->Show(job, p);
    EXPECT_EQ(namesTold(), 1);
    p.state = JobProgress::State::Failed;
    p.result = "Failed (exit status 1)";
    corner->Show(job, p);
    EXPECT_EQ(namesTold(), 1);
    EXPECT_EQ(Name(text), "Writing a cd from an image: Failed (exit status 1)");
    QAccessible::installUpdateHandler(nullptr);
    told = nullptr;
}

// Tab from the tab row through a page and the pane back to the tab row: the
// stops of the table, in its order, without what is disabled, each named.
std::vector<std::string> TabStops(MainWindow& form)
{
    form.pageTabs->tabBar()->setFocus(Qt::TabFocusReason);
    std::vector<std::string> stops;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        if (!at || at == form.pageTabs->tabBar())
            break;
        // A line edit inside a combo box is its combo's own.
        if (qobject_cast<QComboBox*>(at->parentWidget()))
            at = at->parentWidget();
        const QString name = Of(at)->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty()) << "Tab stops on the unnamed " << Str(at->objectName());
        stops.push_back(Str(at->objectName()));
    }
    return stops;
}

TEST_F(AccessibilityTest, TabReachesEveryEnabledControlOfEveryPageAndThePane)
{
    auto form = test::ShownForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    std::map<std::string, std::vector<std::string>> expected;
    for (const ControlRow& row : FormLayoutRows()) {
        QWidget* w = form->findChild<QWidget*>(row.name);
        QWidget* page = form->findChild<QWidget*>(QString::fromStdString(PageOf(row)));
        if (TakesTabFocus(row.kind) && row.kind != K::Tabs && row.kind != K::Console && w->isEnabled() &&
            w->isVisibleTo(page))
            expected[PageOf(row)].push_back(row.name);
    }
    EXPECT_EQ(expected["readTab"],
              (std::vector<std::string>{"readTocEdit", "readTocPickButton", "readBinEdit", "readBinPickButton", "readButton", "readSessionBox",
                                        "rawReadBox", "tocOnlyBox", "readFastTocBox"}))
        << "the session number is off while Select Session is unticked";
    for (int page = 0; page < form->pageTabs->count(); ++page) {
        form->pageTabs->setCurrentIndex(page);
        const std::string sheet = Str(form->pageTabs->widget(page)->objectName());
        SCOPED_TRACE(sheet);
        std::vector<std::string> want = expected[sheet];
        if (sheet == "audioCdTab") // not in the designed table: its own controls, in order
            want = {"albumTitleEdit", "albumPerformerEdit", "albumSongwriterEdit", "albumComposerEdit", "catalogEdit",
                    "trackTable", "openButton", "saveButton", "addFilesButton", "removeButton", "moveUpButton", "moveDownButton",
                    "writeCdButton", "folderEdit", "folderButton"};
        want.push_back("consolePane");
        EXPECT_EQ(TabStops(*form), want);
    }

    // Ticked, the session number is a stop; unticked again, its value stays.
    form->pageTabs->setCurrentIndex(0);
    form->readPage->readSessionBox->click();
    form->readPage->readSessionEdit->setText("3");
    std::vector<std::string> stops = TabStops(*form);
    EXPECT_EQ(stops[6], "readSessionEdit");
    form->readPage->readSessionBox->click();
    EXPECT_FALSE(form->readPage->readSessionEdit->isEnabled());
    EXPECT_FALSE(form->readPage->readSessionArrows->isEnabled());
    EXPECT_EQ(Str(form->readPage->readSessionEdit->text()), "3");
    EXPECT_EQ(form->Settings().readSession, "3");
    form->copyPage->copySessionBox->setChecked(true); // as the saved settings tick it
    EXPECT_TRUE(form->copyPage->copySessionEdit->isEnabled());
    EXPECT_TRUE(form->copyPage->copySessionArrows->isEnabled());
}

TEST_F(AccessibilityTest, ThePaneShowsWhenItHasTheFocus)
{
    auto form = test::ShownForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->readPage->readTocEdit->setFocus(Qt::TabFocusReason);
    const QImage without = form->consolePane->viewport()->grab().toImage();
    form->consolePane->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form->consolePane->hasFocus());
    const QImage with = form->consolePane->viewport()->grab().toImage();
    EXPECT_NE(without, with);
}

TEST_F(AccessibilityTest, AccessKeysAreLettersOfTheCaptionsOnePerLetterOnEachPage)
{
    MainWindow form;
    // The tabs' letters count on every page.
    std::map<std::string, std::set<char>> used;
    std::set<char> tabs;
    for (const ControlRow& row : FormLayoutRows()) {
        const ControlAccess* access = AccessOf(row.name);
        if (!access || !access->accessKey)
            continue;
        SCOPED_TRACE(row.name);
        const QString caption = QString::fromLatin1(row.text);
        EXPECT_TRUE(caption.contains(QLatin1Char(access->accessKey), Qt::CaseInsensitive));
        const QString shown = row.kind == K::Page
                                  ? form.pageTabs->tabText(form.pageTabs->indexOf(form.findChild<QWidget*>(row.name)))
                                  : form.findChild<QPushButton*>(row.name)->text();
        EXPECT_EQ(WithoutAccessKey(shown), caption) << "the caption's words stay";
        EXPECT_EQ(shown.count(QLatin1Char('&')), 1);
        const char key = static_cast<char>(std::tolower(access->accessKey));
        std::set<char>& letters = row.kind == K::Page ? tabs : used[PageOf(row)];
        EXPECT_TRUE(letters.insert(key).second) << "a second " << key;
    }
    EXPECT_EQ(tabs.size(), 8u);
    for (const auto& [page, letters] : used)
        for (char key : letters)
            EXPECT_FALSE(tabs.count(key)) << page << " repeats the tabs' " << key;
    EXPECT_EQ(Str(form.readPage->readButton->text()), "&Go!");
    EXPECT_EQ(Name(form.readPage->readButton), "Go!") << "the mark is not read out";
}

TEST_F(AccessibilityTest, AltAndALetterChoosesATabAndPressesAButton)
{
    auto form = test::ShownForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(form->pageTabs->currentWidget(), form->writePage);
    QSignalSpy pressed(form->writePage->checkTocButton, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.count() == 1; })) << "a button's key clicks it";
}

// The Audio CD page is built outside the designed table: its letters are
// checked here against every tab's, its own among them.
TEST_F(AccessibilityTest, TheAudioCdPagesAccessKeysClashWithNoTabAndItsEmptyTableShowsFocus)
{
    auto form = test::ShownForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    AudioCdPage* page = form->audioCdPage;
    form->pageTabs->setCurrentWidget(page);
    auto keyOf = [](const QString& caption) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
    };
    std::map<QChar, std::vector<std::string>> owners;
    for (int tab = 0; tab < form->pageTabs->count(); ++tab)
        owners[keyOf(form->pageTabs->tabText(tab))].push_back("tab " + Str(form->pageTabs->tabText(tab)));
    EXPECT_EQ(owners.count(QChar()), 0u) << "every tab has its key";
    size_t keyed = 0;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(w))
            caption = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(w))
            caption = button->text();
        if (keyOf(caption).isNull())
            continue;
        ++keyed;
        owners[keyOf(caption)].push_back(Str(caption));
    }
    EXPECT_GE(keyed, 9u);
    for (const auto& [key, who] : owners)
        EXPECT_EQ(who.size(), 1u) << "the key " << Str(QString(key)) << ": " << ::testing::PrintToString(who);
    QAccessibleInterface* tabs = Of(form->pageTabs->tabBar());
    EXPECT_EQ(Str(tabs->child(form->pageTabs->indexOf(page))->text(QAccessible::Name)), "Audio CD");

    // The keys do what they say, from another page too.
    form->pageTabs->setCurrentIndex(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(form->pageTabs->currentWidget(), page);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), page->albumTitleEdit);
    desktop.Forget();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.Shown().empty(); }, 5000));
    EXPECT_EQ(desktop.Shown().at(0).rfind("save dialog: Save the Compilation", 0), 0u);

    // Empty, the table still shows that it has the focus.
    ASSERT_EQ(page->trackTable->rowCount(), 0);
    page->trackTable->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->trackTable->hasFocus(); }, 5000));
    const QImage focused = page->trackTable->viewport()->grab().toImage();
    page->albumTitleEdit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->trackTable->hasFocus(); }, 5000));
    const QImage unfocused = page->trackTable->viewport()->grab().toImage();
    EXPECT_NE(focused, unfocused) << "a focus frame";
}

TEST_F(AccessibilityTest, F1OpensTheManualPage)
{
    auto form = test::ShownForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    desktop.Forget();
    form->pageTabs->setCurrentIndex(3);
    form->settingsPage->paranoiaModeBox->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(desktop.Shown(), std::vector<std::string>{"open: man:quillmoor"});
}

TEST(LayoutScale, FollowsOnlyADesktopFontLargerThanTheDesigns)
{
    struct Case {
        double points;
        int pixels;
        double scale;
    } cases[] = {{9, 0, 1}, {10, 0, 1}, {12, 0, 1.2}, {15, 0, 1.5}, {0, 20, 1.5}, {0, 12, 1}};
    for (const Case& c : cases) {
        QFont f;
        if (c.points > 0)
            f.setPointSizeF(c.points);
        else
            f.setPixelSize(c.pixels);
        EXPECT_DOUBLE_EQ(LayoutScale(f), c.scale) << c.points << " pt, " << c.pixels << " px";
    }
    EXPECT_EQ(Scaled(QRect(16, 26, 68, 13), 1), QRect(16, 26, 68, 13));
    // Neighbours stay neighbours: edges are scaled, not sizes.
    EXPECT_EQ(Scaled(QRect(280, 128, 25, 21), 1.5).right() + 1, Scaled(QRect(305, 128, 15, 21), 1.5).left());
}

// A desktop font half as large again as the design's: the whole window
// grows by half, and every caption shows whole.
class LargeFontTest : public ::testing::Test {
protected:
    test::DesktopFont large{kDesignPointSize * 1.5};
    test::ScratchDir dir;
    test::RecordingDesktop desktop;
};

TEST_F(LargeFontTest, TheWholeWindowGrowsWithTheDesktopFont)
{
    auto form = test::ShownForm();
    EXPECT_EQ(form->size(), QSize(825, 527));
    EXPECT_GT(form->font().pixelSize(), 11);
    EXPECT_TRUE(form->CaptionsThatDoNotFit().isEmpty()) << Str(form->CaptionsThatDoNotFit().join(", "));
    EXPECT_GT(form->consolePane->font().pixelSize(), 11) << "the pane's own font grows too";
    for (int page = 0; page < form->pageTabs->count(); ++page) {
        form->pageTabs->setCurrentIndex(page);
        QWidget* sheet = form->pageTabs->currentWidget();
        for (const ControlRow& row : FormLayoutRows()) {
            if (row.kind == K::Page || PageOf(row) != Str(sheet->objectName()))
                continue;
            QWidget* w = form->findChild<QWidget*>(row.name);
            EXPECT_EQ(w->geometry(), Scaled(row.place, 1.5)) << row.name;
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                << row.name << " leaves " << row.parent << " (" << w->parentWidget()->width() << "x"
                << w->parentWidget()->height() << ")";
        }
    }
    EXPECT_TRUE(form->rect().contains(form->consolePane->geometry()));
    EXPECT_TRUE(form->rect().contains(form->pageTabs->geometry()));
}

} // namespace
} // namespace qm
