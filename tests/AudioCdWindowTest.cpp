// The Audio CD page of the real window: music files made here come in
// through the dialog, a drop and the command line, are checked and ordered,
// composed on a worker thread and written by the Write tab's job with a
// scripted cdrdao that records its words.
#include "audio/AudioCore.h"
#include "platform/Module.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/WritePage.h"
#include "support/AudioCdPageFixture.h"
#include "ui/ProgressWatch.h"
#include "support/AudioFixture.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/ToneFiles.h"
#include "support/WindowHarness.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/CommandLineOptions.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/dialogs/WriteCdDialog.h"
#include "ui/FollowUpQueue.h"
#include "ui/ProgressWatch.h"
#include "ui/PromptStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace qm {
namespace {

using namespace test;
namespace fs = std::filesystem;

class AudioCdWindowTest : public AudioCdPageFixture {};

TEST_F(AudioCdWindowTest, ThePageComesAfterTheDesignedEightAndIsBuiltWhenShown)
{
    EXPECT_EQ(form->pageTabs->indexOf(page), 8);
    EXPECT_EQ(form->pageTabs->tabText(8), "A&udio CD");
    EXPECT_EQ(page->trackTable, nullptr) << "no controls before the page is first shown";
    ShowPage();
    EXPECT_EQ(page->trackTable->columnCount(), AudioCdPage::Columns);
    EXPECT_TRUE(page->stopButton->isVisible() && !page->stopButton->isEnabled());
}

// The decoders are a module of their own, opened when the page is first
// used: a window started without it works until then, and then says so.
TEST_F(AudioCdWindowTest, TheDecodersAreOpenedOnFirstUseAndTheirAbsenceIsSaidPlainly)
{
    struct Restore {
        ~Restore()
        {
            SetModuleDirForTesting(QUILLMOOR_MODULE_DIR);
            ForgetAudioCoreForTesting();
        }
    } restore;
    const std::string module = std::string(kAudioCoreModule) + kModuleSuffix;
    auto startWindow = [&] {
        form.reset();
        ForgetAudioCoreForTesting();
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
        page = form->audioCdPage;
        desktop.Forget();
    };

    // The module comes only after the window has started: the start did not look for it.
    SetModuleDirForTesting(dir.Path());
    startWindow();
    fs::copy_file(std::string(QUILLMOOR_MODULE_DIR) + "/" + module, dir.File(module));
    ShowPage();
    page->AddPaths({Music("a.flac", 5, Kind::Flac)});
    ASSERT_TRUE(WaitTracks(1));
    EXPECT_EQ(Column(AudioCdPage::LengthColumn), (Lines{"0:05"}));
    EXPECT_EQ(Column(AudioCdPage::ChecksColumn), (Lines{""}));
    EXPECT_TRUE(desktop.Shown().empty()) << ::testing::PrintToString(desktop.Shown());

    // Without it the window starts as ever; the page says why it cannot read music.
    fs::remove(dir.File(module));
    startWindow();
    ShowPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.Shown().empty(); }, 20000));
    EXPECT_TRUE(ShownHas("message: Quillmoor's audio part cannot be loaded, so music files cannot be read or "
                         "composed. " + module + " was not found (looked in " + dir.Path() + ")"))
        << ::testing::PrintToString(desktop.Shown());
    EXPECT_EQ(page->statusLabel->text(), "The decoders cannot be loaded: music files cannot be read or composed.");
    page->AddPaths({Music("b.wav", 5)});
    ASSERT_TRUE(WaitTracks(1));
    EXPECT_NE(Column(AudioCdPage::ChecksColumn)[0].find("cannot be decoded"), std::string::npos);
    EXPECT_EQ(page->statusLabel->text(), "The decoders cannot be loaded: music files cannot be read or composed.");
    page->writeCdButton->click();
    EXPECT_TRUE(ShownHas("These tracks cannot be decoded: 1 (b)"));
    EXPECT_FALSE(page->Composing());
}

