// Our own controls, and the window's controls that start no job.
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/pages/AboutPage.h"
#include "ui/pages/CddbPage.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TocToolsPage.h"
#include "ui/pages/ToolsPage.h"
#include "ui/pages/WritePage.h"
#include "ui/MainWindow.h"
#include "ui/SpinArrows.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace qm {
namespace {

using Lines = std::vector<std::string>;

TEST(CheckComboBox, EventsOnEverySetAndOnUserPicks)
{
    QWidget host;
    CheckComboBox combo(&host);
    combo.setGeometry(0, 0, 150, 22);
    combo.SetCaption("Additional Writer Options");
    combo.AddItem("Supports CD-Text", false);
    combo.AddItem("Suppress Burn Proof activation", true);
    std::vector<std::string> events;
    combo.OnCheckClick = [&](CheckComboBox*) { events.push_back("check-click"); };
    combo.OnChange = [&](CheckComboBox*) { events.push_back("change"); };

    EXPECT_FALSE(combo.Checked(0));
    EXPECT_TRUE(combo.Checked(1));
    EXPECT_FALSE(combo.Checked(2)) << "outside the list reads false";
    EXPECT_FALSE(combo.Checked(-1));

    combo.SetChecked(1, true); // unchanged, still raised
    combo.SetChecked(0, true);
    combo.SetChecked(7, true); // outside: ignored, nothing raised
    EXPECT_EQ(events, (std::vector<std::string>{"check-click", "check-click"}));
    EXPECT_EQ(combo.Count(), 2);

    // The user opens the list and toggles both items in one go.
    host.show();
    events.clear();
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    ASSERT_TRUE(view->isVisible());
    for (int row : {0, 1}) {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(view->isVisible()) << "the list stays open for more toggles";
    }
    EXPECT_FALSE(combo.Checked(0));
    EXPECT_FALSE(combo.Checked(1));
    EXPECT_EQ(events, (std::vector<std::string>{"check-click", "change", "check-click", "change"}));
    EXPECT_EQ(view->sizeHintForRow(0), CheckComboBox::kItemHeight);
    combo.hidePopup();
    EXPECT_EQ(combo.toolTip(), "Additional Writer Options");
    EXPECT_EQ(combo.Caption(), "Additional Writer Options");
}

// The writer's list on a shown window, met as a user meets it: mouse events
// enter through the window, so the open list gets them as it would from the
// display server.
class ShownCheckCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(320, 240);
        combo.setGeometry(10, 10, 150, 22);
        combo.SetCaption("Additional Writer Options");
        for (const char* caption :
             {"Supports CD-Text", "Suppress Burn Proof activation", "Supports writing plain RW sub-channels"})
            combo.AddItem(caption, false);
        combo.OnCheckClick = [this](CheckComboBox*) { events.push_back("check-click"); };
        combo.OnChange = [this](CheckComboBox*) { events.push_back("change"); };
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    std::vector<bool> States() const
    {
        std::vector<bool> states;
        for (int i = 0; i < combo.Count(); ++i)
            states.push_back(combo.Checked(i));
        return states;
    }
    bool Open() const { return combo.view()->isVisible(); }
    // Where item row lies, in the host window's coordinates.
    QPoint Item(int row) const
    {
        QAbstractItemView* view = combo.view();
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        return host.mapFromGlobal(view->viewport()->mapToGlobal(at));
    }
    QPoint Box() const { return combo.geometry().center(); }
    void Press(QPoint at) { QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, at); }
    void Release(QPoint at) { QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, at); }
    void Wheel(int delta, bool* accepted)
    {
        const QPointF at(combo.rect().center());
        QWheelEvent wheel(at, combo.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&combo, &wheel);
        *accepted = wheel.isAccepted();
    }

    QWidget host;
    CheckComboBox combo{&host};
    std::vector<std::string> events;
    const std::vector<bool> none{false, false, false};
};

