// The window offscreen, with a scripted cdrdao beside the "executable".
#include "support/ProcessProbe.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/SignalFifo.h"
#include "support/WindowHarness.h"
#include "ui/ConsolePane.h"
#include "ui/DriveComboBox.h"
#include "ui/pages/SettingsPage.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace qm {
namespace {

using namespace test;

// A write that asks twice.
const char kWriteScene[] = R"(
echo "Writing track 01 (mode AUDIO/AUDIO )..." >&2
printf 'Wrote 1 of 2 MB (Buffer 98%%).\rWrote 2 of 2 MB (Buffer 99%%).\r' >&2
echo "Please insert a recordable medium and hit enter." >&2
read answer
echo "Select match, 0 for none"
read choice
echo "chose [$choice]"
)";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedCdrdao cdrdao(dir, {"0,1,0: ACME, Burner, 1.0", "/dev/sr1 : ACME    , Writer , 2.0  "});
        cdrdao.SetBanner("Cdrdao version 1.2.5 - (C) the authors");
        cdrdao.Scene("write", kWriteScene);
        cdrdao.Scene("hold", "trap '' TERM\necho ready\nwhile read -r line; do echo \"line [$line]\"; done\n");
        cdrdao.Scene("hang", "echo \"$$\" > \"$2\"\ntrap '' TERM\necho ready\nwhile :; do sleep 1; done\n"); }

    // Starts a tool that ignores SIGTERM; its pid once it runs, or 0.
    pid_t LaunchHangingTool(MainWindow& form)
    {
        const std::string pidFile = dir.File("pid");
        form.LaunchFollowed(test::ToolRun(OutputFold::Plain, "Checking TOC structure", Words("cdrdao hang \"" + pidFile + "\"")));
        if (!QTest::qWaitFor([&] { return PaneHas(form, "ready"); }, 20000))
            return 0;
        return std::atoi(ReadFile(pidFile).c_str());
    }

    test::ScratchDir dir;
    test::RecordingDesktop desktop;
};

TEST_F(WindowTest, StartupScanFillsDriveListsAndCompletes)
{
    auto form = ShownForm();
    EXPECT_EQ(form->windowTitle(), " Quillmoor beta 5");
    EXPECT_EQ(form->size(), QSize(550, 351));
    EXPECT_FALSE(form->pageTabs->isEnabled()) << "tabs are locked while the scan runs";
    EXPECT_EQ(Pane(*form), (Lines{"Quillmoor scanning for devices...", "\r"}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return Completed(*form); }, 20000));
    EXPECT_EQ(Pane(*form), (Lines{"Quillmoor scanning for devices...", "\r", "\r", "Task completed",
                                  "Found: 0,1,0: ACME, Burner, 1.0", "Found: /dev/sr1 : ACME    , Writer , 2.0  "}));
    EXPECT_TRUE(form->pageTabs->isEnabled());
    for (DriveComboBox* combo : {form->settingsPage->readerDriveBox, form->settingsPage->writerDriveBox}) {
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(MainWindow::DriveLineAt(combo, 0), "0,1,0: ACME, Burner, 1.0");
        EXPECT_EQ(MainWindow::DriveLineAt(combo, 1), "/dev/sr1 : ACME    , Writer , 2.0  ");
        EXPECT_EQ(combo->currentIndex(), -1);
    }
    EXPECT_FALSE(form->settingsPage->stickySettingsBox->isChecked());
    EXPECT_TRUE(desktop.Shown().empty());
}