TEST_F(AudioCdWindowTest, FilesFromTheDialogGoInCdOrderAndMoveAndGo)
{
    ShowPage();
    const std::string a = Music("track10.wav", 5), b = Music("track2.flac", 5, Kind::Flac), c = Music("track1.wav", 6);
    desktop.AnswerNextOpenDialog({a, b, c});
    page->addFilesButton->click();
    ASSERT_TRUE(WaitTracks(3));
    EXPECT_TRUE(ShownHas("open dialog: Add Music Files"));
    EXPECT_EQ(Column(AudioCdPage::TitleColumn), (Lines{"track1", "track2", "track10"}));
    EXPECT_EQ(Column(AudioCdPage::NumberColumn), (Lines{"1", "2", "3"}));
    EXPECT_EQ(Column(AudioCdPage::LengthColumn), (Lines{"0:06", "0:05", "0:05"}));
    EXPECT_EQ(Column(AudioCdPage::GapColumn), (Lines{"2 s", "2 s", "2 s"}));

    page->trackTable->setFocus();
    page->trackTable->setCurrentCell(0, AudioCdPage::TitleColumn);
    QTest::keyClick(page->trackTable, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Column(AudioCdPage::TitleColumn), (Lines{"track2", "track1", "track10"}));
    EXPECT_EQ(page->trackTable->currentRow(), 1) << "the moved track stays in hand";
    QTest::keyClick(page->trackTable, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(page->trackTable, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Column(AudioCdPage::TitleColumn), (Lines{"track2", "track10", "track1"})) << "no further than the end";
    page->moveUpButton->click();
    EXPECT_EQ(Column(AudioCdPage::TitleColumn), (Lines{"track2", "track1", "track10"}));

    // A title edited in place goes into the plan.
    page->trackTable->item(0, AudioCdPage::TitleColumn)->setText(QStringLiteral("Intro"));
    EXPECT_EQ(page->Plan().tracks[0].title, "Intro");
    EXPECT_EQ(page->Plan().tracks[0].path, b);

    page->trackTable->selectRow(1);
    page->removeButton->click();
    EXPECT_EQ(Column(AudioCdPage::TitleColumn), (Lines{"Intro", "track10"}));
    desktop.AnswerNextOpenDialog({});
    page->addFilesButton->click();
    EXPECT_EQ(page->trackTable->rowCount(), 2) << "a cancelled dialog adds nothing";
}

TEST_F(AudioCdWindowTest, ChecksBesideEachTrackAndTheWholeAgainstTheDisc)
{
    ShowPage();
    const std::string lowMono = Music("low.flac", 5, Kind::Flac, 22050, 1);
    std::ofstream(dir.File("music/broken.mp3")) << "not audio at all";
    TagFile(lowMono, {"Caf\xc3\xa9 \xe2\x82\xac", "Ann", "Album", "", 1, 0});
    page->AddPaths({lowMono, Music("short.wav", 2), dir.File("music/broken.mp3")});
    ASSERT_TRUE(WaitTracks(3));
    const Lines checks = Column(AudioCdPage::ChecksColumn);
    EXPECT_NE(checks[0].find("resampled from 22050 Hz"), std::string::npos) << checks[0];
    EXPECT_NE(checks[0].find("mono"), std::string::npos) << checks[0];
    EXPECT_NE(checks[0].find("Title: characters that CD-Text cannot hold become '?': Caf\xc3\xa9 ?"),
              std::string::npos)
        << checks[0];
    // Tagged first, then by name.
    EXPECT_NE(checks[1].find("cannot be decoded"), std::string::npos) << checks[1];
    EXPECT_EQ(Column(AudioCdPage::LengthColumn)[1], "?");
    EXPECT_NE(checks[2].find("shorter than 4 seconds"), std::string::npos) << checks[2];

    // Write CD refuses while a track cannot be decoded or is too short.
    page->writeCdButton->click();
    EXPECT_TRUE(ShownHas("cannot be decoded: 2 (broken)"));
    EXPECT_FALSE(page->Composing());

    // A title edited into Latin-1 loses its check.
    page->trackTable->item(0, AudioCdPage::TitleColumn)->setText(QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(Column(AudioCdPage::ChecksColumn)[0].find("CD-Text"), std::string::npos);

    // The whole against 74 and 80 minutes.
    page->trackTable->selectAll();
    page->removeButton->click();
    ASSERT_EQ(page->trackTable->rowCount(), 0);
    EXPECT_EQ(page->discTimeBar->format(), "0:00 of 74 min");
    WriteLongWav(dir.File("music/long1.wav"), 40 * 60);
    WriteLongWav(dir.File("music/long2.wav"), 35 * 60);
    page->AddPaths({dir.File("music/long1.wav"), dir.File("music/long2.wav")});
    ASSERT_TRUE(WaitTracks(2));
    EXPECT_NE(page->discTimeBar->format().indexOf(QStringLiteral("over 74 min, needs an 80 min disc")), -1)
        << page->discTimeBar->format().toStdString();
    WriteLongWav(dir.File("music/long3.wav"), 6 * 60);
    page->AddPaths({dir.File("music/long3.wav")});
    ASSERT_TRUE(WaitTracks(3));
    EXPECT_NE(page->discTimeBar->format().indexOf(QStringLiteral("over 80 min, does not fit")), -1);
    EXPECT_EQ(page->discTimeBar->value(), page->discTimeBar->maximum());

    // Against the blank disc in the writer, whose room is said as the
    // dialog says it ("Blank CD-R, 79:59 free").
    page->trackTable->selectAll();
    page->removeButton->click();
    page->AddPaths({dir.File("music/long3.wav")});
    ASSERT_TRUE(WaitTracks(1));
    page->SetDiscCapacity(359999);
    EXPECT_EQ(page->discTimeBar->format(), "6:02 of the disc's 79:59");
}

TEST_F(AudioCdWindowTest, ADroppedFolderBringsItsMusicAndNamesWhatItSkips)
{
    ShowPage();
    Music("album/01 first.wav", 5);
    Music("album/cd2/02 second.flac", 5, Kind::Flac);
    std::ofstream(dir.File("music/album/cover.txt")) << "text";
    const std::string fifo = dir.File("music/album/pipe.wav");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.File("music/album")))});
    // As the desktop drags: over the table, then let go.
    QWindow* window = form->windowHandle();
    const QPoint at = page->trackTable->viewport()->mapTo(form.get(), QPoint(10, 10));
    EXPECT_TRUE(QWindowSystemInterface::handleDrag(window, &data, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier)
                    .isAccepted());
    EXPECT_TRUE(QWindowSystemInterface::handleDrop(window, &data, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier)
                    .isAccepted());
    ASSERT_TRUE(WaitTracks(2));
    EXPECT_EQ(Column(AudioCdPage::TitleColumn), (Lines{"01 first", "02 second"}));
    EXPECT_TRUE(ShownHas("message: Not added")) << ::testing::PrintToString(desktop.Shown());
    EXPECT_TRUE(ShownHas(fifo));
    EXPECT_FALSE(ShownHas("cover.txt")) << "other files in a folder pass quietly";
}