TEST_F(ShownCheckCombo, TheClickThatOpensTheListTogglesNothing)
{
    Press(Box());
    ASSERT_TRUE(Open());
    Release(Item(1)); // the list lies over the box: the release lands on an item
    EXPECT_TRUE(Open());
    EXPECT_EQ(States(), none);
    EXPECT_TRUE(events.empty());

    Press(Item(0)); // a press that starts on one item and ends on another
    Release(Item(2));
    EXPECT_EQ(States(), none);
    Press(Item(1));
    Release(Item(1));
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(events, (std::vector<std::string>{"check-click", "change"}));
    EXPECT_TRUE(Open());
}

TEST_F(ShownCheckCombo, ClosedListIgnoresWheelAndTyping)
{
    for (int delta : {-120, 120, -120}) {
        bool accepted = true;
        Wheel(delta, &accepted);
        EXPECT_FALSE(accepted) << "left to the page, which may scroll";
    }
    combo.setFocus();
    for (auto key : {Qt::Key_S, Qt::Key_Down, Qt::Key_End, Qt::Key_Return})
        QTest::keyClick(&combo, key);
    QTest::keyClicks(&combo, "sup");
    EXPECT_EQ(States(), none);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_FALSE(Open());
}

TEST_F(ShownCheckCombo, KeysInTheOpenListToggleLikeClicks)
{
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Space);
    ASSERT_TRUE(Open());
    QAbstractItemView* view = combo.view();
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(events, (std::vector<std::string>{"check-click", "change"}));
    EXPECT_TRUE(Open());

    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", /*autorep=*/true);
    QApplication::sendEvent(view, &held);
    QTest::keyClicks(view, "sw"); // may move to an item, never toggles
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(States()[0], true);
    const int current = view->currentIndex().row();
    ASSERT_GE(current, 0);

    const bool before = combo.Checked(current);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_NE(combo.Checked(current), before) << "Enter toggles the current item";
    EXPECT_EQ(events.size(), 4u);
    EXPECT_FALSE(Open()) << "and closes, as a pick does";
}

TEST(CheckComboBox, AssistiveTechnologySeesCheckableItems)
{
    QWidget host;
    CheckComboBox combo(&host);
    combo.SetCaption("Additional Writer Options");
    combo.AddItem("Supports CD-Text", false);
    combo.AddItem("Suppress Burn Proof activation", true);
    int changes = 0;
    combo.OnChange = [&](CheckComboBox*) { ++changes; };
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&combo);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ComboBox);
    EXPECT_EQ(a->text(QAccessible::Name), "Additional Writer Options");
    ASSERT_EQ(a->childCount(), 2);
    QAccessibleInterface* item = a->child(0);
    EXPECT_EQ(item->text(QAccessible::Name), "Supports CD-Text");
    EXPECT_TRUE(item->state().checkable);
    EXPECT_FALSE(item->state().checked);
    EXPECT_TRUE(a->child(1)->state().checked);
    EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(combo.Checked(0));
    EXPECT_EQ(changes, 1) << "a toggle from assistive technology is a user's pick";
}

TEST(EnhComboBox, OpenListFitsTheWidestItem)
{
    QWidget host;
    DriveComboBox combo(&host);
    combo.setGeometry(0, 0, 145, 21);
    const QString longLine = "0,1,0: A VERY LONG VENDOR NAME, AN EVEN LONGER PRODUCT NAME, 1.00";
    combo.addItem("0,0,0: short");
    combo.addItem(longLine);
    EXPECT_GT(combo.PopupWidth(), QFontMetrics(combo.view()->font()).horizontalAdvance(longLine));
    EXPECT_GT(combo.PopupWidth(), combo.width());
}

