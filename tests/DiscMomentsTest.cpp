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
#include "ui/ConsolePane.h"
#include "ui/ProgressCorner.h"
#include "ui/PromptStrip.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/ProgressWatch.h"
#include "ui/DriveComboBox.h"
#include "platform/qt/QtPlatform.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace qm {
namespace {

using namespace test;

// Write and copy ask for a disc, as cdrdao does before it writes; Enter
// starts the writing. Then they wait for lines until "end" (or the end of
// their input), where a failure says cdrdao's error.
const char kAskAndWait[] = R"(
trap 'echo stopping >&2; exit 143' TERM
echo "${QM_ASK:-Please insert a recordable medium and hit enter.}" >&2
while read -r line; do
  echo "answer [$line]" >&2
  [ -z "$line" ] && echo "Writing track 01 (mode AUDIO/AUDIO )..." >&2
  if [ "$line" = end ]; then
    [ -n "$QM_EXIT" ] && echo "ERROR: Write data failed." >&2
    exit "${QM_EXIT:-0}"
  fi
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
    // The same write, on past its question: the tool writes the disc.
    void StartWriting()
    {
        StartWrite();
        StripButton("PromptContinue")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Progress->Progress().writingStarted; }, 20000));
    }
    bool StripShown() const { return form->Prompt && form->Prompt->isVisible(); }
    QToolButton* StopButton() const { return form->ProgressBox->StopButton(); }
    // cdrdao unlock waits for a line, so the test sees the window meanwhile.
    void HoldTheUnlock()
    {
        ScriptedCdrdao(dir, {}).Scene("unlock", "echo 'unlock waits' >&2; read -r line; echo unlocked >&2\n");
    }
    bool UnlockWaits() { return QTest::qWaitFor([&] { return PaneHas(*form, "unlock waits"); }, 20000); }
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
    StartWriting();
    desktop.Forget();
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
    StartWriting();
    desktop.Forget();
    desktop.AnswerNextQuestion(0); // Stop
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(UnlockRan());
    EXPECT_EQ(desktop.Shown(), Lines{kStopQuestion});
    EXPECT_TRUE(PaneHas(*form, "stopping"));
    EXPECT_TRUE(PaneHas(*form, "Quillmoor: Unlocking the writer..."));
    EXPECT_EQ(Pane(*form).back(), "Stopped.") << "said last, after the unlock";
    EXPECT_EQ(Argv("unlock"), (Lines{"unlock", "--device", "/dev/sr1"}));
    EXPECT_EQ(form->ProgressBox->Text()->text(), "Stopped");
}

// The unlock's lines come before the result, which quotes cdrdao's own
// error with what to try; the corner says the same.
TEST_F(DiscMomentsTest, AFailedWriteEndsWithItsReasonAfterTheUnlock)
{
    setenv("QM_EXIT", "1", 1);
    StartWriting();
    form->Jobs.SendText("end\n");
    ASSERT_TRUE(UnlockRan());
    const Lines pane = Pane(*form);
    const auto unlock = std::find(pane.begin(), pane.end(), "Quillmoor: Unlocking the writer...");
    ASSERT_NE(unlock, pane.end());
    ASSERT_GE(pane.end() - unlock, 6);
    EXPECT_EQ(Lines(unlock - 1, unlock + 4),
              (Lines{"Task completed", "Quillmoor: Unlocking the writer...", "\r", "\r", "Task completed"}));
    std::string hint; // wrapped to the pane's width
    for (auto line = unlock + 4; line + 1 != pane.end(); ++line)
        hint += (hint.empty() ? "" : " ") + *line;
    EXPECT_EQ(hint, "Try a lower writing speed, or another disc: some discs do not take the drive's highest speed.");
    EXPECT_EQ(pane.back(), "Failed: Write data failed (cdrdao exit status 1).");
    EXPECT_EQ(form->Progress->Progress().result, "Failed: Write data failed (cdrdao exit status 1)");
    EXPECT_NE(form->ProgressBox->toolTip().toStdString().find("Failed: Write data failed (cdrdao exit status 1)"),
              std::string::npos);
}

