// The compilation as the user's work: Save… and Open… keep it as a CUE
// sheet that names the music files with every text, code and gap, and
// closing the window with unsaved changes asks first.
#include "audio/CueSheet.h"
#include "support/AccessibilityOn.h"
#include "support/AudioCdPageFixture.h"
#include "support/SamePlan.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableWidgetItem>
#include <sys/stat.h>

namespace qm {
namespace {

using namespace test;
namespace fs = std::filesystem;

class AudioCdCompilationTest : public AudioCdPageFixture {
protected:
    void Edit(int row, int column, const char* text)
    {
        page->trackTable->item(row, column)->setText(QString::fromUtf8(text));
    }
    void Type(QLineEdit* edit, const char* text)
    {
        // As typed (an input method's text, which need not be ASCII).
        edit->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(edit, &typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A page of two tracks with something typed: a change to lose.
    void ChangedPage()
    {
        ShowPage();
        page->AddPaths({Music("one.wav", 5), Music("two.wav", 5)});
        ASSERT_TRUE(WaitTracks(2));
        Edit(0, AudioCdPage::TitleColumn, "Intro");
        ASSERT_TRUE(page->Modified());
    }
    std::string Question()
    {
        for (const std::string& s : desktop.Shown())
            if (s.rfind("question: ", 0) == 0)
                return s;
        return {};
    }
};


TEST_F(AudioCdCompilationTest, SavedAsACueSheetItOpensAgainExactly)
{
    ShowPage();
    page->AddPaths({Music("one.wav", 5), Music("sub/two.flac", 5, Kind::Flac), Music("three.wav", 6)});
    ASSERT_TRUE(WaitTracks(3));
    EXPECT_TRUE(page->Modified()) << "files added";
    Type(page->albumTitleEdit, "Best \"of\" 日本");
    Type(page->albumPerformerEdit, "Ann");
    Type(page->albumSongwriterEdit, "Sam");
    Type(page->albumComposerEdit, "Clara Ç");
    Type(page->catalogEdit, "0123456789012");
    page->trackTable->setCurrentCell(0, AudioCdPage::TitleColumn);
    page->moveDownButton->click();
    for (int row = 0; row < 3; ++row) {
        const std::string n = std::to_string(row + 1);
        Edit(row, AudioCdPage::TitleColumn, ("Song \"" + n + "\"").c_str());
        Edit(row, AudioCdPage::PerformerColumn, ("Singer " + n).c_str());
        Edit(row, AudioCdPage::SongwriterColumn, ("Writer " + n).c_str());
        Edit(row, AudioCdPage::ComposerColumn, ("Composer " + n).c_str());
        Edit(row, AudioCdPage::IsrcColumn, ("USS1Z990000" + n).c_str());
    }
    Edit(1, AudioCdPage::GapColumn, "0");
    Edit(2, AudioCdPage::GapColumn, "7.5");
    const AlbumPlan before = page->Plan();

    // Saved beside the music: the names are the sheet's own, the
    // extension is added.
    desktop.AnswerNextDialog(dir.File("music/album"));
    page->saveButton->click();
    const std::string sheet = dir.File("music/album.cue");
    EXPECT_TRUE(ShownHas("/Best \"of\" 日本.cue] filter")) << "named after the album"
        << ::testing::PrintToString(desktop.Shown());
    ASSERT_TRUE(fs::exists(sheet)) << ::testing::PrintToString(desktop.Shown());
    EXPECT_EQ(page->CompilationFile(), sheet);
    EXPECT_FALSE(page->Modified());
    const std::string text = ReadFile(sheet);
    for (const char* line : {"CATALOG 0123456789012\n", "REM COMPOSER \"Clara Ç\"\n", "FILE \"sub/two.flac\" WAVE\n",
                             "    ISRC USS1Z9900003\n", "    PREGAP 00:07:38\n", "    SONGWRITER \"Writer 2\"\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

    // Changed again, then opened: the changes are given up after a question.
    page->trackTable->selectAll();
    page->removeButton->click();
    ASSERT_TRUE(page->Modified());
    desktop.Forget();
    desktop.AnswerNextQuestion(1); // Discard
    desktop.AnswerNextOpenDialog({sheet});
    page->openButton->click();
    EXPECT_NE(Question().find("has changes that have not been saved. Save it before opening another? "
                              "[Save/Discard/Cancel]"),
              std::string::npos)
        << ::testing::PrintToString(desktop.Shown());
    ASSERT_TRUE(WaitTracks(3));
    test::ExpectSamePlan(page->Plan(), before);
    EXPECT_FALSE(page->Modified());
    EXPECT_EQ(page->albumTitleEdit->text(), QString::fromUtf8("Best \"of\" 日本"));
    EXPECT_EQ(page->catalogEdit->text(), "0123456789012");
    EXPECT_EQ(Column(AudioCdPage::GapColumn), (Lines{"2 s", "0 s", "7.5 s"}));
    EXPECT_EQ(Column(AudioCdPage::IsrcColumn), (Lines{"USS1Z9900001", "USS1Z9900002", "USS1Z9900003"}));

    // Open… with Cancel keeps the page as it is.
    Edit(0, AudioCdPage::TitleColumn, "Changed");
    desktop.AnswerNextQuestion(2);
    page->openButton->click();
    EXPECT_EQ(page->Plan().tracks[0].title, "Changed");
    EXPECT_TRUE(page->Modified());

    // Another file of that name is only replaced when the user says so.
    std::ofstream(dir.File("music/other.cue")) << "mine";
    desktop.Forget();
    desktop.AnswerNextDialog(dir.File("music/other.cue"));
    desktop.AnswerNextQuestion(1); // Cancel
    page->saveButton->click();
    EXPECT_NE(Question().find("other.cue already exists. Replace it"), std::string::npos);
    EXPECT_EQ(ReadFile(dir.File("music/other.cue")), "mine");
    EXPECT_TRUE(page->Modified());

    // Given to a new window, as the desktop's "open with" does: the same.
    form = ShownForm();
    ASSERT_TRUE(WaitCompleted(*form));
    page = form->audioCdPage;
    form->OpenFiles({sheet});
    ASSERT_TRUE(WaitTracks(3));
    test::ExpectSamePlan(page->Plan(), before);
    EXPECT_FALSE(page->Modified());
    EXPECT_EQ(page->CompilationFile(), sheet);
    // Saved where it was opened from: asked first, since a sheet this run
    // did not write may hold more than the page shows.
    desktop.Forget();
    desktop.AnswerNextDialog(sheet);
    desktop.AnswerNextQuestion(0); // Replace
    Edit(0, AudioCdPage::TitleColumn, "Once more");
    page->saveButton->click();
    EXPECT_NE(Question().find("album.cue already exists. Replace it"), std::string::npos)
        << ::testing::PrintToString(desktop.Shown());
    EXPECT_EQ(ReadCueSheet(sheet).plan.tracks.at(0).title, "Once more");
    desktop.Forget();
    desktop.AnswerNextDialog(sheet);
    Edit(0, AudioCdPage::TitleColumn, "Song \"1\"");
    page->saveButton->click();
    EXPECT_EQ(Question(), "") << "its own sheet of this run is replaced without a word";
    EXPECT_FALSE(page->Modified());
}

// A screen reader or dictation puts text in through the accessibility
// layer, without keystrokes and without the focus leaving the field: what
// the fields show is what is saved.
TEST_F(AudioCdCompilationTest, TextPutInThroughTheAccessibilityLayerIsSaved)
{
    AccessibilityOn accessibility;
    ChangedPage();
    auto putIn = [](QLineEdit* edit, const char* text) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(edit);
        ASSERT_TRUE(a && a->editableTextInterface());
        a->editableTextInterface()->insertText(0, QString::fromUtf8(text));
    };
    putIn(page->albumTitleEdit, "Summer Mix");
    putIn(page->albumPerformerEdit, "Various");
    putIn(page->albumSongwriterEdit, "Al");
    putIn(page->catalogEdit, "1234567890123");
    desktop.AnswerNextDialog(dir.File("mix.cue"));
    page->saveButton->click();
    EXPECT_TRUE(ShownHas("/Summer Mix.cue] filter")) << ::testing::PrintToString(desktop.Shown());
    const AlbumPlan saved = ReadCueSheet(dir.File("mix.cue")).plan;
    EXPECT_EQ(saved.title, "Summer Mix");
    EXPECT_EQ(saved.performer, "Various");
    EXPECT_EQ(saved.songwriter, "Al");
    EXPECT_EQ(saved.catalog, "1234567890123");

    // One not valid is refused when it would be used, as when typed.
    putIn(page->catalogEdit, "12");
    desktop.Forget();
    desktop.AnswerNextDialog(dir.File("mix.cue"));
    page->saveButton->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ShownHas("message: Disc, Catalogue number: \"121234567890123\" is not valid"); }, 5000))
        << ::testing::PrintToString(desktop.Shown());
    EXPECT_EQ(page->catalogEdit->text(), "1234567890123");
    EXPECT_EQ(ReadCueSheet(dir.File("mix.cue")).plan.catalog, "1234567890123");
}

TEST_F(AudioCdCompilationTest, SavingRefusesATargetThatIsNoFileNamingIt)
{
    ChangedPage();
    const std::string fifo = dir.File("music/pipe.cue");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir.File("elsewhere"));
    fs::create_symlink(dir.File("elsewhere/x.cue"), dir.File("music/away.cue"));
    for (const std::string& target : {fifo, dir.File("music/away.cue")}) {
        SCOPED_TRACE(target);
        desktop.Forget();
        desktop.AnswerNextDialog(target);
        desktop.AnswerNextQuestion(0); // Replace
        page->saveButton->click();
        EXPECT_TRUE(ShownHas("message: Cannot save the compilation as " + target + ": it is a "))
            << ::testing::PrintToString(desktop.Shown());
        EXPECT_TRUE(page->Modified());
        EXPECT_EQ(page->CompilationFile(), "");
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(dir.File("elsewhere/x.cue")));
}

// The close button with unsaved changes: Save (then closed, unless the
// save is cancelled), Discard (closed), Cancel (stays); without changes
// no question.
TEST_F(AudioCdCompilationTest, ClosingWithUnsavedChangesAsksSaveDiscardOrCancel)
{
    struct Case {
        const char* name;
        int answer;
        std::optional<std::string> saveAs;
        bool closed;
    };
    for (const Case& c : {Case{"cancel", 2, std::nullopt, false}, Case{"save", 0, "kept.cue", true},
                          Case{"save, dialog cancelled", 0, std::nullopt, false},
                          Case{"discard", 1, std::nullopt, true}}) {
        SCOPED_TRACE(c.name);
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
        page = form->audioCdPage;
        ChangedPage();
        desktop.Forget();
        desktop.AnswerNextQuestion(c.answer);
        if (c.answer == 0)
            desktop.AnswerNextDialog(c.saveAs ? std::optional<std::string>(dir.File(*c.saveAs)) : std::nullopt);
        EXPECT_EQ(form->close(), c.closed);
        EXPECT_NE(Question().find("The compilation on the Audio CD page has not been saved. Save it before closing? "
                                  "[Save/Discard/Cancel]"),
                  std::string::npos)
            << ::testing::PrintToString(desktop.Shown());
        EXPECT_EQ(form->isVisible(), !c.closed);
        if (c.saveAs) {
            ASSERT_TRUE(fs::exists(dir.File(*c.saveAs)));
            EXPECT_EQ(ReadCueSheet(dir.File(*c.saveAs)).plan.tracks.at(0).title, "Intro");
        }
    }

    // Saved, or nothing to lose: closed without a question.
    for (bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
        page = form->audioCdPage;
        if (saved) {
            ChangedPage();
            desktop.AnswerNextDialog(dir.File("again.cue"));
            page->saveButton->click();
            ASSERT_FALSE(page->Modified());
        }
        desktop.Forget();
        EXPECT_TRUE(form->close());
        EXPECT_EQ(Question(), "");
    }
}

} // namespace
} // namespace qm