TEST_F(AudioCdWindowTest, FilesFromTheCommandLineGoWhereTheyBelong)
{
    const std::string a = Music("a.wav", 5), b = Music("b.flac", 5, Kind::Flac);
    const std::string toc = dir.File("image.toc");
    std::ofstream(toc) << "CD_DA\nTRACK AUDIO\nFILE \"image.wav\" 0\n";
    const std::string imageCue = dir.File("image.cue");
    std::ofstream(imageCue) << "FILE \"image.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    const std::string rippedCue = dir.File("music/ripped.cue");
    std::ofstream(rippedCue) << "PERFORMER \"Band\"\nTITLE \"Live\"\nFILE \"b.flac\" WAVE\n  TRACK 01 AUDIO\n"
                                "    TITLE \"Opening\"\n    PERFORMER \"Singer\"\n    INDEX 01 00:00:00\n";

    form->OpenFiles({toc});
    EXPECT_EQ(form->pageTabs->currentWidget(), form->writePage);
    EXPECT_EQ(form->writePage->writeTocEdit->text().toStdString(), toc);
    form->OpenFiles({imageCue});
    EXPECT_EQ(form->writePage->writeTocEdit->text().toStdString(), imageCue) << "a disc image's CUE is written as it is";

    form->OpenFiles({a, b});
    EXPECT_EQ(form->pageTabs->currentWidget(), page);
    ASSERT_TRUE(WaitTracks(2));
    form->OpenFiles({rippedCue});
    ASSERT_TRUE(WaitTracks(3));
    EXPECT_EQ(Column(AudioCdPage::TitleColumn), (Lines{"a", "b", "Opening"}));
    EXPECT_EQ(Column(AudioCdPage::PerformerColumn)[2], "Singer");

    // What Qt leaves of argv: files, made absolute; options are not files.
    const std::string here = fs::current_path().string();
    std::vector<std::string> words = {"quillmoor", "-reverse", "song.flac", "--", "-odd.wav", toc};
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    EXPECT_EQ(FileArguments(static_cast<int>(argv.size()), argv.data()),
              (Lines{here + "/song.flac", here + "/-odd.wav", toc}));
}

TEST_F(AudioCdWindowTest, FilesGivenBeforeTheWindowIsCompleteWaitForIt)
{
    form.reset();
    const std::string a = Music("a.wav", 5);
    form = std::make_unique<MainWindow>(nullptr, MainWindow::Build::InSightFirst);
    ASSERT_FALSE(form->WindowComplete());
    form->OpenFiles({a});
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->WindowComplete(); }, 20000));
    page = form->audioCdPage;
    ASSERT_TRUE(WaitTracks(1));
    EXPECT_EQ(form->pageTabs->currentWidget(), page);
    ASSERT_TRUE(WaitCompleted(*form));
}

