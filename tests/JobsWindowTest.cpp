// "Go!" on the Read, Write and Copy pages with a scripted cdrdao beside the
// executable: the tool receives exactly the words that the pages build.
#include "ui/pages/CddbPage.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/ReadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TocToolsPage.h"
#include "ui/pages/ToolsPage.h"
#include "ui/ProgressWatch.h"
#include "ui/pages/WritePage.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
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

#include <fstream>
#include <QFile>

namespace qm {
namespace {

using namespace test;

// A write session for "write" when the test asks for one.
const char kWriteSession[] = R"(
if [ -n "$QM_SESSION" ]; then
  echo "Cdrdao version 1.2.4 - (C) its authors" >&2
  echo "Please insert a recordable medium and hit enter." >&2
  read answer
  echo "Writing track 01 (mode AUDIO/AUDIO )..." >&2
  printf 'Wrote 1 of 3 MB (Buffers 100%%  98%%).\rWrote 2 of 3 MB (Buffers 100%%  97%%).\r' >&2
  printf 'Wrote 3 of 3 MB (Buffers 100%%  99%%).\r' >&2
  printf '00:01:00\r00:02:00\r00:03:00\r' >&2
  echo "Wrote 3 MB." >&2
  echo "Writing finished successfully." >&2
fi
)";

class JobsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedCdrdao cdrdao(dir);
        cdrdao.SetBanner("Cdrdao version 1.2.4 - (C) its authors");
        cdrdao.Scene("write", kWriteSession);
        // An empty server list, not the first start's.
        std::ofstream(dir.File("cddb.txt"));
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
        form->settingsPage->readerDriveBox->setCurrentIndex(0); // 0,1,0
        form->settingsPage->writerDriveBox->setCurrentIndex(1); // /dev/sr1
        desktop.Forget();
    }
    void TearDown() override { unsetenv("QM_SESSION"); }

    Lines Argv(const std::string& subcommand) { return SplitLines(ReadFile(dir.File("argv-" + subcommand + ".txt"))); }

    ScratchDir dir;
    RecordingDesktop desktop;
    std::unique_ptr<MainWindow> form;
};

TEST_F(JobsWindowTest, GoOnEachPageHandsTheToolItsWords)
{
    const std::string toc = dir.File("my disc.toc");
    const std::string bin = dir.File("my disc.bin");
    form->readPage->readTocEdit->setText(QString::fromStdString(toc));
    form->readPage->readBinEdit->setText(QString::fromStdString(bin));
    form->settingsPage->readerOptionsBox->SetChecked(1, true);
    form->settingsPage->readerOptionsBox->SetChecked(3, true);
    form->readPage->readButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Argv("read-cd"), (Lines{"read-cd", "--device", "0,1,0", "--paranoia-mode", "0", "--driver",
                                      "generic-mmc:0x00000009", "--datafile", bin, toc}));
    EXPECT_EQ(Pane(*form).front(), "Quillmoor: Reading a cd into an image...");

    form->writePage->writeFromReadButton->click();
    form->settingsPage->simulateBox->setChecked(true);
    form->settingsPage->speedBox->setCurrentText("8x");
    form->writePage->writeButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Argv("write"), (Lines{"write", "--simulate", "--device", "/dev/sr1", "--driver", "generic-mmc",
                                    "--buffers", "64", "--speed", "8", toc}));

    form->copyPage->keepImageBox->click();
    form->copyPage->copyBinEdit->setText(QString::fromStdString(bin));
    form->cddbPage->cddbServerList->addItem("unused");
    form->copyPage->copyButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Argv("copy"), (Lines{"copy", "--simulate", "--device", "/dev/sr1", "--driver", "generic-mmc",
                                   "--source-device", "0,1,0", "--source-driver", "generic-mmc:0x00000009",
                                   "--paranoia-mode", "0", "--buffers", "64", "--speed", "8", "--keepimage",
                                   "--datafile", bin, ""}));
    EXPECT_TRUE(desktop.Shown().empty());
}

