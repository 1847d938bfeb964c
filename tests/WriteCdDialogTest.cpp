// The dialog before an audio CD is written: its defaults, the disc it was
// told of, and the choices it hands back.
#include "support/AccessibilityOn.h"
#include "ui/dialogs/WriteCdDialog.h"

#include <QAccessible>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace qm {
namespace {

const std::vector<std::string> kSpeeds = {"MAX", "1 x", "2 x", "4 x", "8 x", "16 x"};

TEST(WriteCdDialogTest, StartsFromTheDefaultsAndHandsBackWhatWasChosen)
{
    WriteCdChoices defaults;
    defaults.speed = "8 x";
    defaults.simulate = true;
    defaults.eject = true;
    WriteCdDialog dialog("0,2,0: ACME WRITER (/dev/sr1)", kSpeeds, defaults);
    EXPECT_EQ(dialog.writerLabel->text(), "0,2,0: ACME WRITER (/dev/sr1)");
    WriteCdChoices c = dialog.Choices();
    EXPECT_EQ(c.speed, "8 x");
    EXPECT_TRUE(c.simulate);
    EXPECT_TRUE(c.eject);
    EXPECT_TRUE(c.verify);
    EXPECT_TRUE(c.deleteComposed);
    EXPECT_EQ(c.copies, 1);

    dialog.speedBox->setCurrentText("4 x");
    dialog.simulateBox->setChecked(false);
    dialog.copiesBox->setValue(3);
    dialog.verifyBox->setChecked(false);
    dialog.deleteComposedBox->setChecked(false);
    c = dialog.Choices();
    EXPECT_EQ(c.speed, "4 x");
    EXPECT_FALSE(c.simulate);
    EXPECT_EQ(c.copies, 3);
    EXPECT_FALSE(c.verify);
    EXPECT_FALSE(c.deleteComposed);
    EXPECT_EQ(defaults.copies, 1) << "the dialog's choices hold for this write only";
}

// A screen reader says the writer and the disc with their captions, as
// the form shows them side by side.
TEST(WriteCdDialogTest, TheWriterAndTheDiscAreSaidWithTheirCaptions)
{
    AccessibilityOn on;
    WriteCdDialog dialog("ACME Burner 52x (1,0,0)", kSpeeds, WriteCdChoices{});
    dialog.SetLooking();
    auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(name(dialog.writerLabel), "Writer: ACME Burner 52x (1,0,0)");
    EXPECT_EQ(name(dialog.discLabel), "Disc: Looking at the disc…");
}

TEST(WriteCdDialogTest, ASpeedNotInTheListFallsBackToTheFirst)
{
    WriteCdChoices defaults;
    defaults.speed = "52 x";
    WriteCdDialog dialog("w", kSpeeds, defaults);
    EXPECT_EQ(dialog.Choices().speed, "MAX");
}

TEST(WriteCdDialogTest, SaysWhatIsInTheWriterAndWhetherTheCompilationFits)
{
    WriteCdDialog dialog("w", kSpeeds, WriteCdChoices{});
    int looks = 0;
    dialog.LookAtDisc = [&] { ++looks; };
    dialog.lookButton->click();
    EXPECT_EQ(looks, 1);
    dialog.SetLooking();
    EXPECT_FALSE(dialog.lookButton->isEnabled());

    DiscState blank;
    blank.kind = DiscState::Kind::Blank;
    blank.remainingFrames = 80 * 60 * 75;
    dialog.SetNeeded(85 * 60 * 75);
    dialog.SetDisc(blank);
    EXPECT_TRUE(dialog.lookButton->isEnabled());
    EXPECT_EQ(dialog.discLabel->text(), "Blank CD-R, 80:00 free");
    EXPECT_FALSE(dialog.fitLabel->isHidden());
    EXPECT_EQ(dialog.fitLabel->text(), "The compilation (85:00) is 5:00 longer than this disc holds (80:00).");

    // A disc's room is said as its own line says it: 359999 frames are
    // 79:59.99, room for no more than 79:59.
    blank.remainingFrames = 359999;
    dialog.SetDisc(blank);
    EXPECT_EQ(dialog.discLabel->text(), "Blank CD-R, 79:59 free");
    EXPECT_EQ(dialog.fitLabel->text(), "The compilation (85:00) is 5:01 longer than this disc holds (79:59).");

    dialog.SetNeeded(70 * 60 * 75);
    EXPECT_TRUE(dialog.fitLabel->isHidden());

    DiscState none;
    none.kind = DiscState::Kind::NoDisc;
    dialog.SetDisc(none);
    EXPECT_EQ(dialog.discLabel->text(), "No disc");
    EXPECT_TRUE(dialog.fitLabel->text().startsWith("Insert a blank disc"));

    DiscState written;
    written.kind = DiscState::Kind::NotBlank;
    written.rewritable = true;
    dialog.SetDisc(written);
    EXPECT_TRUE(dialog.fitLabel->text().contains("not blank"));
}

} // namespace
} // namespace qm
