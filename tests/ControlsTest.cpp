// Our own controls, and the window's controls that start no job.
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "ui/TCheckComboBox.h"
#include "ui/TEnhComboBox.h"
#include "ui/TForm1.h"
#include "ui/TUpDown.h"

#include <QAbstractItemView>
#include <QAccessible>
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
    TCheckComboBox combo(&host);
    combo.setGeometry(0, 0, 150, 22);
    combo.SetCaption("Additional Writer Options");
    combo.AddItem("Supports CD-Text", false);
    combo.AddItem("Suppress Burn Proof activation", true);
    std::vector<std::string> events;
    combo.OnCheckClick = [&](TCheckComboBox*) { events.push_back("check-click"); };
    combo.OnChange = [&](TCheckComboBox*) { events.push_back("change"); };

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
    EXPECT_EQ(view->sizeHintForRow(0), TCheckComboBox::kItemHeight);
    combo.hidePopup();
    EXPECT_EQ(combo.toolTip(), "Additional Writer Options");
    EXPECT_EQ(combo.Caption(), "Additional Writer Options");
}

TEST(CheckComboBox, AssistiveTechnologySeesCheckableItems)
{
    QWidget host;
    TCheckComboBox combo(&host);
    combo.SetCaption("Additional Writer Options");
    combo.AddItem("Supports CD-Text", false);
    combo.AddItem("Suppress Burn Proof activation", true);
    int changes = 0;
    combo.OnChange = [&](TCheckComboBox*) { ++changes; };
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
    TEnhComboBox combo(&host);
    combo.setGeometry(0, 0, 145, 21);
    const QString longLine = "0,1,0: A VERY LONG VENDOR NAME, AN EVEN LONGER PRODUCT NAME, 1.00";
    combo.addItem("0,0,0: short");
    combo.addItem(longLine);
    EXPECT_GT(combo.PopupWidth(), QFontMetrics(combo.view()->font()).horizontalAdvance(longLine));
    EXPECT_GT(combo.PopupWidth(), combo.width());
}

TEST(UpDown, StepsWithinBoundsAndFollowsTypedNumbers)
{
    QWidget host;
    QLineEdit edit(&host);
    TUpDown arrows(&host, &edit, 0, 3, 2);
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
    TForm1 form;
    void SetUp() override { desktop.Forget(); }
};

TEST_F(ControlsTest, PickersFillTheirFieldWithForwardSlashes)
{
    struct Case {
        QPushButton* button;
        QLineEdit* field;
        const char* dialog;
    } cases[] = {{form.Button1, form.ReadCueEdit, "Select CUE Sheet"},
                 {form.Button6, form.ReadBinEdit, "Select BIN Image File"},
                 {form.Button3, form.WriteCueEdit, "Select CUE Sheet"},
                 {form.Button10, form.Edit3, "Select CUE Sheet"},
                 {form.Button11, form.Edit4, "Select BIN Image File"}};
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
    for (auto [button, field] : {std::pair{form.Button12, form.Edit6}, std::pair{form.Button22, form.Edit10}}) {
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
    form.Button1->click();
    EXPECT_EQ(form.ReadCueEdit->text(), "C:/cd/image.toc");
    desktop.AnswerNextDialog(std::nullopt);
    form.Button3->click(); // the same dialog, from the Write page
    desktop.AnswerNextDialog("/tmp/a.bin");
    form.Button6->click(); // the other dialog has its own memory
    EXPECT_EQ(desktop.Shown(), (Lines{"save dialog: Select CUE Sheet [] filter 1",
                                      "save dialog: Select CUE Sheet [C:\\cd\\image.toc] filter 2",
                                      "save dialog: Select BIN Image File [] filter 1"}));
}

TEST_F(ControlsTest, GetFromReadCopiesEvenAnEmptyName)
{
    form.ReadCueEdit->setText("C:\\keeps\\backslashes.toc");
    form.BitBtn1->click();
    EXPECT_EQ(form.WriteCueEdit->text(), "C:\\keeps\\backslashes.toc");
    form.ReadCueEdit->clear();
    form.BitBtn1->click();
    EXPECT_EQ(form.WriteCueEdit->text(), "");
}

TEST_F(ControlsTest, SessionBoxesAndKeepImageToggle)
{
    form.show();
    form.PageControl1->setCurrentWidget(form.TabSheet3);
    form.UpDown2->Step(+1);
    form.CheckBox14->click();
    EXPECT_TRUE(form.UpDown2->isEnabled());
    form.CheckBox14->click();
    EXPECT_FALSE(form.UpDown2->isEnabled());
    EXPECT_EQ(form.Edit2->text(), "2") << "the number stays shown";
    form.CheckBox13->click();
    EXPECT_TRUE(form.UpDown1->isEnabled());
    EXPECT_TRUE(form.Edit1->isReadOnly());

    form.Edit4->setText("kept.bin");
    form.CheckBox5->click();
    EXPECT_TRUE(form.GroupBox3->isVisible());
    EXPECT_TRUE(form.Edit4->isVisible());
    EXPECT_FALSE(form.Edit3->isVisible()) << "the TOC row never shows";
    form.CheckBox5->click();
    EXPECT_FALSE(form.GroupBox3->isVisible());
    EXPECT_EQ(form.Edit4->text(), "kept.bin");
}

TEST_F(ControlsTest, ViewLogFileOpensOnlyAnExistingLog)
{
    form.Button9->click();
    EXPECT_EQ(desktop.Shown(), Lines{"message: Log File does not exist"});
    desktop.Forget();
    std::ofstream(dir.File("log.txt")) << "\r\nQuillmoor Log Session :\r\n";
    form.Button9->click();
    EXPECT_EQ(desktop.Shown(), Lines{"open: " + dir.File("log.txt")});
}

TEST_F(ControlsTest, AnyMouseButtonOnThePictureOpensTheHomepage)
{
    form.show();
    form.PageControl1->setCurrentWidget(form.TabSheet5);
    QTest::mousePress(form.Image1, Qt::RightButton);
    QTest::mousePress(form.Image1, Qt::LeftButton);
    EXPECT_EQ(desktop.Shown(), (Lines{std::string("open: ") + TForm1::kHomepage,
                                      std::string("open: ") + TForm1::kHomepage}));
}

} // namespace
} // namespace qm