// Stop is at hand beside the corner on every tab while a job runs, and
// goes with the job. While cdrdao waits for a disc nothing is written yet:
// Stop (like the strip's Stop) then stops it unasked.
TEST_F(DiscMomentsTest, TheStopButtonIsAtHandAndStopsAWaitingToolUnasked)
{
    Start(std::string(kReader) + "\\n" + kBurner + "\\n");
    EXPECT_FALSE(StopButton()->isVisible()) << "no job, no Stop";
    form->settingsPage->writerDriveBox->setCurrentIndex(1);
    form->writePage->writeTocEdit->setText(QString::fromStdString(dir.File("disc.toc")));
    form->writePage->writeButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return StripShown(); }, 20000));
    EXPECT_FALSE(form->pageTabs->isEnabled());
    EXPECT_TRUE(StopButton()->isVisible());
    EXPECT_TRUE(StopButton()->isEnabled());
    EXPECT_EQ(StopButton()->accessibleName(), "Stop");
    form->consolePane->setFocus();
    Key(*form, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), StopButton()) << "Tab from the pane reaches it";
    desktop.Forget();
    StopButton()->click();
    ASSERT_TRUE(UnlockRan());
    EXPECT_TRUE(desktop.Shown().empty()) << "nothing written yet: no question";
    EXPECT_EQ(Pane(*form).back(), "Stopped.");
    EXPECT_FALSE(StopButton()->isVisible());
    EXPECT_TRUE(form->pageTabs->isEnabled());
}

// One question per request: Escape, Stop and closing while it is up add
// none; Keep Writing leaves the write alone, and the next request asks
// again.
TEST_F(DiscMomentsTest, OneStopQuestionAtATime)
{
    StartWriting();
    desktop.Forget();
    Key(*form, Qt::Key_Escape);
    ASSERT_EQ(desktop.OpenQuestions(), 1u);
    Key(*form, Qt::Key_Escape);
    StopButton()->click();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(desktop.OpenQuestions(), 1u);
    EXPECT_EQ(desktop.Shown(), Lines{kStopQuestion});
    ASSERT_TRUE(desktop.AnswerOpenQuestion(1)); // Keep Writing
    EXPECT_TRUE(form->Jobs.Active());
    EXPECT_FALSE(form->Jobs.Current()->Stopping());

    StopButton()->click();
    EXPECT_EQ(desktop.Shown(), (Lines{kStopQuestion, kStopQuestion}));
    ASSERT_TRUE(desktop.AnswerOpenQuestion(0)); // Stop
    ASSERT_TRUE(UnlockRan());
    EXPECT_EQ(Pane(*form).back(), "Stopped.");
    EXPECT_TRUE(form->isVisible()) << "a close while the question was up is no close";
}

// The write ends while its question is up: the question goes with it, and
// the unlock that follows is never touched by it.
TEST_F(DiscMomentsTest, AQuestionLeftUpGoesWithItsJob)
{
    setenv("QM_EXIT", "1", 1);
    HoldTheUnlock();
    StartWriting();
    Key(*form, Qt::Key_Escape);
    ASSERT_EQ(desktop.OpenQuestions(), 1u);
    form->Jobs.SendText("end\n");
    ASSERT_TRUE(UnlockWaits());
    EXPECT_EQ(desktop.OpenQuestions(), 0u) << "closed at the write's end";
    EXPECT_FALSE(form->StopAsked());
    EXPECT_FALSE(desktop.AnswerOpenQuestion(0));
    form->Jobs.SendText("\n");
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_TRUE(PaneHas(*form, "unlocked"));
    EXPECT_FALSE(PaneHas(*form, "was stopped"));
    EXPECT_EQ(Pane(*form).back(), "Failed: Write data failed (cdrdao exit status 1).");
}

// A stray Escape during the unlock after a stop (the user pressing again)
// leaves the tray's unlock to its end; a second one ends it.
TEST_F(DiscMomentsTest, AStrayEscapeLeavesTheUnlockToItsEnd)
{
    HoldTheUnlock();
    StartWriting();
    desktop.AnswerNextQuestion(0); // Stop
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(UnlockWaits());
    Key(*form, Qt::Key_Escape);
    EXPECT_TRUE(PaneHas(*form, "Unlocking the tray; stop again to end it now."));
    form->Jobs.SendText("\n");
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_TRUE(PaneHas(*form, "unlocked"));
    EXPECT_FALSE(PaneHas(*form, "was stopped"));
    EXPECT_EQ(Pane(*form).back(), "Stopped.");

    // Asked twice, the unlock ends.
    HoldTheUnlock();
    StartWriting();
    desktop.AnswerNextQuestion(0);
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(UnlockWaits());
    Key(*form, Qt::Key_Escape);
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_FALSE(PaneHas(*form, "unlocked"));
    EXPECT_TRUE(PaneHas(*form, "was stopped"));
}

