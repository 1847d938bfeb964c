// What follows a write in the real window, with the scripted cdrdao, a
// stand-in eject and the real verifier: the disc "burned" by the scripted
// cdrdao is an image in the scratch folder, which the verifier reads in
// place of the writer's device.
#include "support/AudioFixture.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/WindowHarness.h"
#include "ui/ConsolePane.h"
#include "ui/DriveComboBox.h"
#include "ui/FollowUpQueue.h"
#include "ui/ProgressWatch.h"
#include "ui/PromptStrip.h"
#include "ui/pages/CopyPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/WritePage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace qm {
namespace {

using namespace test;
namespace fs = std::filesystem;

const char kReaderLine[] = "/dev/sr0 : ACME    , Reader 48x     , 1.00";

// cdrdao's write and copy "burn" the disc: the TOC written (or a spoiled
// one, where the test asks) becomes burned.toc, the writer's disc. Every
// run is counted.
const char kBurn[] = R"(echo "$sub" >> "$here/writes.txt"
[ -f "$here/write-fails" ] && { echo "ERROR: Write data failed." >&2; exit 1; }
if [ -f "$here/spoil" ]; then cp "$here/spoiled.toc" "$here/burned.toc"; else cp "$image" "$here/burned.toc"; fi
echo "Writing finished successfully." >&2
)";

// eject records its words; it cannot close a tray where the test says so.
const char kEject[] = R"(here=$(dirname "$0")
echo "$*" >> "$here/eject.txt"
[ "$1" = -t ] && [ -f "$here/cannot-close" ] && { echo "eject: CD-ROM tray close command failed" >&2; exit 1; }
exit 0
)";

class AfterWriteWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedCdrdao cdrdao(dir, {kReaderLine, ScriptedCdrdao::kBurner});
        cdrdao.Scene("write", "for a in \"$@\"; do image=$a; done\n" + std::string(kBurn));
        cdrdao.Scene("copy", "image=\"$here/source.toc\"\n" + std::string(kBurn));
        dir.WriteScript("eject", kEject);
        // The real verifier, reading the burned image where it is told the
        // writer's device and the source image for the reader's.
        dir.WriteScript("quillmoor-verify", R"(here=$(dirname "$0")
for a in "$@"; do printf '%s\n' "$a"; done > "$here/argv-verify.txt"
[ -f "$here/verify-hangs" ] && exec sleep 30
set -- $(for a in "$@"; do case "$a" in /dev/sr1) echo "$here/burned.toc";; /dev/sr0) echo "$here/source.toc";; *) echo "$a";; esac; done)
exec ")" QUILLMOOR_VERIFY R"(" "$@"
)");
        toc = WriteNoiseToc("disc.toc", "disc.wav", 0);
        WriteNoiseToc("source.toc", "disc.wav", 0);
        WriteNoiseToc("spoiled.toc", "spoiled.wav", 1);
        std::ofstream(dir.File("cddb.txt"));
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
        form->settingsPage->readerDriveBox->setCurrentIndex(0); // /dev/sr0
        form->settingsPage->writerDriveBox->setCurrentIndex(1); // /dev/sr1
        form->writePage->writeTocEdit->setText(QString::fromStdString(toc));
        desktop.Forget();
    }

    // Two tracks of noise; the spoiled copy has flipped samples in track 2.
    std::string WriteNoiseToc(const std::string& tocName, const std::string& wavName, int spoiled)
    {
        const uint32_t bytes = 2 * 4 * 75 * 2352;
        std::vector<char> audio(bytes);
        std::mt19937 random(11);
        for (char& b : audio)
            b = static_cast<char>(random());
        for (uint32_t i = bytes / 2 + 100000; spoiled && i < bytes / 2 + 104704; ++i)
            audio[i] = static_cast<char>(~audio[i]);
        std::ofstream wav(dir.File(wavName), std::ios::binary);
        WriteCdWavHeader(wav, bytes);
        wav.write(audio.data(), bytes);
        std::ofstream(dir.File(tocName)) << "CD_DA\n\nTRACK AUDIO\nFILE \"" << wavName
                                         << "\" 0 00:04:00\n\nTRACK AUDIO\nFILE \"" << wavName
                                         << "\" 00:04:00 00:04:00\n";
        return dir.File(tocName);
    }

    // The chain is over and nothing of it runs.
    bool ChainOver() { return !form->FollowUps().Running() && Completed(*form); }
    bool WaitChainOver() { return QTest::qWaitFor([&] { return ChainOver(); }, 60000); }
    bool WaitAsked() { return QTest::qWaitFor([&] { return form->FollowUps().Asking(); }, 60000); }
    std::string Question() { return form->Prompt->Question()->text().toStdString(); }
    void Click(const char* button) { form->Prompt->findChild<QPushButton*>(button)->click(); }
    Lines FileLines(const std::string& name) { return SplitLines(ReadFile(dir.File(name))); }
    std::string Result() { return form->Progress->Progress().result; }

    ScratchDir dir;
    RecordingDesktop desktop;
    std::unique_ptr<MainWindow> form;
    std::string toc;
};

