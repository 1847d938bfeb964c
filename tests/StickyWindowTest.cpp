// Settings, server list and log through the real window, over two runs.
#include "ui/pages/CopyPage.h"
#include "ui/pages/CddbPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TocToolsPage.h"
#include "ui/pages/WritePage.h"
#include "platform/Files.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "support/FileSizeLimit.h"
#include "support/ProcessProbe.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/WindowHarness.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/SpinArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace qm {
namespace {

using namespace test;

const std::string kReader = "0,1,0: ACME    , Reader 48x     , 1.00  ";
const std::string kWriter = "/dev/sr1 : ACME    , Burner 52x     , 2.00";

class StickyWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedCdrdao cdrdao(dir, {kReader, kWriter});
        cdrdao.Scene("show-toc", "printf 'TRACK 1\\n\\n  \\nTRACK 2\\n'\n");
        cdrdao.Scene("blank", "printf '\\n \\r\\n'\n");
        cdrdao.Scene("long", "i=0; while [ $i -lt 40 ]; do echo \"a line of output that the log cannot take\"; i=$((i+1)); done\n"
                             "echo \"the tool's last line\"\n");
        cdrdao.Scene("hang", "echo \"$$\" > \"$2\"; echo ready; exec sleep 600\n"); }

    std::unique_ptr<MainWindow> Start()
    {
        auto form = ShownForm();
        EXPECT_TRUE(WaitCompleted(*form));
        return form;
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir.File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) { return ReadFile(dir.File(name)); }
    bool Exists(const std::string& name) { return QFile::exists(QString::fromStdString(dir.File(name))); }

    ScratchDir dir;
    RecordingDesktop desktop;
};