TEST_F(WindowTest, ScanWithoutDriveSaysWhyAfterTheDesignedLines)
{
    // The error comes in two pieces, as a pipe may deliver it: the scan
    // says when the first is written and waits until the window has read it.
    SignalFifo written, go;
    ASSERT_TRUE(written.valid() && go.valid());
    ScriptedCdrdao cdrdao(dir, {});
    cdrdao.SetBanner("Cdrdao version 1.2.4 - (C) its authors");
    cdrdao.Scene("scanbus", "printf 'ERROR: Unable to access sysfs ' >&2\n"
                            "echo > '" + written.path() + "'\n"
                            "read line < '" + go.path() + "'\n"
                            "echo 'filesystem at /sys/bus/scsi/devices' >&2\n");
    auto form = ShownForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Jobs.Active(); }, 20000));
    ASSERT_TRUE(written.Wait());
    // The piece waits in the pipe: one pass of the loop reads it.
    QCoreApplication::processEvents();
    std::ofstream(go.path()) << "\n";
    ASSERT_TRUE(WaitCompleted(*form));
    // The notice is ours: wrapped at the pane's width, never cut.
    const Lines pane = Pane(*form);
    ASSERT_GT(pane.size(), 4u);
    EXPECT_EQ(Lines(pane.begin(), pane.begin() + 4),
              (Lines{"Quillmoor scanning for devices...", "\r", "\r", "Task completed"}));
    std::string notice;
    for (size_t i = 4; i < pane.size(); ++i)
        notice += (i > 4 ? " " : "") + pane[i];
    EXPECT_EQ(notice, "No drive found. cdrdao said: "
                      "\"ERROR: Unable to access sysfs filesystem at /sys/bus/scsi/devices\".");
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_EQ(form->settingsPage->readerDriveBox->count(), 0);
}

TEST_F(WindowTest, MissingCdrdaoIsReportedAndNothingRuns)
{
    QFile::remove(QString::fromStdString(dir.File("cdrdao")));
    auto form = ShownForm();
    EXPECT_EQ(desktop.Shown(), Lines{"message: cdrdao not found!"});
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_TRUE(Pane(*form).empty());
    EXPECT_FALSE(form->Jobs.Active());
    Key(*form, Qt::Key_Escape); // nothing runs: nothing happens
    Key(*form, Qt::Key_Return);
    EXPECT_TRUE(desktop.Shown().size() == 1);
}

TEST_F(WindowTest, JobOutputIsFoldedAndKeysReachTheTool)
{
    auto form = ShownForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Completed(*form); }, 20000));

    form->LaunchFollowed(test::ToolRun(OutputFold::Write, "Writing a cd from an image", Words("cdrdao write \"a b.toc\"")));
    EXPECT_FALSE(form->pageTabs->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "hit enter"); }, 20000));
    Key(*form, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "Select match"); }, 20000));
    Key(*form, Qt::Key_A, 'a'); // letters are not sent
    Key(*form, Qt::Key_3, '3');
    Key(*form, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Completed(*form); }, 20000));
    EXPECT_EQ(Pane(*form), (Lines{"Quillmoor: Writing a cd from an image...", "\r",
                                  "Writing track 01 (mode AUDIO/AUDIO )...",
                                  "Wrote 2 of 2 MB (Buffer 99%).",
                                  "Please insert a recordable medium and hit enter.", "Select match, 0 for none",
                                  "chose [3]", "\r", "Task completed"}));
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_TRUE(desktop.Shown().empty());
}


TEST_F(WindowTest, OnlyEnterAndDigitsReachTheTool)
{
    auto form = ShownForm();
    ASSERT_TRUE(WaitCompleted(*form));
    form->LaunchFollowed(test::ToolRun(OutputFold::Plain, "Checking TOC structure", Words(std::string(CHILDHELPER) + " echo")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "ready"); }, 20000));
    Key(*form, Qt::Key_Return);
    Key(*form, Qt::Key_Enter);
    Key(*form, Qt::Key_5, '5');
    Key(*form, Qt::Key_A, 'a');
    Key(*form, Qt::Key_Space, ' ');
    Key(*form, Qt::Key_Tab);
    Key(*form, Qt::Key_0, '0');
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "got 48"); }, 20000));
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Pane(*form), (Lines{"Quillmoor: Checking TOC structure...", "\r", "ready", "got 10", "got 10",
                                  "got 53", "got 48", "\r", "Task completed", "Stopped."}));
}