// Closing mid-write with unsaved tracks asks about them once: after Discard
// and Stop the window goes, unasked, once the stop has run its course.
TEST_F(AudioCdWindowTest, ClosingMidWriteAsksAboutTheCompilationOnce)
{
    ScriptedCdrdao(dir, {ScriptedCdrdao::kBurner})
        .Scene("write", "trap 'exit 143' TERM\necho 'Writing track 01 (mode AUDIO/AUDIO )...' >&2\n"
                        "while read -r line; do :; done\n");
    ShowPage();
    page->AddPaths({Music("a.wav", 5)});
    ASSERT_TRUE(WaitTracks(1));
    WriteCd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Progress->Progress().writingStarted; }, 60000));
    desktop.Forget();
    desktop.AnswerNextQuestion(1); // Discard
    desktop.AnswerNextQuestion(0); // Stop
    EXPECT_FALSE(form->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 20000));
    const Lines shown = desktop.Shown();
    ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[0].find("has not been saved"), std::string::npos);
    EXPECT_EQ(shown[1], "question: Stop writing? The disc will probably be unusable. [Stop/Keep Writing]");
    EXPECT_EQ(Pane(*form).back(), "Stopped.");
}

TEST_F(AudioCdWindowTest, WriteCdComposesThenWritesTheTocWithCdTextWhicheverPageStartsTheWrite)
{
    ShowPage();
    desktop.AnswerNextDialog(dir.File("project"));
    page->folderButton->click();
    EXPECT_EQ(page->folderEdit->text().toStdString(), dir.File("project"));
    EXPECT_EQ(form->CurrentSettingsValues().audioCdFolder, dir.File("project")) << "kept in the settings";

    page->AddPaths({Music("one.wav", 5), Music("two.flac", 4, Kind::Flac)});
    ASSERT_TRUE(WaitTracks(2));
    const std::string toc = dir.File("project/audio.toc");

    struct Case {
        bool clearText;
        const char* driver;
    };
    // The first round keeps its audio (for the Write tab's button), the
    // second has it removed after the write.
    for (const Case& c : {Case{false, "generic-mmc:0x00000010"}, Case{true, "generic-mmc"}}) {
        SCOPED_TRACE(c.driver);
        if (c.clearText) {
            for (int r = 0; r < 2; ++r)
                page->trackTable->item(r, AudioCdPage::TitleColumn)->setText(QString());
            page->albumTitleEdit->clear();
            page->albumPerformerEdit->clear();
        }
        fs::remove(dir.File("argv-write.txt"));
        // The composer never replaces a file it finds: the last round's goes.
        fs::remove(toc);
        fs::remove(dir.File("project/audio.wav"));
        WriteCd([&](WriteCdDialog& d) {
            d.deleteComposedBox->setChecked(c.clearText);
            d.verifyBox->setChecked(false);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir.File("argv-write.txt")); }, 60000));
        ASSERT_TRUE(WaitCompleted(*form));
        EXPECT_EQ(page->statusLabel->text(), "Written.");
        EXPECT_EQ(form->Pane().Lines().front(), "Quillmoor: Writing an audio CD...") << "named as what it writes";
        const Lines argv = Argv("write");
        ASSERT_FALSE(argv.empty());
        EXPECT_EQ(argv.back(), toc);
        const auto driver = std::find(argv.begin(), argv.end(), "--driver");
        ASSERT_NE(driver, argv.end());
        EXPECT_EQ(*(driver + 1), c.driver);
        EXPECT_EQ(fs::exists(dir.File("project/audio.wav")), !c.clearText);
        EXPECT_EQ(fs::exists(toc), !c.clearText);
        EXPECT_EQ(form->writePage->writeTocEdit->text().toStdString(), toc);
        EXPECT_FALSE(form->settingsPage->writerOptionsBox->Checked(0)) << "the user's options are left as they were";
        if (!c.clearText) {
            // The kept TOC written later from the Write tab's own button (as
            // after a compose while another job ran): its CD-Text still gets
            // the flag, and the user's options stay as they were.
            fs::remove(dir.File("argv-write.txt"));
            form->writePage->writeButton->click();
            ASSERT_TRUE(WaitCompleted(*form));
            const Lines again = Argv("write");
            EXPECT_NE(std::find(again.begin(), again.end(), c.driver), again.end());
            EXPECT_FALSE(form->settingsPage->writerOptionsBox->Checked(0));
        }
    }
}