TEST_F(StickyWindowTest, HandWrittenFilesAreRestoredAndWrittenBackInOrder)
{
    Write("Quillmoor.ini", ";written by hand\r\n"
                           "[general]\nsimulate=1\nEject=\nLeaveSessionOpen=0\nCDDBDirectory=/srv/cddb\n"
                           "Overburn = 1\nCDDBTimeout=1200\nVerifyCopy=1\n"
                           "[Reader]\r\nDrive=" + kReader + "\r\nRAW=1\r\n"
                           "PQsubchannelDataContainBCDinsteadOfHEXvalues=1\r\n"
                           "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeBCD=1\r\n"
                           "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeHEX=1\r\n"
                           "[Writer]\r\nDrive=" + kWriter + "\r\nRAW=1\r\nSpeed=8x\r\nBuffers=abc\r\n"
                           "SupportsCDText=1\r\n"
                           "[TOCTools]\r\nBitrate=150\r\nAppendDirWithCDTitle=1\r\n"
                           "[General]\r\nKeepLog=1\r\n");
    Write("cddb.txt", "192.0.2.10:888\n\n198.51.100.7:80:/cddb.cgi");

    auto form = Start();
    EXPECT_TRUE(form->settingsPage->stickySettingsBox->isChecked());
    EXPECT_TRUE(form->settingsPage->simulateBox->isChecked());
    EXPECT_FALSE(form->settingsPage->overburnBox->isChecked()) << "\"Overburn = 1\" is another key";
    EXPECT_TRUE(form->settingsPage->ejectBox->isChecked()) << "an empty value checks";
    EXPECT_TRUE(form->copyPage->verifyBox->isChecked());
    EXPECT_FALSE(form->writePage->verifyBox->isChecked()) << "missing VerifyWrite";
    EXPECT_FALSE(form->settingsPage->keepLogBox->isChecked()) << "the second [General] is not read";
    EXPECT_EQ(form->settingsPage->paranoiaModeBox->currentText(), "3") << "missing ParanoiaMode";
    EXPECT_EQ(form->cddbPage->cddbTimeoutEdit->text(), "999") << "beyond the range: the nearest bound";
    EXPECT_EQ(form->cddbPage->cddbFolderEdit->text(), "/srv/cddb");
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->readerDriveBox), kReader) << "trailing blanks kept and matched";
    EXPECT_TRUE(form->settingsPage->readerRawBox->isChecked());
    EXPECT_TRUE(form->settingsPage->readerOptionsBox->Checked(2));
    EXPECT_FALSE(form->settingsPage->readerOptionsBox->Checked(1)) << "no reader rules on restore";
    EXPECT_TRUE(form->settingsPage->readerOptionsBox->Checked(7) && form->settingsPage->readerOptionsBox->Checked(8));
    EXPECT_EQ(MainWindow::SelectedDriveLine(form->settingsPage->writerDriveBox), kWriter);
    EXPECT_TRUE(form->settingsPage->writerOptionsBox->Checked(0));
    EXPECT_FALSE(form->settingsPage->writerRawBox->isChecked()) << "CD-Text clears a restored RAW";
    EXPECT_EQ(form->settingsPage->speedBox->currentText(), "8x");
    EXPECT_EQ(form->settingsPage->buffersEdit->text(), "64") << "not a number: the window's own value";
    EXPECT_EQ(form->tocToolsPage->bitrateBox->currentText(), "128") << "150 is no item";
    EXPECT_TRUE(form->tocToolsPage->appendCdTitleBox->isChecked());
    EXPECT_EQ(form->cddbPage->ServerEntries(), (Lines{"192.0.2.10:888", "", "198.51.100.7:80:/cddb.cgi"}));
    EXPECT_TRUE(desktop.Shown().empty());

    form.reset();
    EXPECT_EQ(Read("cddb.txt"), "192.0.2.10:888\r\n\r\n198.51.100.7:80:/cddb.cgi\r\n");
    EXPECT_EQ(Read("Quillmoor.ini"),
              "[General]\r\nSimulate=1\r\nOverburn=0\r\nEject=1\r\nLeaveSessionOpen=0\r\nKeepLog=0\r\n"
              "CDDBEnabled=0\r\nVerifyWrite=0\r\nVerifyCopy=1\r\nParanoiaMode=3\r\nCDDBTimeout=999\r\nCDDBDirectory=/srv/cddb\r\n"
              "\r\n[Reader]\r\nDrive=" + kReader + "\r\nRAW=1\r\nCannotReadSubHhannelDataAlongWithAudioData=0\r\n"
              "Read16bytesPQsubchannelInsteadof96byteRawPWsubchannelData=0\r\n"
              "PQsubchannelDataContainBCDinsteadOfHEXvalues=1\r\nRetrieveMediaCatalogNumberByScanningSubchannels=0\r\n"
              "DoNotTakeISRCcodeFromTheSubchannelData=0\r\nSwapByteOrderInAudioSamples=0\r\n"
              "DriveCannotReadAudioDataFromTheFirstTrackPregap=0\r\n"
              "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeBCD=1\r\n"
              "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeHEX=1\r\nDoNotTryToReadCDTEXTdata=0\r\n"
              "\r\n[Writer]\r\nDrive=" + kWriter + "\r\nRAW=0\r\nSpeed=8x\r\nBuffers=64\r\nSupportsCDText=1\r\n"
              "NoBurnProof=0\r\nSupportsPlainRWSubchannels=0\r\n"
              "\r\n[TOCTools]\r\nBitrate=128\r\nAppendDirWithCDTitle=1\r\n"
              "\r\n[AudioCD]\r\nFolder=\r\n");
}

TEST_F(StickyWindowTest, EveryControlSurvivesARoundTrip)
{
    auto form = Start();
    form->settingsPage->stickySettingsBox->setChecked(true);
    form->settingsPage->overburnBox->setChecked(true);
    form->settingsPage->leaveSessionOpenBox->setChecked(true);
    form->settingsPage->keepLogBox->setChecked(true);
    form->settingsPage->retrieveCddbBox->setChecked(true);
    form->settingsPage->paranoiaModeBox->setCurrentIndex(2);
    form->cddbPage->cddbTimeoutEdit->setText("45");
    form->settingsPage->readerDriveBox->setCurrentIndex(0);
    form->settingsPage->readerOptionsBox->SetChecked(0, true);
    form->settingsPage->readerOptionsBox->SetChecked(9, true);
    form->settingsPage->writerDriveBox->setCurrentIndex(1);
    form->settingsPage->writerRawBox->setChecked(true);
    form->settingsPage->writerOptionsBox->SetChecked(2, true);
    form->settingsPage->speedBox->setCurrentIndex(7);
    form->settingsPage->buffersEdit->setText("256");
    form->tocToolsPage->bitrateBox->setCurrentIndex(12);
    form->cddbPage->cddbServerEdit->setText("cddb.example:888");
    form->cddbPage->addServerButton->click();
    const JobSettings before = form->CurrentSettingsValues();
    const std::string written = SettingsFileText(before);
    form.reset();
    EXPECT_EQ(Read("Quillmoor.ini"), written);

    form = Start();
    EXPECT_EQ(SettingsFileText(form->CurrentSettingsValues()), written);
    EXPECT_EQ(form->settingsPage->speedBox->currentText(), "16x");
    EXPECT_TRUE(form->settingsPage->writerRawBox->isChecked());
    EXPECT_EQ(form->cddbPage->ServerEntries(),
              (Lines{"gnudb.gnudb.org:8880", "gnudb.gnudb.org:80:/~cddb/cddb.cgi", "cddb.example:888"}));
}