// A held key repeats: only its first press may reach the tool. A repeated
// Escape would be the second one that kills a tool in its clean stop. With
// the accessibility bridge on, repeats come flagged or not, alone or as a
// release and a press of one time stamp; only the key's own state tells.
TEST_F(WindowTest, HeldKeysCountOnce)
{
    auto form = ShownForm();
    ASSERT_TRUE(WaitCompleted(*form));
    form->LaunchFollowed(test::ToolRun(OutputFold::Plain, "Checking TOC structure", Words("cdrdao hold")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "ready"); }, 20000));
    quint64 clock = 1000;
    auto send = [&](QEvent::Type type, Qt::Key key, const QString& text, bool flagged, quint64 stamp) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QKeyEvent e(type, key, Qt::NoModifier, text, flagged);
        e.setTimestamp(stamp);
        QApplication::sendEvent(target, &e);
    };
    // One physical press held for a while, its repeats in every form seen.
    auto hold = [&](Qt::Key key, const QString& text) {
        send(QEvent::KeyPress, key, text, false, clock += 500);
        send(QEvent::KeyPress, key, text, false, clock += 30); // a repeat without its flag
        send(QEvent::KeyRelease, key, text, true, clock += 30);
        send(QEvent::KeyPress, key, text, true, clock);
        send(QEvent::KeyRelease, key, text, false, clock += 30); // a pair without the flag
        send(QEvent::KeyPress, key, text, false, clock);
        send(QEvent::KeyRelease, key, text, false, clock += 30);
    };
    hold(Qt::Key_Escape, "\x1b"); // SIGTERM once, ignored by this tool
    hold(Qt::Key_5, "5");
    hold(Qt::Key_Return, "\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "line ["); }, 20000)) << "the tool was killed";
    send(QEvent::KeyPress, Qt::Key_5, "5", false, clock += 500); // the next press counts again
    send(QEvent::KeyRelease, Qt::Key_5, "5", false, clock += 30);
    hold(Qt::Key_Return, "\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "line [5]") && Pane(*form).size() > 4; }, 20000));
    Key(*form, Qt::Key_Escape); // a fresh second press kills it
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Pane(*form), (Lines{"Quillmoor: Checking TOC structure...", "\r", "ready", "line [5]", "line [5]", "\r",
                                  "Task completed", "Stopped."}));
}

TEST_F(WindowTest, EscapeTwiceEndsAToolThatIgnoresSigterm)
{
    auto form = ShownForm();
    ASSERT_TRUE(WaitCompleted(*form));
    const pid_t pid = LaunchHangingTool(*form);
    ASSERT_GT(pid, 0);
    Key(*form, Qt::Key_Escape);
    EXPECT_EQ(kill(pid, 0), 0) << "SIGTERM is ignored by this tool";
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Completed(*form); }, 20000));
    EXPECT_NE(kill(pid, 0), 0) << "ended and reaped";
    const Lines pane = Pane(*form);
    EXPECT_EQ(std::count(pane.begin(), pane.end(), "Task completed"), 1);
}

TEST_F(WindowTest, ClosingDuringAJobLeavesNoProcess)
{
    auto form = ShownForm();
    ASSERT_TRUE(WaitCompleted(*form));
    const pid_t pid = LaunchHangingTool(*form);
    ASSERT_GT(pid, 0);
    form->close();
    form.reset();
    EXPECT_NE(kill(pid, 0), 0) << "the tool is ended and reaped";
    EXPECT_TRUE(test::GroupEndsWithin(pid, 10000)) << "nothing of its group runs on";
    QApplication::processEvents();
    EXPECT_TRUE(desktop.Shown().empty());
}

TEST_F(WindowTest, ToolThatCannotStartLeavesTheWindowUsable)
{
    auto form = ShownForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Completed(*form); }, 20000));
    try {
        form->LaunchFollowed(test::ToolRun(OutputFold::Plain, "Converting TOC to MP3", Words("toc2mp3 x.toc")));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Error creating process : 2");
    }
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_FALSE(form->Jobs.Active());
}

} // namespace
} // namespace qm