// Nothing is decoded for a write that cannot start or does not fit.
TEST_F(AudioCdWindowTest, WriteCdChecksTheWriterAndTheLengthBeforeAnyWork)
{
    ShowPage();
    WriteLongWav(dir.File("music/long1.wav"), 45 * 60);
    WriteLongWav(dir.File("music/long2.wav"), 40 * 60);
    page->AddPaths({dir.File("music/long1.wav"), dir.File("music/long2.wav")});
    ASSERT_TRUE(WaitTracks(2));
    const std::string excess = "The compilation lasts 85:02, 5:04 more than the disc holds (79:58)";

    struct Case {
        const char* name;
        int writer;   // the writer list's index; -1: none
        bool overburn;
        int answer;   // to the overburn question; -1: no question expected
        const char* shown;
        const char* status; // "": the dialog opens
        bool unplugged = false; // the writer's device file gone since the scan
    };
    const char* unplugged = "The writer ACME Burner 52x (/dev/sr1) is not connected: /dev/sr1 is gone. Connect it, "
                            "then press \"Scan for devices\" on the Tools tab.";
    for (const Case& c : {
             Case{"no writer", -1, false, -1, "message: Writer is not specified under Settings!",
                  "Not written: Writer is not specified under Settings!"},
             Case{"writer unplugged", 0, false, -1, unplugged, "Not written: The writer ACME Burner 52x", true},
             Case{"too long", 0, false, -1, "Remove tracks, or choose Overburn", "Not written: The compilation lasts"},
             Case{"overburn, cancelled", 0, true, 1, "question: ", "Not written: too long for the disc."},
             Case{"overburn, written anyway", 0, true, 0, "question: ", ""},
         }) {
        SCOPED_TRACE(c.name);
        desktop.Forget();
        form->settingsPage->writerDriveBox->setCurrentIndex(c.writer);
        form->settingsPage->overburnBox->setChecked(c.overburn);
        if (c.answer >= 0)
            desktop.AnswerNextQuestion(c.answer);
        if (c.unplugged)
            fs::remove(dir.File("sr1"));
        page->writeCdButton->click();
        if (c.unplugged)
            std::ofstream(dir.File("sr1")).flush();
        EXPECT_TRUE(ShownHas(c.shown)) << ::testing::PrintToString(desktop.Shown());
        if (c.answer >= 0) {
            EXPECT_TRUE(ShownHas(excess)) << ::testing::PrintToString(desktop.Shown());
            EXPECT_TRUE(ShownHas("overburning")) << "the question names the risk";
        } else if (c.writer >= 0 && !c.unplugged) {
            EXPECT_TRUE(ShownHas(excess)) << ::testing::PrintToString(desktop.Shown());
        }
        EXPECT_TRUE(*c.status ? page->statusLabel->text().startsWith(QString::fromUtf8(c.status))
                              : page->statusLabel->text().isEmpty())
            << page->statusLabel->text().toStdString();
        EXPECT_EQ(page->WriteDialog() != nullptr, *c.status == 0);
        if (page->WriteDialog()) {
            ASSERT_TRUE(LookedAt(page->WriteDialog()));
            page->WriteDialog()->cancelButton->click();
        }
        EXPECT_FALSE(page->Composing());
    }
    EXPECT_EQ(page->statusLabel->text(), "Not written.");
    EXPECT_FALSE(fs::exists(dir.File("cache/quillmoor"))) << "nothing was composed";

    // The disc Medium Info found is the measure, not 80 minutes.
    form->settingsPage->overburnBox->setChecked(false);
    page->trackTable->selectAll();
    page->removeButton->click();
    page->AddPaths({Music("five.wav", 5)});
    ASSERT_TRUE(WaitTracks(1));
    page->SetDiscCapacity(75 * 3);
    desktop.Forget();
    page->writeCdButton->click();
    EXPECT_TRUE(ShownHas("more than the disc holds (0:03)")) << ::testing::PrintToString(desktop.Shown());
    EXPECT_EQ(page->WriteDialog(), nullptr);
}

// Overburn is asked once for one write: the look at the disc as the dialog
// opens gives a new measure and the checks are made again, but the dialog
// has shown the excess, and its Write is the answer.
TEST_F(AudioCdWindowTest, OverburnAgreedToIsNotAskedAgainAfterTheLookAtTheDisc)
{
    ShowPage();
    WriteLongWav(dir.File("music/long1.wav"), 45 * 60);
    WriteLongWav(dir.File("music/long2.wav"), 40 * 60);
    page->AddPaths({dir.File("music/long1.wav"), dir.File("music/long2.wav")});
    ASSERT_TRUE(WaitTracks(2));
    dir.WriteScript("scene-disk-info.sh", "cat >&2 <<'EOF'\nCD-RW                : no\n"
                                          "Total Capacity       : 79:59:74 (359999 blocks, 703/807 MB)\n"
                                          "CD-R empty           : yes\n"
                                          "Remaining Capacity   : 79:59:74 (359999 blocks, 703/807 MB)\nEOF\n");
    form->settingsPage->overburnBox->setChecked(true);
    auto questions = [&] {
        int n = 0;
        for (const std::string& shown : desktop.Shown())
            n += shown.rfind("question: ", 0) == 0;
        return n;
    };
    desktop.AnswerNextQuestion(0); // Write anyway
    desktop.AnswerNextQuestion(1); // Cancel, were it asked again
    WriteCd();
    EXPECT_EQ(page->DiscCapacity(), 359999) << "a new measure";
    EXPECT_EQ(questions(), 1) << ::testing::PrintToString(desktop.Shown());
    EXPECT_TRUE(page->Composing()) << page->statusLabel->text().toStdString();
    page->StopCompose();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->Composing(); }, 20000));
}