// Closing mid-write asks; Stop stops the write, the unlock runs with the
// window in sight, "Stopped." is said, then the window goes.
TEST_F(DiscMomentsTest, ClosingWithStopFinishesTheStopThenCloses)
{
    HoldTheUnlock();
    StartWriting();
    desktop.Forget();
    desktop.AnswerNextQuestion(1); // Keep Writing
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Jobs.Active());
    desktop.AnswerNextQuestion(0); // Stop
    EXPECT_FALSE(form->close()) << "the window stays for the unlock";
    EXPECT_EQ(desktop.Shown(), (Lines{kStopQuestion, kStopQuestion}));
    ASSERT_TRUE(UnlockWaits());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(PaneHas(*form, "stopping"));
    form->Jobs.SendText("\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 20000));
    EXPECT_EQ(Pane(*form).back(), "Stopped.");
    EXPECT_TRUE(PaneHas(*form, "unlocked"));
}

// A second close while the stop runs its course does not wait.
TEST_F(DiscMomentsTest, ASecondCloseDuringTheUnlockClosesAtOnce)
{
    HoldTheUnlock();
    StartWriting();
    desktop.AnswerNextQuestion(0); // Stop
    EXPECT_FALSE(form->close());
    ASSERT_TRUE(UnlockWaits());
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    form.reset(); // ends the unlock as closing does
}

// A blank that has begun asks in its own words.
TEST_F(DiscMomentsTest, StoppingABlankAsksInItsOwnWords)
{
    ScriptedCdrdao(dir, {}).Scene("blank", "echo 'Blanking disk...' >&2\n"
                                           "while read -r line; do [ \"$line\" = end ] && exit 0; done\n");
    Start(std::string(kBurner) + "\\n");
    desktop.AnswerNextQuestion(0); // Blank
    form->toolsPage->blankButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Progress->Progress().writingStarted; }, 20000));
    desktop.Forget();
    Key(*form, Qt::Key_Escape);
    EXPECT_EQ(desktop.Shown(),
              Lines{"question: Stop blanking? The disc will be left partly erased. [Stop/Keep Blanking]"});
    ASSERT_TRUE(desktop.AnswerOpenQuestion(1)); // Keep Blanking
    form->Jobs.SendText("end\n");
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Pane(*form).back(), "Task completed");
}

// The desktop's own box for such a question, opened without waiting on it:
// a button or Escape answers once; a handle that ends first takes the box
// away unanswered.
TEST(OpenQuestionBox, AnswersOnceOrGoesUnanswered)
{
    QtDesktop desktop;
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    std::vector<int> answers;
    auto ask = [&] {
        return desktop.AskOpen("Stop writing? The disc will probably be unusable.", {"Stop", "Keep Writing"}, 1,
                               [&](int answer) { answers.push_back(answer); });
    };
    auto box = []() -> QMessageBox* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                return b;
        return nullptr;
    };

    auto handle = ask();
    QPointer<QMessageBox> shown = box();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(answers.empty()) << "nothing waits for it";
    EXPECT_EQ(shown->text(), "Stop writing? The disc will probably be unusable.");
    EXPECT_EQ(shown->defaultButton()->text(), "Keep Writing");
    for (QAbstractButton* b : shown->buttons())
        if (b->text() == "Stop")
            b->click();
    EXPECT_EQ(answers, std::vector<int>{0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown; }, 20000)) << "the box goes once answered";
    handle.reset();

    handle = ask();
    shown = box();
    ASSERT_TRUE(shown);
    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_EQ(answers, (std::vector<int>{0, 1})) << "Escape is the safe answer";
    handle.reset();

    handle = ask();
    shown = box();
    ASSERT_TRUE(shown);
    handle.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown; }, 20000));
    EXPECT_EQ(answers.size(), 2u) << "taken away unanswered";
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
    EXPECT_GT(form->consolePane->ReservedTop(), 0) << "the pane's first line is below the strip";
    StripButton("PromptContinue")->click();
    EXPECT_EQ(form->consolePane->ReservedTop(), 0) << "the pane takes the strip's room back";
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "answer []"); }, 20000));
    EXPECT_FALSE(StripShown()) << "the strip goes when the tool writes on";
    EXPECT_FALSE(form->Progress->IsWaiting());
    form->Jobs.SendText("end\n");
    ASSERT_TRUE(WaitCompleted(*form));
}

// The strip's Stop while the tool waits for an answer: nothing is written
// yet, so it stops unasked.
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
    desktop.Forget();
    StripButton("PromptStop")->click();
    ASSERT_TRUE(UnlockRan());
    EXPECT_EQ(Pane(*form).back(), "Stopped.");
    EXPECT_TRUE(desktop.Shown().empty());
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
