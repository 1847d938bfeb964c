// The moments that decide a disc, with a scripted cdrdao: stopping a write
// asks first, a failure or a stop is said and the tray unlocked, the tool's
// questions show with buttons, and the drives found are named and chosen.
#include "ui/pages/SettingsPage.h"
#include "ui/pages/ToolsPage.h"
#include "ui/pages/WritePage.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/WindowHarness.h"
#include "ui/ProgressCorner.h"
#include "ui/PromptStrip.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/ProgressWatch.h"
#include "ui/DriveComboBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace qm {
namespace {

using namespace test;

// Write and copy ask their question, then wait for lines until "end" (or
// the end of their input).
const char kAskAndWait[] = R"(
trap 'echo stopping >&2; exit 143' TERM
echo "Writing track 01 (mode AUDIO/AUDIO )..." >&2
echo "${QM_ASK:-Please insert a recordable medium and hit enter.}" >&2
while read -r line; do
  echo "answer [$line]" >&2
  [ "$line" = end ] && exit "${QM_EXIT:-0}"
done
)";

const char kReader[] = "/dev/sr0 : ACME    , Reader 48x     , 1.00";
const char kBurner[] = "/dev/sr1 : ACME    , Burner 52x     , 2.00";

class DiscMomentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedCdrdao cdrdao(dir, {});
        // The drives of $QM_DRIVES (one a line); disk-info tells a blank disc.
        cdrdao.Scene("scanbus", "printf '%b' \"$QM_DRIVES\"\n");
        cdrdao.Scene("disk-info", "echo \"Total Capacity       : 79:59:74 (359999 blocks, 703/807 MB)\"\n"
                                  "echo \"CD-R empty           : yes\"\n"
                                  "echo \"Remaining Capacity   : 79:55:74 (359699 blocks, 702/807 MB)\"\n");
        cdrdao.Scene("write", kAskAndWait);
        cdrdao.Scene("copy", kAskAndWait);
        std::ofstream(dir.File("disc.toc")) << "CD_DA\nTRACK AUDIO\nFILE \"a.wav\" 0\n";
        // The drives' device files, in the scratch folder that stands for /dev.
        for (const char* device : {"sr0", "sr1"})
            std::ofstream(dir.File(device)).flush();
    }
    void TearDown() override
    {
        for (const char* name : {"QM_DRIVES", "QM_ASK", "QM_EXIT"})
            unsetenv(name);
    }
    void Start(const std::string& drives)
    {
        setenv("QM_DRIVES", drives.c_str(), 1);
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
    }
    // A write from the Write tab to the burner, waiting at its question.
    void StartWrite()
    {
        Start(std::string(kReader) + "\\n" + kBurner + "\\n");
        form->settingsPage->writerDriveBox->setCurrentIndex(1);
        form->writePage->writeTocEdit->setText(QString::fromStdString(dir.File("disc.toc")));
        desktop.Forget();
        form->writePage->writeButton->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return StripShown(); }, 20000));
    }
    bool StripShown() const { return form->Prompt && form->Prompt->isVisible(); }
    QPushButton* StripButton(const char* name) const { return form->Prompt->findChild<QPushButton*>(name); }
    Lines Argv(const std::string& sub) { return SplitLines(ReadFile(dir.File("argv-" + sub + ".txt"))); }
    // The job after the write: cdrdao unlock, when one was run.
    bool UnlockRan()
    {
        return QTest::qWaitFor([&] { return !Argv("unlock").empty() && Completed(*form); }, 20000);
    }

    ScratchDir dir;
    RecordingDesktop desktop;
    std::unique_ptr<MainWindow> form;
};

const char kStopQuestion[] =
    "question: Stop writing? The disc will probably be unusable. [Stop/Keep Writing]";

TEST_F(DiscMomentsTest, EscapeDuringAWriteAsksAndKeepWritingChangesNothing)
{
    StartWrite();
    desktop.AnswerNextQuestion(1); // Keep Writing
    Key(*form, Qt::Key_Escape);
    EXPECT_EQ(desktop.Shown(), Lines{kStopQuestion});
    form->Jobs.SendText("end\n");
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Pane(*form).back(), "Task completed") << "the write went on to its end";
    EXPECT_FALSE(PaneHas(*form, "stopping"));
    EXPECT_TRUE(Argv("unlock").empty()) << "a good write needs no unlock";
}