TEST_F(JobsWindowTest, FailingChecksShowTheirMessageAndStartNothing)
{
    form->settingsPage->readerDriveBox->setCurrentIndex(-1);
    form->readPage->readBinEdit->setText("C:\\cd\\disc.bin");
    form->readPage->readButton->click();
    EXPECT_EQ(form->readPage->readBinEdit->text(), "C:/cd/disc.bin") << "normalised before the checks";
    form->settingsPage->readerDriveBox->setCurrentIndex(0);
    form->readPage->readTocEdit->setText("C:/cd/disc.toc");
    form->readPage->readBinEdit->setText("C:/cd/disc.toc");
    form->readPage->readButton->click();

    form->copyPage->copyBinEdit->setText("C:\\keep\\me.bin");
    form->copyPage->keepImageBox->click();
    form->copyPage->copyBinEdit->clear();
    form->copyPage->copyButton->click();
    form->copyPage->keepImageBox->click();
    form->copyPage->copyBinEdit->setText("C:\\keep\\me.bin");
    form->settingsPage->writerDriveBox->setCurrentIndex(-1);
    form->copyPage->copyButton->click();
    EXPECT_EQ(form->copyPage->copyBinEdit->text(), "C:\\keep\\me.bin") << "not normalised when a check fails";

    form->writePage->writeButton->click();
    EXPECT_EQ(desktop.Shown(),
              (Lines{"message: Reader is not specified under Settings!",
                     "message: Toc and Bin filenames cannot be the same!",
                     "message: Please select a BIN file first", "message: Writer is not specified under Settings!",
                     "message: Writer is not specified under Settings!"}));
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_TRUE(form->JobCommandLine.empty());
}

TEST_F(JobsWindowTest, TypedValuesReachTheToolAsOneWordEach)
{
    // A number field with words in it starts nothing.
    form->writePage->writeTocEdit->setText(QString::fromStdString(dir.File("My Disc.toc")));
    form->settingsPage->buffersEdit->clear();
    QTest::keyClicks(form->settingsPage->buffersEdit, "64 --speed 1");
    form->writePage->writeButton->click();
    form->settingsPage->buffersEdit->clear();
    form->writePage->writeButton->click();
    form->settingsPage->buffersEdit->setText("64");
    form->cddbPage->cddbServerEdit->setText("192.0.2.10:888");
    form->cddbPage->addServerButton->click();
    form->cddbPage->cddbTimeoutEdit->clear();
    QTest::keyClicks(form->cddbPage->cddbTimeoutEdit, "3\"0");
    form->writePage->addCddbButton->click();
    EXPECT_EQ(desktop.Shown(), (Lines{"message: \"Buffers\" takes a whole number from 10 to 9999. Please correct it.",
                                      "message: \"Buffers\" takes a whole number from 10 to 9999. Please correct it.",
                                      "message: \"CDDB timeout\" takes a whole number from 1 to 999. Please correct it."}));
    EXPECT_TRUE(form->JobCommandLine.empty());
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_TRUE(Argv("write").empty());
    EXPECT_TRUE(Argv("read-cddb").empty());

    // A server entry with blanks and a TOC named like an option stay words.
    form->cddbPage->cddbTimeoutEdit->setText("10");
    form->cddbPage->cddbServerEdit->setText("192.0.2.10:888 --device /dev/sr9 --eject");
    form->cddbPage->addServerButton->click();
    form->writePage->writeTocEdit->setText("--eject \"x\".toc");
    form->writePage->addCddbButton->click();
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Argv("read-cddb"), (Lines{"read-cddb", "--cddb-servers",
                                        "192.0.2.10:888,192.0.2.10:888 --device /dev/sr9 --eject", "--cddb-timeout",
                                        "10", "./--eject \"x\".toc"}));
    EXPECT_EQ(form->JobCommandLine.Text(), "cdrdao read-cddb --cddb-servers 192.0.2.10:888,192.0.2.10:888 --device "
                                           "/dev/sr9 --eject --cddb-timeout 10 \"./--eject \"x\".toc\"");
}