TEST_F(StickyWindowTest, AMissingDriveTakesItsKeysWithIt)
{
    Write("Quillmoor.ini", "[General]\r\nSimulate=1\r\n[Reader]\r\nDrive=0,1,0: acme    , Reader 48x     , 1.00  \r\n"
                           "RAW=1\r\nSwapByteOrderInAudioSamples=1\r\n[Writer]\r\nDrive=" + kWriter +
                               "\r\nBuffers=128\r\n[TOCTools]\r\nAppendDirWithCDTitle=1\r\n");
    auto form = Start();
    EXPECT_EQ(form->settingsPage->readerDriveBox->currentIndex(), -1) << "letter case differs: no drive";
    EXPECT_FALSE(form->settingsPage->readerRawBox->isChecked());
    EXPECT_FALSE(form->settingsPage->readerOptionsBox->Checked(5));
    EXPECT_EQ(form->settingsPage->buffersEdit->text(), "128");
    EXPECT_TRUE(form->settingsPage->simulateBox->isChecked());
    EXPECT_TRUE(form->tocToolsPage->appendCdTitleBox->isChecked());
    EXPECT_EQ(form->tocToolsPage->bitrateBox->currentText(), "192") << "missing Bitrate";
}

// A burner unplugged for one run: closing keeps what was saved for it,
// until a drive is picked in its list.
TEST_F(StickyWindowTest, ADriveNotFoundKeepsItsSavedKeysUntilOneIsPicked)
{
    const std::string unseen = "0,1,0: acme    , Reader 48x     , 1.00  ";
    const std::string savedReader = "[Reader]\r\nDrive=" + unseen + "\r\nRAW=1\r\n";
    Write("Quillmoor.ini", "[General]\r\nSimulate=1\r\n" + savedReader + "SwapByteOrderInAudioSamples=1\r\n");
    auto form = Start();
    form->settingsPage->simulateBox->setChecked(false);
    form.reset();
    std::string ini = Read("Quillmoor.ini");
    EXPECT_NE(ini.find("Simulate=0\r\n"), std::string::npos) << "this run's values elsewhere";
    EXPECT_NE(ini.find(savedReader), std::string::npos) << ini;
    EXPECT_NE(ini.find("SwapByteOrderInAudioSamples=1\r\n"), std::string::npos) << ini;

    form = Start();
    form->settingsPage->readerDriveBox->setCurrentIndex(0);
    form.reset();
    ini = Read("Quillmoor.ini");
    EXPECT_NE(ini.find("[Reader]\r\nDrive=" + kReader + "\r\nRAW=0\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SwapByteOrderInAudioSamples=0\r\n"), std::string::npos) << ini;
}

TEST(KeptText, EveryByteComesBackFromTheWindowsText)
{
    const struct {
        std::string bytes;
        const char* what;
    } cases[] = {
        {"/cd/caf\xC3\xA9 \xF0\x90\x82\x80.toc", "valid UTF-8, a pair whose low half looks like an escape"},
        {"/cd/caf\xE9.toc", "Latin-1"},
        {"\xF0\x90\x82\x80\xE9\xFF", "a pair, then bytes that never start a character"},
        {"\xE2\x82 \xE2", "a sequence cut short, in the middle and at the end"},
        {"\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", "overlong, a surrogate, beyond U+10FFFF"},
    };
    for (const auto& c : cases) {
        const QString text = FromLocal8Bit(c.bytes);
        EXPECT_EQ(ToLocal8Bit(text), c.bytes) << c.what;
        EXPECT_FALSE(text.contains(QChar(0xFFFD))) << c.what;
    }
    EXPECT_EQ(FromLocal8Bit("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
}

TEST(KeptText, APickedNameFindsItsBytesOnDisk)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    ASSERT_EQ(::mkdir((root + "/d\xE9").c_str(), 0700), 0);
    for (const char* name : {"/d\xE9/caf\xE9.toc", "/a\xE8", "/a\xE9"})
        std::ofstream(root + name).put('x');
    // What the dialog hands back: Qt's reading of the names.
    const auto asQtReadsIt = [](const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); };
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {root + "/d\xE9/caf\xE9.toc", root + "/d\xE9/caf\xE9.toc"},
        {root + "/d\xE9/new \xC3\xA9.toc", root + "/d\xE9/new \xC3\xA9.toc"}, // a name typed for a new file
        {root + "/a\xE9", ToLocal8Bit(asQtReadsIt(root + "/a\xE9"))}, // two read the same: none is guessed
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathOnDisk(asQtReadsIt(c.path)), c.expected) << c.path;
}