// The Write tab's box: once cdrdao has written, the tray is closed and the
// disc in the writer is read back against the TOC; the report goes to the
// pane and its summary is the result, a spoiled burn named by its track.
TEST_F(AfterWriteWindowTest, TheWriteTabVerifiesTheDiscInTheWriter)
{
    form->writePage->verifyBox->setChecked(true);
    form->writePage->writeButton->click();
    EXPECT_FALSE(form->pageTabs->isEnabled());
    ASSERT_TRUE(WaitChainOver());
    EXPECT_EQ(FileLines("eject.txt"), (Lines{"-t /dev/sr1"}));
    EXPECT_EQ(FileLines("argv-verify.txt"), (Lines{"--wait-for-disc", "60", "/dev/sr1", toc}));
    EXPECT_EQ(Result(), "Verified");
    EXPECT_TRUE(PaneHas(*form, "Writing finished successfully.")) << "the write's lines stay";
    EXPECT_TRUE(PaneHas(*form, "Quillmoor: Verifying the written disc..."));
    EXPECT_TRUE(PaneHas(*form, "Track 2: identical"));
    EXPECT_TRUE(form->pageTabs->isEnabled());

    std::ofstream(dir.File("spoil"));
    form->writePage->writeButton->click();
    ASSERT_TRUE(WaitChainOver());
    EXPECT_EQ(Result(), "Verify failed: track 2");
    EXPECT_TRUE(PaneHas(*form, "Track 1: identical"));
    EXPECT_TRUE(PaneHas(*form, "Track 2: 1,176 samples differ"));

    // Escape stops the verify at once: nothing is written, nothing asked.
    fs::remove(dir.File("argv-verify.txt"));
    std::ofstream(dir.File("verify-hangs"));
    form->writePage->writeButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir.File("argv-verify.txt")) && form->Jobs.Active(); }, 60000));
    Key(*form, Qt::Key_Escape);
    ASSERT_TRUE(WaitChainOver());
    EXPECT_EQ(Result(), "Stopped");
    EXPECT_TRUE(desktop.Shown().empty()) << ::testing::PrintToString(desktop.Shown());
}

// A failed write, a simulation and the box left empty run no verify; a
// failed write is unlocked as before.
TEST_F(AfterWriteWindowTest, NoVerifyWithoutAWrittenDisc)
{
    form->writePage->verifyBox->setChecked(true);
    std::ofstream(dir.File("write-fails"));
    form->writePage->writeButton->click();
    ASSERT_TRUE(WaitChainOver());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir.File("argv-unlock.txt")) && form->Jobs.Idle(); }, 20000));
    EXPECT_FALSE(fs::exists(dir.File("argv-verify.txt")));
    EXPECT_FALSE(fs::exists(dir.File("eject.txt")));
    fs::remove(dir.File("write-fails"));

    form->settingsPage->simulateBox->setChecked(true);
    form->writePage->writeButton->click();
    ASSERT_TRUE(WaitChainOver());
    EXPECT_TRUE(PaneHas(*form, "Not verified: a simulation writes nothing."));
    form->settingsPage->simulateBox->setChecked(false);

    form->writePage->verifyBox->setChecked(false);
    form->writePage->writeButton->click();
    ASSERT_TRUE(WaitChainOver());
    EXPECT_EQ(FileLines("writes.txt").size(), 3u);
    EXPECT_FALSE(fs::exists(dir.File("argv-verify.txt")));
    EXPECT_EQ(Result(), "Done");
}