TEST_F(JobsWindowTest, DriverOptionRulesFollowTheChecks)
{
    CheckComboBox* reader = form->settingsPage->readerOptionsBox;
    reader->SetChecked(2, true);
    form->settingsPage->ReaderOptionsChanged(); // what a user's pick raises
    EXPECT_TRUE(reader->Checked(1));
    EXPECT_EQ(form->settingsPage->ReaderDriverOptions(), "0x00000003");
    reader->SetChecked(7, true);
    reader->SetChecked(8, true);
    form->settingsPage->ReaderOptionsChanged();
    EXPECT_TRUE(reader->Checked(7));
    EXPECT_FALSE(reader->Checked(8));

    form->settingsPage->writerRawBox->setChecked(true);
    form->settingsPage->writerOptionsBox->SetChecked(0, true);
    EXPECT_FALSE(form->settingsPage->writerRawBox->isChecked());
    form->settingsPage->writerRawBox->setChecked(true);
    form->settingsPage->writerOptionsBox->SetChecked(1, false); // any set, even unchanged
    EXPECT_FALSE(form->settingsPage->writerRawBox->isChecked());
    EXPECT_EQ(form->settingsPage->WriterDriverOptions(), "0x00000010");
}

TEST_F(JobsWindowTest, RealisticWriteSessionFoldsAndWaitsForEnter)
{
    setenv("QM_SESSION", "1", 1);
    form->writePage->writeTocEdit->setText(QString::fromStdString(dir.File("disc.toc")));
    form->writePage->writeButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "hit enter"); }, 20000));
    EXPECT_FALSE(PaneHas(*form, "Writing track"));
    Key(*form, Qt::Key_Return);
    ASSERT_TRUE(WaitCompleted(*form));
    // "(Buffers" is not the " (Buffer " marker: those lines are long lines
    // and each is added; the short time lines fold into one.
    EXPECT_EQ(Pane(*form), (Lines{"Quillmoor: Writing a cd from an image...", "\r",
                                  "Cdrdao version 1.2.4 - (C) its authors",
                                  "Please insert a recordable medium and hit enter.",
                                  "Writing track 01 (mode AUDIO/AUDIO )...", "Wrote 1 of 3 MB (Buffers 100%  98%).",
                                  "Wrote 2 of 3 MB (Buffers 100%  97%).", "Wrote 3 of 3 MB (Buffers 100%  99%).",
                                  "00:03:00", "Wrote 3 MB.", "Writing finished successfully.", "\r",
                                  "Task completed"}));
}

TEST_F(JobsWindowTest, ServerListEditing)
{
    auto entries = [&] { return form->cddbPage->ServerEntries(); };
    form->cddbPage->cddbServerEdit->setText("192.0.2.10:888");
    form->cddbPage->addServerButton->click();
    form->cddbPage->addServerButton->click(); // repeated entries are kept
    form->cddbPage->cddbServerEdit->clear();
    form->cddbPage->addServerButton->click(); // so are empty ones
    EXPECT_EQ(entries(), (Lines{"192.0.2.10:888", "192.0.2.10:888", ""}));
    EXPECT_EQ(form->CddbOptions().Text(), "--with-cddb --cddb-servers 192.0.2.10:888,192.0.2.10:888, --cddb-timeout 10");

    form->cddbPage->removeServerButton->click(); // nothing selected: nothing happens
    EXPECT_EQ(entries().size(), 3u);
    form->cddbPage->cddbServerList->setCurrentRow(0);
    EXPECT_EQ(form->cddbPage->cddbServerEdit->text(), "") << "only the user's click copies";
    form->cddbPage->removeServerButton->click();
    form->cddbPage->removeServerButton->click(); // the second press finds nothing selected
    EXPECT_EQ(entries(), (Lines{"192.0.2.10:888", ""}));

    // A pasted line break would split the entry in two in cddb.txt.
    for (const char* brk : {"\n", "\r", "\r\n"}) {
        desktop.Forget();
        form->cddbPage->cddbServerEdit->setText(QString("a.example:888") + brk + "b.example:888");
        form->cddbPage->addServerButton->click();
        EXPECT_EQ(desktop.Shown(), Lines{"message: The server entry contains a line break. Please type it on one line."});
    }
    EXPECT_EQ(entries(), (Lines{"192.0.2.10:888", ""}));
}