// The dialog looks at the disc in the writer as it opens and on its button,
// says what is there in words, and a blank disc's room becomes the measure
// of the compilation, before any work.
TEST_F(AudioCdWindowTest, WriteCdDialogLooksAtTheDiscAndItsRoomIsTheMeasure)
{
    ShowPage();
    page->AddPaths({Music("five.wav", 5)});
    ASSERT_TRUE(WaitTracks(1));
    const auto diskInfo = [&](const std::string& lines, int exitStatus) {
        dir.WriteScript("scene-disk-info.sh", "cat >&2 <<'EOF'\n" + lines + "EOF\nexit " + std::to_string(exitStatus) + "\n");
    };
    diskInfo("CD-RW                : yes\nTotal Capacity       : 79:59:74 (359999 blocks, 703/807 MB)\n"
             "CD-R empty           : yes\nRemaining Capacity   : 79:59:74 (359999 blocks, 703/807 MB)\n",
             0);
    page->writeCdButton->click();
    WriteCdDialog* dialog = page->WriteDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Looking()) << "asked as it opens";
    EXPECT_FALSE(dialog->writeButton->isEnabled()) << "the write waits for the look";
    ASSERT_TRUE(LookedAt(dialog));
    EXPECT_EQ(Argv("disk-info"), (Lines{"disk-info", "--driver", "generic-mmc", "--device", "/dev/sr1"}));
    EXPECT_EQ(dialog->discLabel->text(), "Blank CD-RW, 79:59 free");
    EXPECT_EQ(page->DiscCapacity(), 359999);
    EXPECT_TRUE(dialog->writeButton->isEnabled());

    struct Look {
        const char* lines;
        int exitStatus;
        const char* said;
        int64_t room;
    } looks[] = {
        {"CD-RW                : no\nTotal Capacity       : n/a\nCD-R empty           : no\nAppendable           : no\n"
         "Remaining Capacity   : n/a\n",
         0, "CD-R, not blank", -1},
        {"ERROR: Unit not ready, giving up.\n", 1, "No disc", -1},
        {"CD-RW                : no\nTotal Capacity       : 00:03:00 (225 blocks, 0/0 MB)\nCD-R empty           : yes\n"
         "Remaining Capacity   : 00:03:00 (225 blocks, 0/0 MB)\n",
         0, "Blank CD-R, 0:03 free", 225},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.said);
        diskInfo(l.lines, l.exitStatus);
        dialog->lookButton->click();
        EXPECT_TRUE(dialog->Looking());
        ASSERT_TRUE(LookedAt(dialog));
        EXPECT_EQ(dialog->discLabel->text().toStdString(), l.said);
        EXPECT_EQ(page->DiscCapacity(), l.room) << "a blank disc's room, else 80 minutes";
    }
    EXPECT_EQ(dialog->fitLabel->text(), "The compilation (0:05) is 0:02 longer than this disc holds (0:03).");

    // Found after the checks were made: Write makes them again.
    desktop.Forget();
    dialog->writeButton->click();
    EXPECT_TRUE(ShownHas("more than the disc holds (0:03)")) << ::testing::PrintToString(desktop.Shown());
    EXPECT_TRUE(page->statusLabel->text().startsWith("Not written: The compilation lasts 0:05"))
        << page->statusLabel->text().toStdString();
    EXPECT_FALSE(page->Composing());
    EXPECT_FALSE(fs::exists(dir.File("cache/quillmoor"))) << "nothing was composed";
}

