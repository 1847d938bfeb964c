// What each track and the disc carry besides the music, edited on the Audio
// CD page: the gap before a track, songwriter and composer, the ISRC and
// the disc's catalogue number; bad values refused by track and field, and
// good ones in the composed TOC as the real cdrdao reads it.
#include "support/AudioCdPageFixture.h"
#include "support/RunCommand.h"

#include <QCheckBox>
#include <fstream>
#include <QLineEdit>
#include <QTableWidgetItem>

namespace qm {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Types into the Audio CD page's track table and catalogue field, then reads the result from three
// places: the cell text, the album plan from Plan(), and the messages the recording desktop
// collected. The helpers stand for a user's hand, so each edit passes through the page's own
// parsing before anything is compared. ShowPage must come first, since the table does not exist
// until then, and WaitTracks must succeed before a row is edited. The last test follows typed
// values further, into the TOC file a write composes, and has the installed cdrdao parse it.
class AudioCdTracksTest : public AudioCdPageFixture {
protected:
    void Edit(int row, int column, const char* text)
    {
        // Setting an item's text makes the table report a changed cell, as an edit in place does,
        // so the page can accept, rewrite or put back the value before this returns. The row must
        // already be there: item() gives null for a cell without an item.
        page->trackTable->item(row, column)->setText(QString::fromUtf8(text));
    }
    std::string Cell(int row, int column) { return page->trackTable->item(row, column)->text().toStdString(); }
    // Goes by key strokes and ends with Return because a line edit reports the end of editing only
    // for Return or a loss of focus; setText alone would leave the new number unjudged. The field
    // is cleared first so that the old digits do not run into the new ones.
    void TypeCatalog(const char* text)
    {
        page->catalogEdit->clear();
        QTest::keyClicks(page->catalogEdit, QString::fromUtf8(text));
        QTest::keyClick(page->catalogEdit, Qt::Key_Return);
    }
    // The message a refusal shows once the edit has ended.
    bool WaitShown(const std::string& text)
    {
        // The refusal comes after setText has returned, so the event loop has to run for it to
        // appear. After 5 seconds without the text this gives false, and the caller prints what
        // was shown instead.
        return QTest::qWaitFor([&] { return ShownHas(text); }, 5000);
    }
};

// A ripper's sheet: track 2's own audio before its INDEX 01 is its gap,
// shown as the rip's; a gap typed in comes as silence before it.
TEST_F(AudioCdTracksTest, ARipsPregapShowsAsTheRipsOwn)
{
    ShowPage();
    const std::string wav = Music("live.wav", 12);
    const std::string cue = dir.File("music/live.cue");
    // The sheet names the WAV by its bare file name, which is looked for beside the sheet, so both
    // lie in music/. Track 2 has INDEX 00 at 5 s and INDEX 01 at 7 s, which makes 2 s of recorded
    // gap. The unnamed stream closes at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(cue) << "FILE \"" << fs::path(wav).filename().string() << "\" WAVE\n"
                       << "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                       << "  TRACK 02 AUDIO\n    INDEX 00 00:05:00\n    INDEX 01 00:07:00\n";
    page->AddCueSheet(cue);
    ASSERT_TRUE(WaitTracks(2));
    EXPECT_EQ(Cell(1, AudioCdPage::GapColumn), "2 s of the rip");
    Edit(1, AudioCdPage::GapColumn, "1");
    EXPECT_EQ(Cell(1, AudioCdPage::GapColumn), "1 s + 2 s of the rip");
    // The typed gap and the rip's own are kept apart and in different units: 1 s of silence is
    // 44100 samples, while the 2 s from the sheet are 2 x 75 = 150 frames. Typing a gap leaves the
    // second value alone.
    EXPECT_EQ(page->Plan().tracks[1].gapSamples, 44100);
    EXPECT_EQ(page->Plan().tracks[1].audioPregapFrames, 150);
}

TEST_F(AudioCdTracksTest, GapsCreditsAndCodesAreEditedAndBadOnesRefusedByTrackAndField)
{
    ShowPage();
    page->AddPaths({Music("one.wav", 5), Music("two.wav", 5)});
    ASSERT_TRUE(WaitTracks(2));
    EXPECT_FALSE(page->trackTable->item(0, AudioCdPage::GapColumn)->flags() & Qt::ItemIsEditable)
        << "cdrdao's own 2 s before track 1";
    EXPECT_TRUE(page->trackTable->item(1, AudioCdPage::GapColumn)->flags() & Qt::ItemIsEditable);

    struct Good {
        int row, column;
        const char* typed;
        const char* shown;
    };
    // The rows run in order on one page, so the last gap typed, "1,5", is the one the plan and the
    // refusals below start from. A comma counts as a decimal point, the unit may be left out, and
    // the cell is rewritten in one form.
    for (const Good& g : {Good{1, AudioCdPage::GapColumn, "3.5 s", "3.5 s"}, Good{1, AudioCdPage::GapColumn, "0", "0 s"},
                          Good{1, AudioCdPage::GapColumn, "10s", "10 s"}, Good{1, AudioCdPage::GapColumn, "1,5", "1.5 s"},
                          Good{0, AudioCdPage::SongwriterColumn, "Sam", "Sam"},
                          Good{1, AudioCdPage::ComposerColumn, "Clara", "Clara"},
                          Good{0, AudioCdPage::IsrcColumn, "us-s1z-99-00001", "USS1Z9900001"}}) {
        SCOPED_TRACE(g.typed);
        Edit(g.row, g.column, g.typed);
        EXPECT_EQ(Cell(g.row, g.column), g.shown);
    }
    const AlbumPlan plan = page->Plan();
    // At 75 frames a second 1.5 s is 112.5 frames, and a gap is a whole number of frames, so it
    // becomes 113. The cell still says 1.5 s.
    EXPECT_EQ(plan.tracks[1].gapSamples, 113 * kFrameSamples) << "1.5 s to the nearest frame";
    EXPECT_EQ(plan.tracks[0].songwriter, "Sam");
    EXPECT_EQ(plan.tracks[1].composer, "Clara");
    EXPECT_EQ(plan.tracks[0].isrc, "USS1Z9900001");
    EXPECT_TRUE(desktop.Shown().empty()) << ::testing::PrintToString(desktop.Shown());

    struct Bad {
        int row, column;
        const char* typed;
        const char* kept;
        const char* said;
    };
    // Each row breaks one rule. The gaps are over the limit, negative and not a number. The ISRCs
    // are 11 characters instead of 12 once the hyphens go, a digit in the country letters, a
    // letter among the closing digits, and an underscore. The kept value is what the good edits
    // above left, or empty for track 2's ISRC.
    for (const Bad& b : {Bad{1, AudioCdPage::GapColumn, "11 s", "1.5 s", "Track 2, Gap before: \"11 s\" is not a time of 0 to 10 seconds."},
                         Bad{1, AudioCdPage::GapColumn, "-1", "1.5 s", "Track 2, Gap before: \"-1\""},
                         Bad{1, AudioCdPage::GapColumn, "soon", "1.5 s", "Track 2, Gap before: \"soon\""},
                         Bad{0, AudioCdPage::IsrcColumn, "US-S1Z-99-0001", "USS1Z9900001", "Track 1, ISRC: \"US-S1Z-99-0001\" is not valid"},
                         Bad{1, AudioCdPage::IsrcColumn, "1SS1Z9900001", "", "Track 2, ISRC: \"1SS1Z9900001\""},
                         Bad{1, AudioCdPage::IsrcColumn, "USS1Z99A0001", "", "Track 2, ISRC: \"USS1Z99A0001\""},
                         Bad{1, AudioCdPage::IsrcColumn, "USS1_9900001", "", "Track 2, ISRC: \"USS1_9900001\""}}) {
        SCOPED_TRACE(b.typed);
        // Drops the earlier messages, so the one waited for below can only come from this edit.
        desktop.Forget();
        Edit(b.row, b.column, b.typed);
        EXPECT_EQ(Cell(b.row, b.column), b.kept) << "the value before stays";
        EXPECT_TRUE(WaitShown(std::string("message: ") + b.said)) << ::testing::PrintToString(desktop.Shown());
    }
    EXPECT_EQ(page->Plan().tracks[1].gapSamples, 113 * kFrameSamples);
    EXPECT_EQ(page->Plan().tracks[0].isrc, "USS1Z9900001");
    Edit(0, AudioCdPage::IsrcColumn, "");
    EXPECT_EQ(page->Plan().tracks[0].isrc, "") << "an ISRC is taken away by emptying it";

    // The disc's catalogue number: 13 digits, blanks and hyphens dropped.
    TypeCatalog("0 123456-789012");
    EXPECT_EQ(page->catalogEdit->text(), "0123456789012");
    EXPECT_EQ(page->Plan().catalog, "0123456789012");
    // One digit too few, one too many, and the right length with a letter at the end. After each
    // the field goes back to the last good number, which the next round relies on.
    for (const char* bad : {"123456789012", "01234567890123", "012345678901X"}) {
        SCOPED_TRACE(bad);
        desktop.Forget();
        TypeCatalog(bad);
        EXPECT_EQ(page->catalogEdit->text(), "0123456789012");
        EXPECT_TRUE(WaitShown(std::string("message: Disc, Catalogue number: \"") + bad + "\" is not valid"))
            << ::testing::PrintToString(desktop.Shown());
    }
    EXPECT_EQ(page->Plan().catalog, "0123456789012");

    // Credits are CD-Text: checked like the titles.
    Edit(1, AudioCdPage::SongwriterColumn, "\xe2\x82\xac");
    // The euro sign is outside Latin-1. Unlike a bad gap or ISRC the text is accepted, and the
    // objection stands in the track's Checks column.
    EXPECT_NE(Column(AudioCdPage::ChecksColumn)[1].find("Songwriter: characters that CD-Text cannot hold"),
              std::string::npos)
        << Column(AudioCdPage::ChecksColumn)[1];
}

TEST_F(AudioCdTracksTest, TheComposedTocCarriesCodesCreditsAndGapsAsCdrdaoReadsThem)
{
    const std::string cdrdao = "/usr/bin/cdrdao";
    if (!fs::exists(cdrdao))
        GTEST_SKIP() << "cdrdao is not installed";
    ShowPage();
    // A chosen folder gives the TOC a known path, project/audio.toc, to read afterwards.
    page->SetFolder(dir.File("project"));
    page->AddPaths({Music("one.wav", 5), Music("two.flac", 5, Kind::Flac)});
    ASSERT_TRUE(WaitTracks(2));
    Edit(1, AudioCdPage::GapColumn, "4");
    Edit(0, AudioCdPage::IsrcColumn, "USS1Z9900001");
    Edit(0, AudioCdPage::ComposerColumn, "Clara");
    Edit(1, AudioCdPage::SongwriterColumn, "Sam");
    TypeCatalog("0123456789012");

    // The composed files would otherwise be removed after the write, before the test could read
    // them.
    WriteCd([](WriteCdDialog& d) { d.deleteComposedBox->setChecked(false); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir.File("argv-write.txt")); }, 60000))
        << ::testing::PrintToString(desktop.Shown());
    ASSERT_TRUE(WaitCompleted(*form));
    const std::string toc = ReadFile(dir.File("project/audio.toc"));
    // rfind with position 0 matches only at the very start, so the catalogue line has to open the
    // TOC.
    EXPECT_EQ(toc.rfind("CATALOG \"0123456789012\"\n", 0), 0u) << toc;
    EXPECT_NE(toc.find("ISRC \"USS1Z9900001\""), std::string::npos) << toc;
    EXPECT_NE(toc.find("START 00:04:00"), std::string::npos) << "the gap before track 2\n" << toc;
    EXPECT_NE(toc.find("COMPOSER \"Clara\""), std::string::npos) << toc;
    EXPECT_NE(toc.find("SONGWRITER \"Sam\""), std::string::npos) << toc;
    auto count = [&](const std::string& item) {
        size_t n = 0;
        for (size_t at = toc.find(item); at != std::string::npos; at = toc.find(item, at + 1))
            ++n;
        return n;
    };
    // Only track 2 was given a songwriter and only track 1 a composer, yet each item stands three
    // times: once for the disc and once for each of the two tracks.
    EXPECT_EQ(count("    SONGWRITER \""), 3u) << "on the disc and on every track, as cdrdao requires\n" << toc;
    EXPECT_EQ(count("    COMPOSER \""), 3u) << toc;

    std::string out;
    // This is the installed cdrdao, not the scripted one that took the write. It runs inside the
    // project folder because the TOC is given by its bare name. toc-info shows that the file
    // parses, and show-toc gives back the values as cdrdao understood them.
    EXPECT_EQ(RunCommand("cd '" + dir.File("project") + "' && " + cdrdao + " toc-info audio.toc", out), 0) << out;
    EXPECT_NE(out.find("2 tracks"), std::string::npos) << out;
    EXPECT_EQ(RunCommand("cd '" + dir.File("project") + "' && " + cdrdao + " show-toc audio.toc", out), 0) << out;
    EXPECT_NE(out.find("CATALOG NUMBER: 0123456789012"), std::string::npos) << out;
    EXPECT_NE(out.find("ISRC US S1Z 99 00001"), std::string::npos) << out;
    EXPECT_NE(out.find("PREGAP 00:04:00"), std::string::npos) << out;
}

} // namespace
} // namespace qm
