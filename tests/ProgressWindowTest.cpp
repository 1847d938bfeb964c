// A whole write and a whole read replayed by a scripted cdrdao in the real
// window: the bar, its text and its detail at each step and at the end, and
// what goes to the taskbar and the notifications. The tool waits for Enter
// at each step, so every check sees a known state; the clock is the test's.
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/ToolsPage.h"
#include "ui/pages/WritePage.h"
#include "jobs/ProgressParser.h"
#include "platform/DesktopProgress.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/WindowHarness.h"
#include "ui/ProgressCorner.h"
#include "ui/ProgressWatch.h"
#include "ui/DriveComboBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace qm {
namespace {

using namespace test;

// Each step of a job waits for a line, so the test sees every figure.
const char kSay[] = "say() { printf \"$@\" >&2; }\nstep() { read answer; }\n";
const char kWriteScene[] = R"(
say 'Starting write at speed 8...\n'
say 'Executing power calibration...\n'
say 'Writing track 01 (mode AUDIO/AUDIO )...\n'
say 'Wrote 0 of 30 MB (Buffers 100%%  99%%).\r'
step
say 'Writing track 02 (mode AUDIO/AUDIO )...\n'
say 'Wrote 15 of 30 MB (Buffers  98%%  95%%).\r'
step
say 'Writing track 03 (mode AUDIO/AUDIO )...\n'
say 'Wrote 30 of 30 MB (Buffers 100%%  12%%).\r'
say 'Flushing cache...\n'
step
if [ -n "$QM_FAIL" ]; then say 'ERROR: Writing failed.\n'; exit 3; fi
say 'Writing finished successfully.\n'
)";
const char kReadScene[] = R"(
say 'Reading toc data...\n'
say 'Copying audio tracks %d-%d: start %s, ' 1 3 00:02:00
say 'length %s to "%s"...\n' 10:00:00 data.bin
say 'Track %d...\n' 1
say '%02d:%02d:00\r' 0 30
say '%02d:%02d:00\r' 1 2
step
say 'Track %d...\n' 2
say '%02d:%02d:00\r' 5 2
step
say '%02d:%02d:00\r' 10 1
say 'Reading of toc and track data finished successfully.\n'
)";

class RecordingDesktopProgress : public IDesktopProgress {
public:
    RecordingDesktopProgress() { SetDesktopProgress(this); }
    ~RecordingDesktopProgress() override { SetDesktopProgress(nullptr); }
    void ShowProgress(double fraction, bool visible) override
    {
        calls.push_back(visible ? "progress " + std::to_string(static_cast<int>(fraction * 100 + 0.5)) : "hidden");
    }
    void Notify(const std::string& summary, const std::string& body, NoticeUrgency urgency) override
    {
        calls.push_back("notify " + summary + ": " + body + (urgency == NoticeUrgency::Critical ? " [critical]" : ""));
    }
    std::vector<std::string> calls;
};

class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedCdrdao cdrdao(dir, {"/dev/sr0 : ACME    , Burner 52x     , 2.00"});
        cdrdao.Scene("write", std::string(kSay) + kWriteScene);
        cdrdao.Scene("read-cd", std::string(kSay) + kReadScene);
        cdrdao.Scene("disk-info", std::string(kSay) + "say 'That data below may not reflect the real status of the inserted medium\\n'\nstep\n");
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
        form->settingsPage->readerDriveBox->setCurrentIndex(0);
        form->settingsPage->writerDriveBox->setCurrentIndex(0);
        form->Progress = std::make_unique<ProgressWatch>(form->ProgressBox, [this] { return windowActive; });
        form->Progress->Now = [this] { return now; };
    }
    void TearDown() override { unsetenv("QM_FAIL"); }

    QProgressBar* Bar() const { return form->ProgressBox->Bar(); }
    std::string Detail() const { return form->ProgressBox->toolTip().toStdString(); }
    // Waits for the bar to show value, as the tool's output arrives.
    bool BarAt(int value) const
    {
        return QTest::qWaitFor([&] { return Bar()->maximum() > 0 && Bar()->value() == value; }, 20000);
    }
    void Next(int seconds)
    {
        now += std::chrono::seconds(seconds);
        Key(*form, Qt::Key_Return);
    }
    void StartWrite()
    {
        const std::string toc = dir.File("disc.toc");
        std::ofstream(toc) << "CD_DA\nTRACK AUDIO\nFILE \"a.wav\" 0\nTRACK AUDIO\nFILE \"b.wav\" 0\n"
                              "TRACK AUDIO\nFILE \"c.wav\" 0\n";
        form->writePage->writeTocEdit->setText(QString::fromStdString(toc));
        form->writePage->writeButton->click();
    }

    ScratchDir dir;
    RecordingDesktop desktop;
    RecordingDesktopProgress taskbar;
    std::unique_ptr<MainWindow> form;
    ProgressWatch::Clock::time_point now{};
    bool windowActive = false;
};

