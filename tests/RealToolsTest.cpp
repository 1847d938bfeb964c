// The real window (offscreen) with Debian's real cdrdao and toc2cue, found
// on PATH, on a small audio image of our own. No test names a real drive.
#include "platform/Paths.h"
#include "support/AudioFixture.h"
#include "support/CddbServer.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/WindowHarness.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace qm {
namespace {

using namespace test;

class RealToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (FindTool("cdrdao").empty() || FindTool("toc2cue").empty())
            GTEST_SKIP() << "cdrdao and toc2cue are not installed (scripts/setup.sh installs them)";
        toc = WriteAudioToc(dir.Path());
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form)) << "the start-up scan of the real cdrdao";
        desktop.Forget();
    }

    // A drive line that no machine has, given to both lists as the scan
    // would.
    void UseMissingDrive(const std::string& line)
    {
        form->readerDriveBox->clear();
        form->writerDriveBox->clear();
        form->AddDriveLines(nullptr, line.data(), static_cast<uint32_t>(line.size()));
        form->readerDriveBox->setCurrentIndex(0);
        form->writerDriveBox->setCurrentIndex(0);
    }

    bool PaneHasNoUsage() const
    {
        for (const auto& l : Pane(*form))
            if (l.find("Usage:") != std::string::npos || l.find("usage:") != std::string::npos)
                return false;
        return true;
    }

    ScratchDir dir{true};
    RecordingDesktop desktop;
    std::string toc;
    std::unique_ptr<MainWindow> form;
};

TEST_F(RealToolsTest, CdrdaoTakesEveryDriveJobsOptions)
{
    struct Drive {
        std::string line, address;
    } drives[] = {{"9,9,9: NO SUCH DRIVE", "9,9,9"}, {"/dev/quillmoor-none : NO SUCH, DRIVE, 0", "/dev/quillmoor-none"}};
    form->readTocEdit->setText(QString::fromStdString(dir.File("read out.toc")));
    form->readBinEdit->setText(QString::fromStdString(dir.File("read out.bin")));
    form->writeTocEdit->setText(QString::fromStdString(toc));
    form->readerOptionsBox->SetChecked(1, true);
    form->writerOptionsBox->SetChecked(2, true);
    form->keepImageBox->click();
    form->copyBinEdit->setText(QString::fromStdString(dir.File("copy.bin")));
    struct Job {
        const char* name;
        QPushButton* button;
        std::function<void()> set;
    } jobs[] = {
        {"read-cd", form->readButton, [] {}},
        {"read-toc", form->readButton, [&] { form->tocOnlyBox->setChecked(true); }},
        {"write", form->writeButton, [&] { form->simulateBox->setChecked(true); }},
        {"copy", form->copyButton, [&] { form->onTheFlyBox->setChecked(false); }},
        {"disk-info", form->mediumInfoButton, [] {}},
    };
    for (const Drive& d : drives) {
        UseMissingDrive(d.line);
        for (const Job& job : jobs) {
            SCOPED_TRACE(std::string(job.name) + " on " + d.address);
            job.set();
            job.button->click();
            ASSERT_TRUE(WaitCompleted(*form));
            EXPECT_TRUE(PaneHas(*form, d.address)) << form->JobCommandLine.Text();
            EXPECT_TRUE(PaneHasNoUsage()) << form->JobCommandLine.Text();
        }
    }
    EXPECT_TRUE(desktop.Shown().empty());
}

TEST_F(RealToolsTest, CheckTocShowsTheTrackListing)
{
    form->writeTocEdit->setText(QString::fromStdString(toc));
    form->checkTocButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_TRUE(PaneHas(*form, "TRACK  1"));
    EXPECT_TRUE(PaneHas(*form, "TRACK  2"));
    EXPECT_EQ(Pane(*form).front(), "Quillmoor: Checking TOC structure...");
}