// Select, Remove, edit, Add: the field keeps the removed entry, also when
// the removal leaves the next entry selected.
TEST_F(JobsWindowTest, ClickingAServerEntryCopiesIt)
{
    form->pageTabs->setCurrentWidget(form->cddbPage);
    for (const char* entry : {"a.example:888", "b.example:888"}) {
        form->cddbPage->cddbServerEdit->setText(entry);
        form->cddbPage->addServerButton->click();
    }
    auto click = [&](int row) {
        QListWidget* list = form->cddbPage->cddbServerList;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    click(0);
    EXPECT_EQ(form->cddbPage->cddbServerEdit->text(), "a.example:888");
    form->cddbPage->cddbServerEdit->setText("typed");
    click(0);
    EXPECT_EQ(form->cddbPage->cddbServerEdit->text(), "a.example:888") << "a click on the selected entry copies it too";
    form->cddbPage->removeServerButton->click();
    EXPECT_EQ(form->cddbPage->cddbServerEdit->text(), "a.example:888");
    form->cddbPage->cddbServerEdit->setText("a.example:8880");
    form->cddbPage->addServerButton->click();
    EXPECT_EQ(form->cddbPage->ServerEntries(), (Lines{"b.example:888", "a.example:8880"}));
}

TEST_F(JobsWindowTest, AddCddbWithoutServersDoesNotStart)
{
    form->writePage->addCddbButton->click();
    EXPECT_EQ(desktop.Shown(), Lines{"message: Please select a TOC file first"});
    desktop.Forget();
    form->writePage->writeTocEdit->setText("C:\\cd\\image.toc");
    form->cddbPage->cddbTimeoutEdit->setText("30");
    form->writePage->addCddbButton->click();
    EXPECT_EQ(desktop.Shown(), Lines{"message: CDDB server list is empty"});
    EXPECT_TRUE(form->JobCommandLine.empty());
    EXPECT_TRUE(Argv("read-cddb").empty());
}

TEST_F(JobsWindowTest, FolderAndTocPickersShareTheirDialogs)
{
    desktop.AnswerNextDialog("C:\\cddb");
    form->cddbPage->cddbFolderButton->click();
    EXPECT_EQ(form->cddbPage->cddbFolderEdit->text(), "C:/cddb");
    form->tocToolsPage->mp3FolderEdit->setText("D:\\typed");
    desktop.AnswerNextDialog(std::nullopt);
    form->tocToolsPage->mp3FolderButton->click();
    EXPECT_EQ(form->tocToolsPage->mp3FolderEdit->text(), "D:/typed") << "backslashes go also on cancel";

    desktop.AnswerNextDialog("C:\\cd\\image.toc");
    form->tocToolsPage->tocToolsPickButton->click();
    EXPECT_EQ(form->tocToolsPage->tocToolsEdit->text(), "C:/cd/image.toc");
    desktop.AnswerNextDialog(std::nullopt);
    form->tocToolsPage->cueFilePickButton->click();
    EXPECT_EQ(form->tocToolsPage->cueFileEdit->text(), "");
    form->readPage->readTocEdit->clear();
    form->tocToolsPage->tocFromReadButton->click();
    EXPECT_EQ(form->tocToolsPage->tocToolsEdit->text(), "") << "Get From Read copies an empty name too";
    EXPECT_EQ(desktop.Shown(), (Lines{"folder dialog: []", "folder dialog: [C:\\cddb]",
                                      "save dialog: Select CUE Sheet [] filter 1",
                                      "save dialog: Select CUE Sheet [C:\\cd\\image.toc] filter 1"}));
}


// A stand-in verifier: its words, its track lines on stderr, then the report
// the scratch folder asks for.
const char kVerifier[] = R"sh(here=$(dirname "$0")
for a in "$@"; do printf '%s\n' "$a"; done > "$here/argv-verify.txt"
echo "Verifying track 1 of 2" >&2
[ -f "$here/verify-hangs" ] && exec sleep 30
echo "Verifying track 2 of 2" >&2
if [ -f "$here/verify-differs" ]; then
  echo "Track 1: identical (read offset +6 samples)"
  echo "Track 2: 1,176 samples differ, from 0:01.40"
  echo "Verify failed: track 2"
  exit 1
fi
if [ -f "$here/verify-unreadable" ]; then
  echo "Verify failed: cannot read /dev/sr1"
  exit 2
fi
echo "Track 1: identical (read offset +6 samples)"
echo "Track 2: identical (read offset +6 samples)"
echo "Verified"
)sh";