TEST_F(ProgressWindowTest, AWholeWriteStepByStep)
{
    StartWrite();
    ASSERT_TRUE(BarAt(0));
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(Detail(), "Writing a cd from an image\nWriting track 1 of 3\n0% done: 0 of 30 MB\n"
                        "FIFO buffer 100%, drive buffer 99%");
    EXPECT_EQ(form->ProgressBox->accessibleDescription().toStdString(), Detail());

    Next(10);
    ASSERT_TRUE(BarAt(500));
    EXPECT_EQ(Detail(), "Writing a cd from an image\nWriting track 2 of 3\n50% done: 15 of 30 MB\nAbout 0:10 left\n"
                        "FIFO buffer 98%, drive buffer 95%");
    EXPECT_TRUE(form->ProgressBox->Text()->text().contains("50%"));

    Next(10);
    ASSERT_TRUE(BarAt(1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Detail().find("Flushing cache") != std::string::npos; }, 20000));
    EXPECT_EQ(Detail().find("left"), std::string::npos) << "no time left while the cache is flushed";

    Next(1);
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_TRUE(form->ProgressBox->isVisible()) << "the result stays until the next job";
    EXPECT_EQ(form->ProgressBox->Text()->text(), "Done");
    EXPECT_EQ(Detail(), "Writing a cd from an image\nDone");
    EXPECT_EQ(taskbar.calls, (Lines{"progress 0", "progress 50", "progress 100", "hidden",
                                    "notify Writing a cd from an image: Done"}));
    EXPECT_EQ(Pane(*form).back(), "Task completed");
}

TEST_F(ProgressWindowTest, AFailedWriteShowsTheToolsOwnError)
{
    setenv("QM_FAIL", "1", 1);
    windowActive = true;
    StartWrite();
    ASSERT_TRUE(BarAt(0));
    Next(10);
    Next(10);
    Next(1);
    // The tray is unlocked by a short job of its own; then the failure is
    // said, last, in cdrdao's words; the corner keeps it, in red.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return PaneHas(*form, "Quillmoor: Unlocking the writer...") && Completed(*form); }, 20000));
    const Lines pane = Pane(*form);
    const auto done = std::find(pane.begin(), pane.end(), "Task completed");
    ASSERT_NE(done, pane.end());
    ASSERT_GE(pane.end() - done, 6);
    EXPECT_EQ(Lines(done, done + 5),
              (Lines{"Task completed", "Quillmoor: Unlocking the writer...", "\r", "\r", "Task completed"}));
    EXPECT_EQ(pane.back(), "Failed: Writing failed (cdrdao exit status 3).");
    EXPECT_EQ(form->Progress->Progress().result, "Failed: Writing failed (cdrdao exit status 3)");
    EXPECT_EQ(Detail(), "Writing a cd from an image\nFailed: Writing failed (cdrdao exit status 3)");
    EXPECT_NE(form->ProgressBox->Text()->palette().color(QPalette::WindowText),
              form->palette().color(QPalette::WindowText))
        << "a failure shows in the error colour";
    EXPECT_EQ(taskbar.calls.back(), "hidden") << "no notification while the window is looked at";
}

// Unseen, a failure is told by a notification that stays (critical), with
// the reason and what to try; a success by a normal one (above).
TEST_F(ProgressWindowTest, AnUnseenFailureNotifiesItsReasonAsCritical)
{
    setenv("QM_FAIL", "1", 1);
    StartWrite();
    ASSERT_TRUE(BarAt(0));
    Next(10);
    Next(10);
    Next(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return PaneHas(*form, "Quillmoor: Unlocking the writer...") && Completed(*form); }, 20000));
    EXPECT_EQ(taskbar.calls.back(), "notify Writing a cd from an image: Failed: Writing failed (cdrdao exit status 3)\n"
                                    "Try a lower writing speed, or another disc: some discs do not take the drive's "
                                    "highest speed. [critical]");
}