TEST(Arrows, StepsWithinBoundsAndFollowsTypedNumbers)
{
    QWidget host;
    QLineEdit edit(&host);
    SpinArrows arrows(&host, &edit, 0, 3, 2);
    EXPECT_EQ(edit.text(), "2");
    for (int i = 0; i < 3; ++i)
        arrows.Step(+1);
    EXPECT_EQ(edit.text(), "3") << "no wrapping at the maximum";
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(arrows.Position(), 2);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "0") << "no wrapping at the minimum";
    edit.setText("1");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "2");
    arrows.setEnabled(false);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "2") << "disabled arrows keep the number";
}

class ControlsTest : public ::testing::Test {
protected:
    test::ScratchDir dir; // no cdrdao: nothing runs
    test::RecordingDesktop desktop;
    MainWindow form;
    void SetUp() override { desktop.Forget(); }
};

// Space in the open list is a user's toggle like a click: the writer's
// CD-Text rule and the reader's rules run on it.
TEST_F(ControlsTest, KeyboardTogglesRunTheOptionRules)
{
    form.show();
    form.pageTabs->setCurrentWidget(form.settingsPage);
    auto toggleWithKeys = [](CheckComboBox* combo, int row) {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Space);
        QTest::keyClick(combo->view(), Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Space);
        combo->hidePopup();
    };
    form.settingsPage->writerRawBox->setChecked(true);
    toggleWithKeys(form.settingsPage->writerOptionsBox, 0);
    EXPECT_FALSE(form.settingsPage->writerRawBox->isChecked());
    EXPECT_EQ(form.settingsPage->WriterDriverOptions(), "0x00000010");
    toggleWithKeys(form.settingsPage->readerOptionsBox, 2);
    EXPECT_EQ(form.settingsPage->ReaderDriverOptions(), "0x00000003");
}