// The dialog starts from the Settings tab's choices; its own hold for that
// write only, which composes into the cache and clears it afterwards.
TEST_F(AudioCdWindowTest, WriteCdDialogChoicesHoldForThatWriteOnly)
{
    ShowPage();
    SettingsPage& settings = *form->settingsPage;
    settings.speedBox->setCurrentIndex(settings.speedBox->findText("8x"));
    settings.simulateBox->setChecked(true);
    page->AddPaths({Music("one.wav", 5)});
    ASSERT_TRUE(WaitTracks(1));

    page->writeCdButton->click();
    WriteCdDialog* dialog = page->WriteDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(LookedAt(dialog));
    EXPECT_EQ(dialog->writerLabel->text(), "ACME Burner 52x (/dev/sr1)") << "the writer by its name";
    EXPECT_EQ(dialog->speedBox->currentText(), "8x");
    EXPECT_EQ(dialog->speedBox->count(), 8);
    EXPECT_TRUE(dialog->simulateBox->isChecked());
    EXPECT_FALSE(dialog->ejectBox->isChecked());
    EXPECT_TRUE(dialog->deleteComposedBox->isChecked());
    EXPECT_TRUE(dialog->verifyBox->isChecked()) << "an audio CD is verified unless told not to";
    EXPECT_EQ(dialog->copiesBox->value(), 1);
    dialog->speedBox->setCurrentIndex(dialog->speedBox->findText("4x"));
    dialog->simulateBox->setChecked(false);
    dialog->ejectBox->setChecked(true);
    dialog->writeButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir.File("argv-write.txt")); }, 60000));
    ASSERT_TRUE(WaitCompleted(*form));

    const Lines argv = Argv("write");
    const auto speed = std::find(argv.begin(), argv.end(), "--speed");
    ASSERT_NE(speed, argv.end());
    EXPECT_EQ(*(speed + 1), "4");
    EXPECT_EQ(std::count(argv.begin(), argv.end(), "--simulate"), 0);
    EXPECT_EQ(std::count(argv.begin(), argv.end(), "--eject"), 1);
    EXPECT_EQ(argv.back().rfind(dir.File("cache/quillmoor/write-"), 0), 0u) << argv.back();
    EXPECT_FALSE(fs::exists(argv.back())) << "removed after the write";
    EXPECT_TRUE(fs::is_empty(dir.File("cache/quillmoor")));
    EXPECT_EQ(page->statusLabel->text(), "Written; not verified.");
    EXPECT_TRUE(PaneHas(*form, "Not verified: quillmoor-verify not found!"));
    EXPECT_EQ(settings.speedBox->currentText(), "8x") << "the Settings tab keeps its own";
    EXPECT_TRUE(settings.simulateBox->isChecked());

    // A failed write says so and leaves nothing behind either; kept audio stays.
    dir.WriteScript("scene-write.sh", "echo 'ERROR: Write data failed.' >&2\nexit 1\n");
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        fs::remove(dir.File("argv-write.txt"));
        fs::remove(dir.File("argv-unlock.txt"));
        WriteCd([&](WriteCdDialog& d) { d.deleteComposedBox->setChecked(!keep); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir.File("argv-write.txt")); }, 60000))
            << ::testing::PrintToString(desktop.Shown());
        ASSERT_TRUE(WaitCompleted(*form));
        EXPECT_EQ(page->statusLabel->text(), "Writing failed: Write data failed (cdrdao exit status 1).") << ::testing::PrintToString(desktop.Shown());
        EXPECT_EQ(fs::exists(Argv("write").back()), keep);
        // A failed write is followed by the writer's unlock.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir.File("argv-unlock.txt")); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Jobs.Idle(); }, 20000));
    }
}

// Two copies, each verified against the composed TOC in the writer: the
// strip asks for the second blank disc, and the composed audio is there
// until the last copy and its verify are over.
TEST_F(AudioCdWindowTest, EachCopyIsVerifiedAndTheAudioGoesAfterTheLast)
{
    dir.WriteScript("scene-write.sh", "echo write >> \"$here/writes.txt\"\n");
    dir.WriteScript("eject", "echo \"$*\" >> \"$(dirname \"$0\")/eject.txt\"\n");
    dir.WriteScript("quillmoor-verify", R"sh(here=$(dirname "$0")
echo "$*" >> "$here/verify.txt"
[ -f "$4" ] || { echo "Verify failed: cannot read $4"; exit 2; }
echo "Track 1: identical (read offset +6 samples)"
echo "Verified"
)sh");
    ShowPage();
    page->AddPaths({Music("one.wav", 5)});
    ASSERT_TRUE(WaitTracks(1));
    WriteCd([](WriteCdDialog& d) { d.copiesBox->setValue(2); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->FollowUps().Asking(); }, 60000));
    const std::string toc = Argv("write").back();
    EXPECT_EQ(form->Prompt->Question()->text(), "Insert a blank disc for copy 2 of 2 and press Continue.");
    EXPECT_TRUE(fs::exists(toc)) << "kept for the next copy";
    EXPECT_TRUE(page->Writing());
    EXPECT_EQ(SplitLines(ReadFile(dir.File("verify.txt"))), (Lines{"--wait-for-disc 60 /dev/sr1 " + toc}));
    form->Prompt->findChild<QPushButton*>("PromptContinue")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->FollowUps().Running() && Completed(*form); }, 60000));
    EXPECT_EQ(SplitLines(ReadFile(dir.File("writes.txt"))).size(), 2u);
    EXPECT_EQ(SplitLines(ReadFile(dir.File("verify.txt"))).size(), 2u) << "the second copy read against the TOC too";
    EXPECT_EQ(SplitLines(ReadFile(dir.File("eject.txt"))), (Lines{"-t /dev/sr1", "/dev/sr1", "-t /dev/sr1"}));
    EXPECT_FALSE(fs::exists(toc)) << "removed after the last copy";
    EXPECT_TRUE(fs::is_empty(dir.File("cache/quillmoor")));
    EXPECT_EQ(page->statusLabel->text(), "2 copies written and verified.");
    EXPECT_EQ(form->Progress->Progress().result, "Verified");
}