// cdrdao ejected the disc and the drive cannot close its tray: the strip
// asks for the disc, Continue verifies it; Escape at the question stops
// without a question of its own and reads nothing.
TEST_F(AfterWriteWindowTest, ATrayThatCannotCloseAsksForTheDisc)
{
    form->writePage->verifyBox->setChecked(true);
    form->settingsPage->ejectBox->setChecked(true);
    std::ofstream(dir.File("cannot-close"));
    form->writePage->writeButton->click();
    ASSERT_TRUE(WaitAsked());
    EXPECT_EQ(Question(), "Put the written disc back into the writer and press Continue to verify it.");
    EXPECT_TRUE(form->Prompt->isVisible());
    // A tray that stays open is no failure: the corner says no "Failed".
    EXPECT_EQ(form->Progress->Progress().result.find("Failed"), std::string::npos)
        << form->Progress->Progress().result;
    EXPECT_FALSE(PaneHas(*form, "Failed: eject ended with exit status 1."));
    // Read out as the program's question: no tool runs to send Enter to.
    EXPECT_EQ(form->Prompt->accessibleName(), "Quillmoor asks");
    EXPECT_EQ(form->Prompt->findChild<QPushButton*>("PromptContinue")->accessibleDescription(), "Go on, as Enter does");
    EXPECT_EQ(form->Prompt->findChild<QPushButton*>("PromptStop")->accessibleDescription(), "Stop here, as Escape does");
    EXPECT_FALSE(form->pageTabs->isEnabled()) << "nothing else starts meanwhile";
    EXPECT_FALSE(fs::exists(dir.File("argv-verify.txt")));
    Click("PromptContinue");
    EXPECT_FALSE(form->Prompt->isVisible());
    EXPECT_EQ(form->consolePane->ReservedTop(), 0) << "the pane takes the strip's room back";
    ASSERT_TRUE(WaitChainOver());
    EXPECT_EQ(Result(), "Verified");

    fs::remove(dir.File("argv-verify.txt"));
    form->writePage->writeButton->click();
    ASSERT_TRUE(WaitAsked());
    Key(*form, Qt::Key_Escape);
    EXPECT_TRUE(ChainOver());
    EXPECT_FALSE(form->Prompt->isVisible());
    EXPECT_EQ(form->consolePane->ReservedTop(), 0);
    EXPECT_TRUE(PaneHas(*form, "Not verified: stopped."));
    EXPECT_FALSE(fs::exists(dir.File("argv-verify.txt")));
    EXPECT_TRUE(form->pageTabs->isEnabled());
    EXPECT_TRUE(desktop.Shown().empty()) << ::testing::PrintToString(desktop.Shown());
}

// The Copy tab's box compares the copy with its source disc in the reader;
// a copy in one drive says why it cannot be verified.
TEST_F(AfterWriteWindowTest, TheCopyTabComparesTheCopyWithItsSource)
{
    form->copyPage->verifyBox->setChecked(true);
    form->copyPage->onTheFlyBox->setChecked(true);
    form->copyPage->copyButton->click();
    ASSERT_TRUE(WaitChainOver());
    EXPECT_EQ(FileLines("argv-verify.txt"), (Lines{"--wait-for-disc", "60", "/dev/sr1", "/dev/sr0"}));
    EXPECT_EQ(Result(), "Verified");

    fs::remove(dir.File("argv-verify.txt"));
    form->settingsPage->readerDriveBox->setCurrentIndex(1);
    form->copyPage->onTheFlyBox->setChecked(false);
    form->copyPage->copyButton->click();
    ASSERT_TRUE(WaitChainOver());
    EXPECT_TRUE(PaneHas(*form, "Not verified: a copy made in one drive"))
        << ::testing::PrintToString(Pane(*form)) << ::testing::PrintToString(desktop.Shown());
    EXPECT_FALSE(fs::exists(dir.File("argv-verify.txt")));
}

// Two copies: each verified; the written disc is ejected and the strip asks
// for the next blank one; Stop there ends before the next write.
TEST_F(AfterWriteWindowTest, EachCopyAsksForTheNextBlankDisc)
{
    PlanExtras two;
    two.copies = 2;
    two.verify = true;
    ASSERT_TRUE(form->WriteImage(toc, two));
    ASSERT_TRUE(WaitAsked());
    EXPECT_EQ(Question(), "Insert a blank disc for copy 2 of 2 and press Continue.");
    EXPECT_EQ(FileLines("writes.txt").size(), 1u);
    EXPECT_EQ(FileLines("eject.txt"), (Lines{"-t /dev/sr1", "/dev/sr1"})) << "closed to verify, opened for the blank";
    EXPECT_EQ(Result(), "Done") << "the eject's";
    EXPECT_TRUE(PaneHas(*form, "Track 2: identical"));
    Key(*form, Qt::Key_Return); // as Continue
    ASSERT_TRUE(WaitChainOver());
    EXPECT_EQ(FileLines("writes.txt").size(), 2u);
    EXPECT_EQ(FileLines("eject.txt"), (Lines{"-t /dev/sr1", "/dev/sr1", "-t /dev/sr1"}));
    EXPECT_EQ(Result(), "Verified");

    fs::remove(dir.File("writes.txt"));
    ASSERT_TRUE(form->WriteImage(toc, two));
    ASSERT_TRUE(WaitAsked());
    Click("PromptStop");
    EXPECT_TRUE(ChainOver());
    EXPECT_TRUE(PaneHas(*form, "Stopped before copy 2 of 2."));
    EXPECT_EQ(FileLines("writes.txt").size(), 1u);
}

} // namespace
} // namespace qm