// A refused write sets no totals and leaves the taskbar entry alone; a FIFO
// as the image is refused without being opened.
TEST_F(ProgressWindowTest, ARefusedWriteTouchesNoProgress)
{
    const std::string toc = dir.File("disc.toc");
    std::ofstream(toc) << "CD_DA\nTRACK AUDIO\nFILE \"a.wav\" 0\n";
    form->writePage->writeTocEdit->setText(QString::fromStdString(toc));
    form->settingsPage->buffersEdit->setText("");
    form->writePage->writeButton->click();
    const std::string fifo = dir.File("fifo.toc");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    form->settingsPage->buffersEdit->setText("64");
    form->writePage->writeTocEdit->setText(QString::fromStdString(fifo));
    form->writePage->writeButton->click();
    EXPECT_EQ(desktop.Shown(),
              (Lines{"message: \"Buffers\" takes a whole number from 10 to 9999. Please correct it.",
                     "message: The file in \"Write Image From\" is a FIFO, not a regular file. Please choose a file."}));
    EXPECT_TRUE(taskbar.calls.empty());
    EXPECT_EQ(form->Progress->Progress().tracks, 0);
    EXPECT_TRUE(form->pageTabs->isEnabled());
}

TEST_F(ProgressWindowTest, AWholeReadFromTheFoldedTimeLines)
{
    form->readPage->readTocEdit->setText(QString::fromStdString(dir.File("disc.toc")));
    form->readPage->readBinEdit->setText(QString::fromStdString(dir.File("disc.bin")));
    form->readPage->readButton->click();
    ASSERT_TRUE(BarAt(100));
    EXPECT_EQ(Detail(), "Reading a cd into an image\nReading track 1 of 3\n10% done: 1:00 of 10:00");
    EXPECT_EQ(Pane(*form).back(), "01:02:00") << "the pane folds the time lines as ever";

    Next(10);
    ASSERT_TRUE(BarAt(500));
    EXPECT_EQ(Detail(), "Reading a cd into an image\nReading track 2 of 3\n50% done: 5:00 of 10:00\nAbout 0:10 left");

    Next(1);
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(form->ProgressBox->Text()->text(), "Done");
    EXPECT_EQ(taskbar.calls.back(), "notify Reading a cd into an image: Done");
}

TEST_F(ProgressWindowTest, AJobWithoutFiguresShowsABusyBarAndAShortOneNotifiesNothing)
{
    form->toolsPage->mediumInfoButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar()->isVisible(); }, 20000));
    EXPECT_EQ(Bar()->maximum(), 0) << "busy";
    Next(3);
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_EQ(form->ProgressBox->Text()->text(), "Done");
    EXPECT_TRUE(taskbar.calls.empty());
}

TEST_F(ProgressWindowTest, TheCornerCoversNoTab)
{
    const QTabBar* tabs = form->pageTabs->tabBar();
    const QRect lastTab(tabs->mapTo(form.get(), tabs->tabRect(tabs->count() - 1).topLeft()),
                        tabs->tabRect(tabs->count() - 1).size());
    const QRect corner = form->ProgressBox->geometry();
    EXPECT_GT(corner.left(), lastTab.right());
    EXPECT_LE(corner.right(), form->pageTabs->geometry().right());
    EXPECT_GE(corner.width(), 60);
}

// The bar is seen at a glance in light and dark palettes alike: at least 6
// pixels high, filled in the palette's highlight colour; the text is at the
// window's own size.
TEST(ProgressCornerLook, ReadsOnLightAndDarkPalettes)
{
    JobProgress half;
    half.state = JobProgress::State::Running;
    half.unit = JobProgress::Unit::Megabytes;
    half.done = 50;
    half.total = 100;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QWidget window;
        QPalette palette = window.palette();
        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
            palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
            palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
        }
        window.setPalette(palette);
        window.resize(300, 60);
        auto* corner = new ProgressCorner(&window);
        corner->setGeometry(0, 0, 200, 24);
        window.show();
        corner->Show("Writing a cd from an image", half);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QProgressBar* bar = corner->Bar();
        EXPECT_GE(bar->height(), 6);
        const QImage image = bar->grab().toImage();
        EXPECT_EQ(image.pixelColor(1, image.height() / 2), palette.color(QPalette::Highlight));
        EXPECT_EQ(corner->Text()->font().pixelSize(), window.font().pixelSize());
        EXPECT_EQ(corner->Text()->font().pointSize(), window.font().pointSize());
    }
}

} // namespace
} // namespace qm