// A relative name that looks like an option reaches cdrdao as a file: it
// reads the TOC, rather than taking the name as an option it knows.
TEST_F(RealToolsTest, ATocNamedLikeAnOptionIsReadAsAFile)
{
    const std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.Path());
    std::filesystem::copy_file(toc, "--eject");
    form->writeTocEdit->setText("--eject");
    form->checkTocButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    std::filesystem::current_path(before);
    EXPECT_TRUE(PaneHas(*form, "TRACK  2")) << form->JobCommandLine.Text();
    EXPECT_EQ(form->JobCommandLine.Words().back(), "./--eject");
}

TEST_F(RealToolsTest, ConvertToCueWritesTheSheet)
{
    const std::string cue = dir.File("out sheet.cue");
    form->tocToolsEdit->setText(QString::fromStdString(toc));
    form->cueFileEdit->setText(QString::fromStdString(cue));
    form->toCueButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    const std::string sheet = ReadFile(cue);
    EXPECT_NE(sheet.find("TRACK 01 AUDIO"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("TRACK 02 AUDIO"), std::string::npos) << sheet;
}

TEST_F(RealToolsTest, AddCddbWritesCdTextIntoTheToc)
{
    CddbServer server({{"rock", "Test Artist", "Test Album", {"First Song", "Second Song"}}});
    form->writeTocEdit->setText(QString::fromStdString(toc));
    form->cddbServerEdit->setText(QString::fromStdString(server.Entry()));
    form->addServerButton->click();
    form->cddbTimeoutEdit->setText("5");
    form->addCddbButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    const std::string text = ReadFile(toc);
    EXPECT_NE(text.find("CD_TEXT"), std::string::npos) << text;
    EXPECT_NE(text.find("PERFORMER \"Test Artist\""), std::string::npos);
    EXPECT_NE(text.find("TITLE \"Test Album\""), std::string::npos);
    EXPECT_NE(text.find("TITLE \"First Song\""), std::string::npos);
    EXPECT_NE(text.find("TITLE \"Second Song\""), std::string::npos);
}

TEST_F(RealToolsTest, InexactCddbMatchIsChosenWithDigitAndEnter)
{
    CddbServer server({{"rock", "First Artist", "First Album", {"A1", "A2"}},
                       {"jazz", "Second Artist", "Second Album", {"B1", "B2"}}});
    form->writeTocEdit->setText(QString::fromStdString(toc));
    form->cddbServerEdit->setText(QString::fromStdString(server.Entry()));
    form->addServerButton->click();
    form->addCddbButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "Select match, 0 for none"); }, 60000));
    Key(*form, Qt::Key_2, '2');
    Key(*form, Qt::Key_Return);
    ASSERT_TRUE(WaitCompleted(*form));
    const std::string text = ReadFile(toc);
    EXPECT_NE(text.find("PERFORMER \"Second Artist\""), std::string::npos) << text;
    EXPECT_EQ(text.find("First Artist"), std::string::npos);
}

TEST_F(RealToolsTest, MediumInfoAndScanWithoutDrivesComplete)
{
    UseMissingDrive("/dev/quillmoor-none : NO SUCH, DRIVE, 0");
    form->mediumInfoButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_TRUE(PaneHas(*form, "ERROR")) << "the tool's own error text";
    form->scanButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Pane(*form).front(), "Quillmoor: Scanning bus...");
    EXPECT_GT(Pane(*form).size(), 3u) << "cdrdao printed something";
    EXPECT_EQ(form->readerDriveBox->count(), 1) << "the drive lists stay as they were";
    EXPECT_TRUE(form->pageTabs->isEnabled());
}

TEST_F(RealToolsTest, Toc2mp3StandInGetsItsWords)
{
    dir.WriteScript("toc2mp3", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/toc2mp3-argv.txt\"\n");
    form->tocToolsEdit->setText(QString::fromStdString(toc));
    form->mp3FolderEdit->setText(QString::fromStdString(dir.File("mp3 out")));
    form->appendCdTitleBox->setChecked(true);
    form->bitrateBox->setCurrentText("192");
    form->toMp3Button->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(SplitLines(ReadFile(dir.File("toc2mp3-argv.txt"))),
              (Lines{"-d", dir.File("mp3 out"), "-c", "-b", "192", toc}));
}

} // namespace
} // namespace qm