TEST_F(DiscMomentsTest, StopEndsTheWriteSaysSoAndUnlocksTheTray)
{
    StartWrite();
    desktop.AnswerNextQuestion(0); // Stop
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(UnlockRan());
    EXPECT_EQ(desktop.Shown(), Lines{kStopQuestion});
    EXPECT_TRUE(PaneHas(*form, "stopping"));
    EXPECT_TRUE(PaneHas(*form, "Stopped."));
    EXPECT_TRUE(PaneHas(*form, "Quillmoor: Unlocking the writer..."));
    EXPECT_EQ(Argv("unlock"), (Lines{"unlock", "--device", "/dev/sr1"}));
    EXPECT_EQ(form->ProgressBox->Text()->text(), "Stopped");
}

TEST_F(DiscMomentsTest, AFailedCopyIsSaidAndUnlocked)
{
    setenv("QM_EXIT", "1", 1);
    StartWrite();
    form->Jobs.SendText("end\n");
    ASSERT_TRUE(WaitCompleted(*form)); // the write
    ASSERT_TRUE(UnlockRan());
    EXPECT_TRUE(PaneHas(*form, "Failed: cdrdao ended with exit status 1."));
}

TEST_F(DiscMomentsTest, ClosingDuringAWriteAsksFirst)
{
    StartWrite();
    desktop.AnswerNextQuestion(1); // Keep Writing
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Jobs.Active());
    desktop.AnswerNextQuestion(0); // Stop
    EXPECT_TRUE(form->close());
    EXPECT_EQ(desktop.Shown(), (Lines{kStopQuestion, kStopQuestion}));
    form.reset(); // ends the tool as closing does
}

TEST_F(DiscMomentsTest, AJobThatWritesNoDiscStopsUnasked)
{
    Start(std::string(kBurner) + "\\n");
    form->LaunchFollowed(test::ToolRun(Words("cdrdao write")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return StripShown(); }, 20000));
    desktop.Forget();
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_TRUE(desktop.Shown().empty());
    EXPECT_EQ(Pane(*form).back(), "Stopped.");
    EXPECT_FALSE(StripShown()) << "the strip goes when the tool ends";
}

TEST_F(DiscMomentsTest, TheToolsQuestionShowsWithItsAnswers)
{
    StartWrite();
    EXPECT_EQ(form->Prompt->Question()->text(), "Please insert a recordable medium and hit enter.");
    EXPECT_TRUE(form->Progress->IsWaiting()) << "the corner says it waits for you";
    StripButton("PromptContinue")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "answer []"); }, 20000));
    EXPECT_FALSE(StripShown()) << "the strip goes when the tool writes on";
    EXPECT_FALSE(form->Progress->IsWaiting());
    form->Jobs.SendText("end\n");
    ASSERT_TRUE(WaitCompleted(*form));
}

TEST_F(DiscMomentsTest, ANumberedChoiceAndStopFromTheStrip)
{
    setenv("QM_ASK", "Select match, 0 for none [0-2]?", 1);
    StartWrite();
    EXPECT_EQ(StripButton("PromptContinue"), nullptr);
    ASSERT_NE(StripButton("PromptChoice2"), nullptr);
    EXPECT_EQ(StripButton("PromptChoice3"), nullptr);
    StripButton("PromptChoice2")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "answer [2]"); }, 20000));

    form->Jobs.SendText("x\n"); // the script asks nothing more; show the strip again by hand
    form->ToolAsks(ToolPrompt{"Select match, 0 for none [0-2]?", 2});
    desktop.AnswerNextQuestion(0); // Stop, as Escape
    StripButton("PromptStop")->click();
    ASSERT_TRUE(UnlockRan());
    EXPECT_TRUE(PaneHas(*form, "Stopped."));
    EXPECT_EQ(desktop.Shown().back(), kStopQuestion);
}

// A question in two reads still gets the strip; a click answers it once and
// the strip goes until the tool asks again.
TEST_F(DiscMomentsTest, TheStripAnswersEachQuestionOnce)
{
    ScriptedCdrdao(dir, {}).Scene("write", R"(
printf 'Select match, 0 for ' >&2; read -r go; printf 'none [0-3]?' >&2
read -r line; echo "answer [$line]" >&2
echo "Please insert a recordable medium and hit enter." >&2
while read -r line; do
  echo "answer [$line]" >&2
  [ "$line" = end ] && exit 0
done
)");
    Start(std::string(kBurner) + "\\n");
    form->LaunchFollowed(test::ToolRun(Words("cdrdao write")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "Select match, 0 for"); }, 20000));
    EXPECT_FALSE(StripShown()) << "half a question is no question yet";
    form->Jobs.SendText("go\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return StripShown(); }, 20000));
    ASSERT_NE(StripButton("PromptChoice3"), nullptr);

    QPushButton* choice = StripButton("PromptChoice2");
    choice->click();
    EXPECT_FALSE(StripShown()) << "the strip goes as soon as it is answered";
    choice->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return StripShown(); }, 20000)) << "the tool's next question";
    EXPECT_EQ(form->Prompt->Question()->text(), "Please insert a recordable medium and hit enter.");
    StripButton("PromptContinue")->click();
    form->Jobs.SendText("end\n");
    ASSERT_TRUE(WaitCompleted(*form));
    Lines answers;
    for (const std::string& line : Pane(*form))
        if (line.rfind("answer [", 0) == 0)
            answers.push_back(line);
    EXPECT_EQ(answers, (Lines{"answer [2]", "answer []", "answer [end]"})) << "one answer a question";
}