TEST_F(ControlsTest, PickersFillTheirFieldWithForwardSlashes)
{
    struct Case {
        QPushButton* button;
        QLineEdit* field;
        const char* dialog;
    } cases[] = {{form.readPage->readTocPickButton, form.readPage->readTocEdit, "Select CUE Sheet"},
                 {form.readPage->readBinPickButton, form.readPage->readBinEdit, "Select BIN Image File"},
                 {form.writePage->writeTocPickButton, form.writePage->writeTocEdit, "Select CUE Sheet"},
                 {form.copyPage->copyTocPickButton, form.copyPage->copyTocEdit, "Select CUE Sheet"},
                 {form.copyPage->copyBinPickButton, form.copyPage->copyBinEdit, "Select BIN Image File"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        c.field->setText("C:\\typed\\by hand");
        desktop.AnswerNextDialog(std::nullopt);
        c.button->click();
        EXPECT_EQ(c.field->text(), "C:\\typed\\by hand") << "cancelled: untouched";
        desktop.AnswerNextDialog("\\\\host\\share\\a.bin");
        c.button->click();
        EXPECT_EQ(c.field->text(), "//host/share/a.bin");
    }
}

TEST_F(ControlsTest, FolderWithALineBreakIsRefusedWhereItIsPicked)
{
    const std::string refusal = "message: The folder name contains a line break. Please choose another folder.";
    for (auto [button, field] : {std::pair{form.cddbPage->cddbFolderButton, form.cddbPage->cddbFolderEdit}, std::pair{form.tocToolsPage->mp3FolderButton, form.tocToolsPage->mp3FolderEdit}}) {
        desktop.AnswerNextDialog("/srv/cddb");
        button->click();
        desktop.Forget();
        desktop.AnswerNextDialog("/srv/two\nlines");
        button->click();
        desktop.AnswerNextDialog("/srv/cr\rhere");
        button->click();
        EXPECT_EQ(field->text(), "/srv/cddb");
        EXPECT_EQ(desktop.Shown(),
                  (Lines{"folder dialog: [/srv/cddb]", refusal, "folder dialog: [/srv/cddb]", refusal}))
            << "the refused name is not remembered either";
    }
}

TEST_F(ControlsTest, SaveDialogsRememberTheLastConfirmedChoice)
{
    desktop.AnswerNextDialog("C:\\cd\\image.toc", 2);
    form.readPage->readTocPickButton->click();
    EXPECT_EQ(form.readPage->readTocEdit->text(), "C:/cd/image.toc");
    desktop.AnswerNextDialog(std::nullopt);
    form.writePage->writeTocPickButton->click(); // the same dialog, from the Write page
    desktop.AnswerNextDialog("/tmp/a.bin");
    form.readPage->readBinPickButton->click(); // the other dialog has its own memory
    EXPECT_EQ(desktop.Shown(), (Lines{"save dialog: Select CUE Sheet [] filter 1",
                                      "save dialog: Select CUE Sheet [C:\\cd\\image.toc] filter 2",
                                      "save dialog: Select BIN Image File [] filter 1"}));
}

TEST_F(ControlsTest, GetFromReadCopiesEvenAnEmptyName)
{
    form.readPage->readTocEdit->setText("C:\\keeps\\backslashes.toc");
    form.writePage->writeFromReadButton->click();
    EXPECT_EQ(form.writePage->writeTocEdit->text(), "C:\\keeps\\backslashes.toc");
    form.readPage->readTocEdit->clear();
    form.writePage->writeFromReadButton->click();
    EXPECT_EQ(form.writePage->writeTocEdit->text(), "");
}

TEST_F(ControlsTest, SessionBoxesAndKeepImageToggle)
{
    form.show();
    form.pageTabs->setCurrentWidget(form.copyPage);
    form.copyPage->copySessionArrows->Step(+1);
    form.copyPage->copySessionBox->click();
    EXPECT_TRUE(form.copyPage->copySessionArrows->isEnabled());
    form.copyPage->copySessionBox->click();
    EXPECT_FALSE(form.copyPage->copySessionArrows->isEnabled());
    EXPECT_EQ(form.copyPage->copySessionEdit->text(), "2") << "the number stays shown";
    form.readPage->readSessionBox->click();
    EXPECT_TRUE(form.readPage->readSessionArrows->isEnabled());
    EXPECT_TRUE(form.readPage->readSessionEdit->isReadOnly());

    form.copyPage->copyBinEdit->setText("kept.bin");
    form.copyPage->keepImageBox->click();
    EXPECT_TRUE(form.copyPage->keptImageGroup->isVisible());
    EXPECT_TRUE(form.copyPage->copyBinEdit->isVisible());
    EXPECT_FALSE(form.copyPage->copyTocEdit->isVisible()) << "the TOC row never shows";
    form.copyPage->keepImageBox->click();
    EXPECT_FALSE(form.copyPage->keptImageGroup->isVisible());
    EXPECT_EQ(form.copyPage->copyBinEdit->text(), "kept.bin");
}

TEST_F(ControlsTest, ViewLogFileOpensOnlyAnExistingLog)
{
    form.toolsPage->viewLogButton->click();
    EXPECT_EQ(desktop.Shown(), Lines{"message: Log File does not exist"});
    desktop.Forget();
    std::ofstream(dir.File("log.txt")) << "\r\nQuillmoor Log Session :\r\n";
    form.toolsPage->viewLogButton->click();
    EXPECT_EQ(desktop.Shown(), Lines{"open: " + dir.File("log.txt")});
}

TEST_F(ControlsTest, AnyMouseButtonOnThePictureOpensTheHomepage)
{
    form.show();
    form.pageTabs->setCurrentWidget(form.aboutPage);
    QTest::mousePress(form.aboutPage->homepageImage, Qt::RightButton);
    QTest::mousePress(form.aboutPage->homepageImage, Qt::LeftButton);
    EXPECT_EQ(desktop.Shown(), (Lines{std::string("open: ") + AboutPage::kHomepage,
                                      std::string("open: ") + AboutPage::kHomepage}));
}

} // namespace
} // namespace qm