TEST_F(AudioCdWindowTest, StopAndClosingWhileComposingLeaveNoFile)
{
    ShowPage();
    page->SetFolder(dir.File("project"));
    WriteLongWav(dir.File("music/long.wav"), 30 * 60);
    page->AddPaths({dir.File("music/long.wav")});
    ASSERT_TRUE(WaitTracks(1));

    WriteCd();
    ASSERT_TRUE(page->Composing());
    EXPECT_TRUE(page->composeBar->isVisible());
    EXPECT_FALSE(page->removeButton->isEnabled()) << "the tracks stay as they are while composing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->statusLabel->text().startsWith("Composing track 1 of 1"); }, 20000));
    page->stopButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Composing(); }, 20000));
    EXPECT_EQ(page->statusLabel->text(), "Stopped; nothing was left behind.");
    EXPECT_TRUE(fs::is_empty(dir.File("project")));
    EXPECT_FALSE(fs::exists(dir.File("argv-write.txt")));

    // In the cache, the folder made for the write goes too, also when the
    // window closes meanwhile.
    page->SetFolder("");
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing);
        WriteCd();
        ASSERT_TRUE(page->Composing());
        ASSERT_TRUE(fs::exists(dir.File("cache/quillmoor")));
        if (closing) {
            form.reset(); // joins the composer
        } else {
            page->stopButton->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Composing(); }, 20000));
            EXPECT_EQ(page->statusLabel->text(), "Stopped; nothing was left behind.");
        }
        EXPECT_TRUE(fs::is_empty(dir.File("cache/quillmoor")));
    }

    form = ShownForm();
    ASSERT_TRUE(WaitCompleted(*form));
    page = form->audioCdPage;
    page->SetFolder(dir.File("project"));
    page->AddPaths({dir.File("music/long.wav")});
    ASSERT_TRUE(WaitTracks(1));
    form->settingsPage->writerDriveBox->setCurrentIndex(0);
    WriteCd();
    ASSERT_TRUE(page->Composing());
    form.reset(); // joins the composer
    EXPECT_TRUE(fs::is_empty(dir.File("project")));
    EXPECT_FALSE(fs::exists(dir.File("argv-write.txt")));
}

TEST_F(AudioCdWindowTest, TheWriteTabRefusesATocOfCompressedAudio)
{
    Music("song.flac", 5, Kind::Flac);
    const std::string toc = dir.File("music/songs.toc");
    std::ofstream(toc) << "CD_DA\nTRACK AUDIO\nFILE \"song.flac\" 0\n";
    form->writePage->writeTocEdit->setText(QString::fromStdString(toc));
    for (bool compose : {false, true}) {
        SCOPED_TRACE(compose);
        desktop.Forget();
        desktop.AnswerNextQuestion(compose ? 0 : 1); // Yes, No
        form->writePage->writeButton->click();
        const Lines shown = desktop.Shown();
        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        EXPECT_EQ(shown[0].rfind("question: ", 0), 0u);
        EXPECT_NE(shown[0].find("song.flac"), std::string::npos);
        EXPECT_NE(shown[0].find("noise"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir.File("argv-write.txt")));
        EXPECT_TRUE(form->Jobs.Idle());
    }
    EXPECT_EQ(form->pageTabs->currentWidget(), page);
    ASSERT_TRUE(WaitTracks(1));
    EXPECT_EQ(page->Plan().tracks[0].path, dir.File("music/song.flac"));

    // A CUE sheet of compressed audio becomes the page's compilation, as
    // Open… makes it: the track there is not kept beside it, and unsaved
    // changes are asked about first.
    Music("other.flac", 5, Kind::Flac);
    const std::string cue = dir.File("music/other.cue");
    std::ofstream(cue) << "FILE \"other.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    form->writePage->writeTocEdit->setText(QString::fromStdString(cue));
    desktop.Forget();
    desktop.AnswerNextQuestion(0); // open it in the composer
    desktop.AnswerNextQuestion(1); // Discard the unsaved track
    form->writePage->writeButton->click();
    const Lines shown = desktop.Shown();
    ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[1].find("has not been saved"), std::string::npos) << shown[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Busy() && page->Plan().tracks.size() == 1 &&
                                             page->Plan().tracks[0].path == dir.File("music/other.flac"); },
                                20000))
        << page->Plan().tracks.size();
}

} // namespace
} // namespace qm