TEST_F(StickyWindowTest, NamesThatAreNotUtf8KeepTheirBytes)
{
    const std::string folder = "/srv/caf\xE9 \xFF";
    Write("Quillmoor.ini", "[General]\r\nCDDBDirectory=" + folder + "\r\n");
    Write("cddb.txt", "caf\xE9.example:80\r\n");

    auto form = Start();
    EXPECT_EQ(form->Settings().cddbDirectory, folder);
    // A click copies the entry into the field, Add puts it back on the list.
    form->cddbPage->cddbServerList->setCurrentRow(0);
    form->cddbPage->ServerClicked();
    form->cddbPage->AddServer();
    EXPECT_EQ(form->cddbPage->ServerEntries(), (Lines{"caf\xE9.example:80", "caf\xE9.example:80"}));

    form.reset();
    EXPECT_NE(Read("Quillmoor.ini").find("CDDBDirectory=" + folder + "\r\n"), std::string::npos);
}

TEST_F(StickyWindowTest, StickySettingsOverTwoRuns)
{
    // No file, box left unchecked: nothing is written.
    auto form = Start();
    form->settingsPage->simulateBox->setChecked(true);
    form.reset();
    EXPECT_FALSE(Exists("Quillmoor.ini"));
    EXPECT_FALSE(Exists("cddb.txt"));

    // No file, box checked: both files, and the next run restores them.
    form = Start();
    EXPECT_FALSE(form->settingsPage->simulateBox->isChecked());
    form->settingsPage->simulateBox->setChecked(true);
    form->settingsPage->stickySettingsBox->setChecked(true);
    form->cddbPage->cddbServerList->clear(); // the first start's servers
    form.reset();
    EXPECT_EQ(Read("cddb.txt"), "") << "an empty list gives an empty file";
    form = Start();
    EXPECT_TRUE(form->settingsPage->stickySettingsBox->isChecked());
    EXPECT_TRUE(form->settingsPage->simulateBox->isChecked());
    EXPECT_EQ(form->cddbPage->cddbServerList->count(), 0) << "and stays empty";

    // File exists, box left checked: rewritten with this run's values.
    form->settingsPage->simulateBox->setChecked(false);
    form.reset();
    EXPECT_NE(Read("Quillmoor.ini").find("Simulate=0\r\n"), std::string::npos);

    // File exists, box unchecked: the file stays; the next run checks it again.
    form = Start();
    form->settingsPage->simulateBox->setChecked(true);
    form->settingsPage->stickySettingsBox->setChecked(false);
    form.reset();
    EXPECT_NE(Read("Quillmoor.ini").find("Simulate=0\r\n"), std::string::npos);
    form = Start();
    EXPECT_TRUE(form->settingsPage->stickySettingsBox->isChecked());
    EXPECT_FALSE(form->settingsPage->simulateBox->isChecked());
}

TEST_F(StickyWindowTest, LogSessionsAreAppended)
{
    auto form = Start();
    form->writePage->writeTocEdit->setText("a.toc");
    form->writePage->checkTocButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_FALSE(Exists("log.txt")) << "no log unless ticked";

    form->settingsPage->keepLogBox->setChecked(true);
    form->writePage->checkTocButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    form->LaunchFollowed(test::ToolRun(Words("cdrdao blank")));
    ASSERT_TRUE(WaitCompleted(*form));
    const Lines log = SplitLines(Read("log.txt"));
    ASSERT_EQ(log.size(), 16u) << Read("log.txt");
    const std::string stamp = MainWindow::LogStamp().substr(0, 4);
    EXPECT_EQ(log[0], "\r");
    EXPECT_EQ(log[1], "Quillmoor Log Session :\r");
    EXPECT_EQ(log[2].substr(0, 4), stamp);
    EXPECT_EQ(log[3], "\r");
    EXPECT_EQ(log[4], "TRACK 1\r");
    EXPECT_EQ(log[5], "TRACK 2\r");
    EXPECT_EQ(log[6], "\r");
    EXPECT_EQ(log[7], "End of Quillmoor Log Session :\r");
    EXPECT_EQ(log[9], "\r") << "one empty line between two sessions";
    EXPECT_EQ(log[10], "Quillmoor Log Session :\r");
    EXPECT_EQ(log[12], "\r");
    EXPECT_EQ(log[13], "\r") << "blank output: the footer follows the header";
    EXPECT_EQ(log[14], "End of Quillmoor Log Session :\r");
    EXPECT_TRUE(desktop.Shown().empty());
}