// Blank asks first and writes a disc (so stopping it asks too); Unlock and
// Eject run at once.
TEST_F(DiscMomentsTest, TheWritersCareOnTheToolsTab)
{
    dir.WriteScript("eject", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/argv-eject.txt\"\n");
    Start(std::string(kBurner) + "\\n");
    desktop.Forget();
    desktop.AnswerNextQuestion(1); // Cancel
    form->toolsPage->blankButton->click();
    EXPECT_EQ(desktop.Shown(), Lines{std::string("question: Blank the disc in ") + kBurner +
                                     "? Everything on it is erased. [Blank/Cancel]"});
    EXPECT_TRUE(Argv("blank").empty());

    form->toolsPage->blankModeBox->setCurrentIndex(1);
    form->settingsPage->speedBox->setCurrentText("4x");
    desktop.AnswerNextQuestion(0); // Blank
    form->toolsPage->blankButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Argv("blank"), (Lines{"blank", "--device", "/dev/sr1", "--driver", "generic-mmc", "--blank-mode", "full",
                                    "--speed", "4"}));
    EXPECT_TRUE(form->Jobs.Current()->Launched().writesDisc);

    form->toolsPage->unlockButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Argv("unlock"), (Lines{"unlock", "--device", "/dev/sr1"}));
    form->toolsPage->ejectButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Argv("eject"), Lines{"/dev/sr1"});
    EXPECT_EQ(Pane(*form).front(), "Quillmoor: Ejecting the disc...");
}

// The Audio CD page measures its tracks against the disc that Medium Info
// found in the writer.
TEST_F(DiscMomentsTest, MediumInfoGivesTheAudioCdPageTheDiscsRoom)
{
    Start(std::string(kBurner) + "\\n");
    ASSERT_NE(form->audioCdPage, nullptr);
    EXPECT_EQ(form->audioCdPage->DiscCapacity(), -1);
    form->toolsPage->mediumInfoButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(form->audioCdPage->DiscCapacity(), 359699);
}

TEST_F(DiscMomentsTest, OneDriveFoundIsNamedAndChosenWhereNothingIsSaved)
{
    Start(std::string(kBurner) + "\\n");
    EXPECT_EQ(Pane(*form).back(), std::string("Found: ") + kBurner);
    EXPECT_EQ(form->settingsPage->readerDriveBox->currentIndex(), 0);
    EXPECT_EQ(form->settingsPage->writerDriveBox->currentIndex(), 0);
    EXPECT_EQ(form->settingsPage->writerDriveBox->toolTip().toStdString(), kBurner) << "the chosen name whole";
}

TEST_F(DiscMomentsTest, ASavedChoiceIsNeverReplacedByTheOnlyDrive)
{
    std::ofstream(dir.File("Quillmoor.ini")) << "[Reader]\r\nDrive=/dev/sr7 : GONE, Drive, 1.0\r\n";
    Start(std::string(kBurner) + "\\n");
    EXPECT_EQ(form->settingsPage->readerDriveBox->currentIndex(), -1) << "the saved reader is missing, and stays the choice";
    EXPECT_EQ(form->settingsPage->writerDriveBox->currentIndex(), 0);
}

TEST_F(DiscMomentsTest, TwoDrivesFoundAreNamedAndNoneIsChosen)
{
    Start(std::string(kReader) + "\\n" + kBurner + "\\n");
    const Lines pane = Pane(*form);
    EXPECT_EQ(Lines(pane.end() - 2, pane.end()),
              (Lines{std::string("Found: ") + kReader, std::string("Found: ") + kBurner}));
    EXPECT_EQ(form->settingsPage->readerDriveBox->currentIndex(), -1);
    EXPECT_EQ(form->settingsPage->writerDriveBox->currentIndex(), -1);
}

} // namespace
} // namespace qm
