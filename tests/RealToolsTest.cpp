// The real window (offscreen) with Debian's real cdrdao and toc2cue, found
// on PATH, on a small audio image of our own. No test names a real drive.
#include "ui/pages/CddbPage.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TocToolsPage.h"
#include "ui/pages/ToolsPage.h"
#include "ui/pages/WritePage.h"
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
    // A drive the real cdrdao cannot open. Our own checks take it as
    // connected: a device file stands for it in the scratch folder (our
    // /dev), while cdrdao looks in the real one.
    void UseMissingDrive(const std::string& line)
    {
        if (const qm::Drive drive(line); !drive.deviceFile.empty())
            std::ofstream(dir.File(drive.deviceFile.substr(5)));
        form->settingsPage->readerDriveBox->clear();
        form->settingsPage->writerDriveBox->clear();
        form->AddDriveLines(nullptr, line.data(), static_cast<uint32_t>(line.size()));
        form->settingsPage->readerDriveBox->setCurrentIndex(0);
        form->settingsPage->writerDriveBox->setCurrentIndex(0);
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
    form->readPage->readTocEdit->setText(QString::fromStdString(dir.File("read out.toc")));
    form->readPage->readBinEdit->setText(QString::fromStdString(dir.File("read out.bin")));
    form->writePage->writeTocEdit->setText(QString::fromStdString(toc));
    form->settingsPage->readerOptionsBox->SetChecked(1, true);
    form->settingsPage->writerOptionsBox->SetChecked(2, true);
    form->copyPage->keepImageBox->click();
    form->copyPage->copyBinEdit->setText(QString::fromStdString(dir.File("copy.bin")));
    struct Job {
        const char* name;
        QPushButton* button;
        std::function<void()> set;
    } jobs[] = {
        {"read-cd", form->readPage->readButton, [] {}},
        {"read-toc", form->readPage->readButton, [&] { form->readPage->tocOnlyBox->setChecked(true); }},
        {"write", form->writePage->writeButton, [&] { form->settingsPage->simulateBox->setChecked(true); }},
        {"copy", form->copyPage->copyButton, [&] { form->copyPage->onTheFlyBox->setChecked(false); }},
        {"disk-info", form->toolsPage->mediumInfoButton, [] {}},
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
    form->writePage->writeTocEdit->setText(QString::fromStdString(toc));
    form->writePage->checkTocButton->click();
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
    form->writePage->writeTocEdit->setText("--eject");
    form->writePage->checkTocButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    std::filesystem::current_path(before);
    EXPECT_TRUE(PaneHas(*form, "TRACK  2")) << form->JobCommandLine.Text();
    EXPECT_EQ(form->JobCommandLine.Words().back(), "./--eject");
}

TEST_F(RealToolsTest, ConvertToCueWritesTheSheet)
{
    const std::string cue = dir.File("out sheet.cue");
    form->tocToolsPage->tocToolsEdit->setText(QString::fromStdString(toc));
    form->tocToolsPage->cueFileEdit->setText(QString::fromStdString(cue));
    form->tocToolsPage->toCueButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    const std::string sheet = ReadFile(cue);
    EXPECT_NE(sheet.find("TRACK 01 AUDIO"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("TRACK 02 AUDIO"), std::string::npos) << sheet;
}

TEST_F(RealToolsTest, AddCddbWritesCdTextIntoTheToc)
{
    CddbServer server({{"rock", "Test Artist", "Test Album", {"First Song", "Second Song"}}});
    form->writePage->writeTocEdit->setText(QString::fromStdString(toc));
    form->cddbPage->cddbServerEdit->setText(QString::fromStdString(server.Entry()));
    form->cddbPage->addServerButton->click();
    form->cddbPage->cddbTimeoutEdit->setText("5");
    form->writePage->addCddbButton->click();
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
    form->writePage->writeTocEdit->setText(QString::fromStdString(toc));
    form->cddbPage->cddbServerEdit->setText(QString::fromStdString(server.Entry()));
    form->cddbPage->addServerButton->click();
    form->writePage->addCddbButton->click();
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
    form->toolsPage->mediumInfoButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_TRUE(PaneHas(*form, "ERROR")) << "the tool's own error text";
    form->toolsPage->scanButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Pane(*form).front(), "Quillmoor: Scanning bus...");
    EXPECT_GT(Pane(*form).size(), 3u) << "cdrdao printed something";
    EXPECT_EQ(form->settingsPage->readerDriveBox->count(), 1) << "the drive lists stay as they were";
    EXPECT_TRUE(form->pageTabs->isEnabled());
}

TEST_F(RealToolsTest, Toc2mp3StandInGetsItsWords)
{
    dir.WriteScript("toc2mp3", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/toc2mp3-argv.txt\"\n");
    form->tocToolsPage->tocToolsEdit->setText(QString::fromStdString(toc));
    form->tocToolsPage->mp3FolderEdit->setText(QString::fromStdString(dir.File("mp3 out")));
    form->tocToolsPage->appendCdTitleBox->setChecked(true);
    form->tocToolsPage->bitrateBox->setCurrentText("192");
    form->tocToolsPage->toMp3Button->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(SplitLines(ReadFile(dir.File("toc2mp3-argv.txt"))),
              (Lines{"-d", dir.File("mp3 out"), "-c", "-b", "192", toc}));
}

} // namespace
} // namespace qm