TEST_F(StickyWindowTest, ALogThatCannotBeOpenedStopsTheLaunch)
{
    auto form = Start();
    QDir().mkpath(QString::fromStdString(dir.File("log.txt")));
    form->settingsPage->keepLogBox->setChecked(true);
    form->writePage->writeTocEdit->setText("a.toc");
    form->writePage->checkTocButton->click();
    EXPECT_EQ(desktop.Shown(), Lines{"error: Quillmoor cannot write its log file " + dir.File("log.txt") +
                                     ", so the job was not started: File access denied."});
    EXPECT_TRUE(form->pageTabs->isEnabled()) << "stopped before the tabs were locked";
    EXPECT_FALSE(form->Jobs.Active());
    EXPECT_NE(Pane(*form).front(), "Quillmoor: Checking TOC structure...") << "nothing was launched";
}

TEST_F(StickyWindowTest, ALogWriteThatFailsMidJobLeavesTheToolRunning)
{
    auto form = Start();
    form->settingsPage->keepLogBox->setChecked(true);
    // The header fits under the file size limit, the tool's lines do not.
    test::FileSizeLimit limit(100);
    form->LaunchFollowed(test::ToolRun(Words("cdrdao long")));
    const bool completed = WaitCompleted(*form);
    limit.Lift();
    ASSERT_TRUE(completed);
    EXPECT_TRUE(PaneHas(*form, "Quillmoor: The log file could not be written, the job goes on without it: I/O error 27."));
    EXPECT_TRUE(PaneHas(*form, "the tool's last line")) << "the tool ran to its end, its output shown";
    EXPECT_EQ(desktop.Shown(), Lines{"error: I/O error 27."}) << "once, after the job";
    EXPECT_TRUE(form->pageTabs->isEnabled());
    const std::string log = Read("log.txt");
    EXPECT_NE(log.find("Quillmoor Log Session :"), std::string::npos);
    EXPECT_EQ(log.find("End of Quillmoor Log Session"), std::string::npos) << "no footer after a failure";
}

TEST_F(StickyWindowTest, ClosingDuringAJobWritesTheFilesThenEndsTheTool)
{
    auto form = Start();
    form->settingsPage->stickySettingsBox->setChecked(true);
    form->settingsPage->keepLogBox->setChecked(true);
    const std::string pidFile = dir.File("pid");
    form->LaunchFollowed(test::ToolRun(OutputFold::Plain, "Checking TOC structure", Words("cdrdao hang \"" + pidFile + "\"")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "ready"); }, 20000));
    const pid_t pid = std::stoi(Read("pid"));
    form.reset();
    EXPECT_TRUE(Exists("Quillmoor.ini"));
    EXPECT_TRUE(Exists("cddb.txt"));
    EXPECT_TRUE(GroupEndsWithin(pid, 10000));
    EXPECT_EQ(Read("log.txt").find("End of Quillmoor Log Session"), std::string::npos) << "no footer";
}

// What is on disk at a path, to tell that it was left alone.
std::string Kind(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path p(path);
    if (fs::is_symlink(p))
        return "link to " + fs::read_symlink(p).string();
    if (fs::is_directory(p))
        return "folder";
    if (fs::is_fifo(p))
        return "fifo";
    return "file " + ReadFile(path);
}