// Compare on the Tools tab: the chosen image and the reader's device file
// reach the verifier as one word each, its report goes to the pane and its
// summary to the corner; Escape stops it without a question.
TEST_F(JobsWindowTest, CompareRunsTheVerifierAndEndsWithItsSummary)
{
    dir.WriteScript("quillmoor-verify", kVerifier);
    form->settingsPage->readerDriveBox->setCurrentIndex(1); // /dev/sr1
    const std::string toc = dir.File("my disc.toc");
    std::ofstream(toc) << "CD_DA\n";
    auto compare = [&](const char* marker) {
        for (const char* m : {"verify-differs", "verify-unreadable", "verify-hangs"})
            QFile::remove(QString::fromStdString(dir.File(m)));
        if (marker)
            std::ofstream(dir.File(marker));
        desktop.AnswerNextDialog(toc);
        form->toolsPage->compareButton->click();
    };

    compare(nullptr);
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(Argv("verify"), (Lines{"/dev/sr1", toc}));
    EXPECT_EQ(Pane(*form).front(), "Quillmoor: Verifying a disc...");
    EXPECT_TRUE(PaneHas(*form, "Track 2: identical (read offset +6 samples)"));
    EXPECT_EQ(form->Progress->Progress().result, "Verified");
    EXPECT_EQ(form->Progress->Progress().tracks, 2);

    const struct {
        const char* marker;
        std::string result;
    } failures[] = {{"verify-differs", "Verify failed: track 2"}, {"verify-unreadable", "Verify failed: cannot read /dev/sr1"}};
    for (const auto& f : failures) {
        compare(f.marker);
        ASSERT_TRUE(WaitCompleted(*form));
        EXPECT_EQ(form->Progress->Progress().result, f.result) << f.marker;
        EXPECT_NE(form->Progress->Progress().result, "Verified");
    }

    compare("verify-hangs");
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneHas(*form, "Verifying track 1 of 2"); }, 20000));
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(WaitCompleted(*form));
    EXPECT_EQ(form->Progress->Progress().result, "Stopped");
    for (const std::string& shown : desktop.Shown())
        EXPECT_EQ(shown.rfind("question:", 0), std::string::npos) << "nothing is written: no question";

    // No image chosen: nothing starts.
    desktop.AnswerNextDialog(std::nullopt);
    form->toolsPage->compareButton->click();
    EXPECT_TRUE(Completed(*form));

    // No reader: said before any file is picked.
    form->settingsPage->readerDriveBox->setCurrentIndex(-1);
    desktop.Forget();
    form->toolsPage->compareButton->click();
    EXPECT_EQ(desktop.Shown(), Lines{"message: Reader is not specified under Settings!"});
    EXPECT_TRUE(Completed(*form));
}

} // namespace
} // namespace qm