TEST_F(StickyWindowTest, FilesThatCannotBeReadAreNamedRestoredNotAndLeftAlone)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> settings, servers;
    };
    const auto folder = [](const std::string& p) { QDir().mkpath(QString::fromStdString(p)); };
    const auto fifo = [](const std::string& p) { mkfifo(p.c_str(), 0600); };
    const auto large = [](const std::string& p) { std::ofstream(p) << "a.example:888\r\n" << std::string(2 << 20, 'x'); };
    const auto utf16 = [](const std::string& p) {
        std::ofstream(p, std::ios::binary) << std::string("\xFF\xFE[\0G\0e\0n\0]\0\r\0\n\0", 16);
    };
    const auto zero = [](const std::string& p) { QFile::link("/dev/zero", QString::fromStdString(p)); };
    const auto loop = [](const std::string& p) { QFile::link(QString::fromStdString(p), QString::fromStdString(p)); };
    const std::vector<Case> cases = {
        {"folders", folder, folder},
        {"a FIFO and a server list over 1 MiB", fifo, large},
        {"UTF-16 and a link to /dev/zero", utf16, zero},
        {"over 1 MiB and UTF-16", large, utf16},
        {"link loops", loop, loop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ini = dir.File("Quillmoor.ini"), cddb = dir.File("cddb.txt");
        for (const std::string& p : {ini, cddb})
            std::filesystem::remove_all(p);
        c.settings(ini);
        c.servers(cddb);
        const std::string iniBefore = Kind(ini), cddbBefore = Kind(cddb);
        desktop.Forget();

        auto form = Start();
        // One message names both: a second box inside the first's loop
        // would take no click.
        const Lines shown = desktop.Shown();
        ASSERT_EQ(shown.size(), 1u);
        const Lines named = SplitLines(shown[0]);
        ASSERT_EQ(named.size(), 2u) << shown[0];
        EXPECT_EQ(named[0].rfind("message: Cannot read the CDDB server list " + cddb + ": ", 0), 0u) << named[0];
        EXPECT_EQ(named[1].rfind("Cannot read the settings file " + ini + ": ", 0), 0u) << named[1];
        EXPECT_EQ(form->cddbPage->cddbServerList->count(), 0);
        EXPECT_EQ(form->settingsPage->paranoiaModeBox->currentText(), "0") << "nothing restored";
        EXPECT_TRUE(form->pageTabs->isEnabled());

        // Sticky as ever, yet what could not be read is not written over.
        EXPECT_TRUE(form->settingsPage->stickySettingsBox->isChecked());
        form->cddbPage->cddbServerEdit->setText("new.example:888");
        form->cddbPage->addServerButton->click();
        desktop.Forget();
        form.reset();
        EXPECT_TRUE(desktop.Shown().empty());
        EXPECT_TRUE(Kind(ini) == iniBefore);
        EXPECT_TRUE(Kind(cddb) == cddbBefore);
    }
}

TEST_F(StickyWindowTest, AFileThatCannotBeReplacedIsNamedKeptAsItWasAndTheWindowCloses)
{
    // The nth sync fails as on a full disk: first cddb.txt, then Quillmoor.ini.
    struct FullAtSync : FileCalls {
        int failing = 0, syncs = 0;
        int Sync(int fd) override { return ++syncs == failing ? ENOSPC : FileCalls::Sync(fd); }
    };
    struct Case {
        int failingSync;
        const char* named;
        bool serversWritten;
    };
    for (const Case& c : {Case{1, "cddb.txt", false}, Case{2, "Quillmoor.ini", true}}) {
        SCOPED_TRACE(c.named);
        const std::string ini = "[General]\r\nSimulate=1\r\n", cddb = "old.example:888\r\n";
        Write("Quillmoor.ini", ini);
        Write("cddb.txt", cddb);
        auto form = Start();
        form->settingsPage->simulateBox->setChecked(false);
        form->cddbPage->cddbServerEdit->setText("new.example:888");
        form->cddbPage->addServerButton->click();
        desktop.Forget();
        FullAtSync disk;
        disk.failing = c.failingSync;
        SetFileCallsForTesting(&disk);
        form.reset();
        SetFileCallsForTesting(nullptr);
        EXPECT_EQ(desktop.Shown(), Lines{"message: Cannot write " + dir.File(c.named) + ": No space left on device"});
        EXPECT_EQ(Read("Quillmoor.ini"), ini);
        EXPECT_EQ(Read("cddb.txt") != cddb, c.serversWritten);
        EXPECT_EQ(QDir(QString::fromStdString(dir.Path())).entryList(QDir::Files).filter("cddb.txt").size(), 1)
            << "no new file left beside it";
    }
}

} // namespace
} // namespace qm
