// The console pane's rows without a window: once caught up, every line shows
// whole and in order, a huge one on rows that never split a character; a
// line shows as UTF-8 when all of it is, else as Latin-1; the text reads as
// the lines ended by line feeds, also while a huge line is halfway in.
#include "jobs/ConsoleRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;
using Rows = std::vector<std::u16string>;

std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

Rows RowsOf(const ConsoleRows& rows)
{
    Rows all;
    for (size_t row = 0; row < rows.Count(); ++row)
        all.push_back(rows.RowText(row));
    return all;
}

// The rows an ASCII line takes: kRowChars characters each.
Rows AsciiRows(const std::string& line)
{
    Rows rows;
    for (size_t at = 0; at == 0 || at < line.size(); at += ConsoleRows::kRowChars)
        rows.push_back(Wide(line.substr(at, ConsoleRows::kRowChars)));
    return rows;
}

// One step as the view takes it: what changed goes, then new rows come.
void Step(ConsoleRows& rows)
{
    rows.DropChanged();
    rows.Index(0ns);
}

// The number of steps it took.
int CatchUp(ConsoleRows& rows)
{
    int steps = 0;
    for (; rows.Pending() && steps < 100000; ++steps)
        Step(rows);
    EXPECT_FALSE(rows.Pending());
    return steps;
}

std::u16string WholeText(const ConsoleRows& rows) { return rows.Text(0, rows.TextLength()); }

struct Pane {
    ConsoleLines lines;
    ConsoleRows rows{lines};

    void Add(std::initializer_list<std::string> added)
    {
        for (const auto& l : added)
            lines.Add(l);
    }
};

TEST(ConsoleRows, CatchUpInStepsWithEveryLineInOrderAndHugeLinesOnRows)
{
    Pane pane;
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back("line " + std::to_string(i));
    std::string huge;
    for (int i = 0; huge.size() < 300000; ++i)
        huge += std::to_string(i) + ",";
    lines.push_back(huge);
    lines.push_back("");
    lines.push_back("after the huge line");
    for (const auto& l : lines)
        pane.lines.Add(l);
    EXPECT_GT(CatchUp(pane.rows), 3) << "a flood is indexed over several steps";

    Rows expected;
    for (const auto& l : lines)
        for (auto& row : AsciiRows(l))
            expected.push_back(row);
    EXPECT_EQ(RowsOf(pane.rows), expected);
    EXPECT_EQ(pane.rows.LineCount(), lines.size());
    EXPECT_EQ(pane.rows.WidestRow(), ConsoleRows::kRowChars);
}

TEST(ConsoleRows, AStepStopsAtItsRowLimit)
{
    // The limit is looked at between batches of lines, as the clock is.
    Pane pane;
    for (int i = 0; i < 5000; ++i)
        pane.lines.Add("line");
    pane.rows.DropChanged();
    pane.rows.Index(std::chrono::hours(1), 7);
    EXPECT_GE(pane.rows.Count(), 7u);
    EXPECT_LT(pane.rows.Count(), 5000u);
    EXPECT_TRUE(pane.rows.Pending());
    pane.rows.Index(std::chrono::hours(1));
    EXPECT_EQ(pane.rows.Count(), 5000u);
    EXPECT_FALSE(pane.rows.Pending());
}

TEST(ConsoleRows, LinesChangedWhileIndexingShowAsTheyAreNowAndTheWidestRowFollows)
{
    Pane pane;
    const std::string huge(1000000, 'h');
    pane.Add({"banner", huge});
    Step(pane.rows);
    Step(pane.rows);
    ASSERT_TRUE(pane.rows.Pending()) << "the huge line is still going in";
    // A folded progress line takes the place of the line being indexed.
    pane.lines.Replace(1, "Wrote 2 of 650 MB (Buffer 98%).");
    pane.lines.Add(huge);
    CatchUp(pane.rows);
    Rows expected = {u"banner", u"Wrote 2 of 650 MB (Buffer 98%)."};
    for (auto& row : AsciiRows(huge))
        expected.push_back(row);
    EXPECT_EQ(RowsOf(pane.rows), expected);
    EXPECT_EQ(pane.rows.WidestRow(), ConsoleRows::kRowChars);

    pane.lines.Replace(2, "last");
    EXPECT_EQ(pane.rows.FirstChangedRow(), 2u);
    CatchUp(pane.rows);
    EXPECT_EQ(RowsOf(pane.rows), (Rows{u"banner", u"Wrote 2 of 650 MB (Buffer 98%).", u"last"}));
    EXPECT_EQ(pane.rows.WidestRow(), 31) << "the widest row left";

    // A line added but not indexed yet takes no row.
    pane.lines.Add("pending");
    EXPECT_EQ(pane.rows.FirstChangedRow(), pane.rows.Count());
    pane.lines.Clear();
    pane.lines.Add("fresh");
    EXPECT_EQ(pane.rows.FirstChangedRow(), 0u);
    CatchUp(pane.rows);
    EXPECT_EQ(RowsOf(pane.rows), Rows{u"fresh"});
    EXPECT_EQ(pane.rows.WidestRow(), 5);
}

TEST(ConsoleRows, RowsNeverSplitACharacterOutsideTheBasicPlane)
{
    // "a" then U+1F600 (four UTF-8 bytes, two UTF-16 units): a row end at
    // kRowChars falls between the halves of a pair.
    std::string line = "a";
    for (int i = 0; i < 1500; ++i)
        line += "\xF0\x9F\x98\x80";
    Pane pane;
    pane.lines.Add(line);
    CatchUp(pane.rows);
    const Rows rows = RowsOf(pane.rows);
    ASSERT_GT(rows.size(), 1u);
    std::u16string joined;
    for (const auto& row : rows) {
        EXPECT_LE(row.size(), size_t{ConsoleRows::kRowChars});
        EXPECT_FALSE(row.front() >= 0xDC00 && row.front() <= 0xDFFF) << "starts with a low surrogate";
        EXPECT_FALSE(row.back() >= 0xD800 && row.back() <= 0xDBFF) << "ends with a high surrogate";
        joined += row;
    }
    EXPECT_EQ(joined, ConsoleRows::Display(line));
}

TEST(ConsoleRows, ALineShowsAsUtf8OnlyWhenAllOfItIsElseAsLatin1)
{
    const std::string pastAChunk(65535, 'x'); // the line is checked 64 KiB at a time
    const struct {
        std::string bytes;
        std::u16string shown;
    } cases[] = {
        {"plain \r with a carriage return", u"plain  with a carriage return"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"caf\u00e9 \u20ac \U0001F600"},
        {"caf\xE9", u"caf\u00e9"},
        {"\xC0\xAF overlong", u"\u00c0\u00af overlong"},
        {"\xED\xA0\x80 surrogate", u"\u00ed\u00a0\u0080 surrogate"},
        {"\xF4\x90\x80\x80 beyond", u"\u00f4\u0090\u0080\u0080 beyond"},
        {"cut \xE2\x82", u"cut \u00e2\u0082"},
        {"\xEF\xBB\xBF" "mark", u"\ufeffmark"},
        {std::string("nul \0 in", 8), u"nul \u2400 in"},
        {pastAChunk + "\xC3\xA9", Wide(pastAChunk) + u"\u00e9"},
        {pastAChunk + "x\xB5", Wide(pastAChunk) + u"x\u00b5"},
    };
    Pane pane;
    for (const auto& c : cases)
        pane.lines.Add(c.bytes);
    CatchUp(pane.rows);
    size_t row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(ConsoleRows::Display(c.bytes), c.shown) << c.bytes.substr(0, 40);
        // The rows of the line, joined.
        std::u16string shown;
        const size_t line = pane.rows.LineOf(row);
        for (; row < pane.rows.Count() && pane.rows.LineOf(row) == line; ++row)
            shown += pane.rows.RowText(row);
        EXPECT_EQ(shown, c.shown) << c.bytes.substr(0, 40);
    }
    EXPECT_EQ(row, pane.rows.Count());
}

TEST(ConsoleRows, TextReadsAsLinesEndedByLineFeedsWithPlacesOfRowsAndLines)
{
    Pane pane;
    pane.Add({"first", std::string(1300, 'h'), "caf\xC3\xA9\r", "Wrote 1 MB"});
    CatchUp(pane.rows);
    const std::u16string whole = u"first\n" + std::u16string(1300, u'h') + u"\ncaf\u00e9\nWrote 1 MB";
    ASSERT_EQ(pane.rows.TextLength(), static_cast<int64_t>(whole.size()));
    EXPECT_EQ(WholeText(pane.rows), whole);
    EXPECT_EQ(pane.rows.Text(3, 1310), whole.substr(3, 1307));
    EXPECT_EQ(pane.rows.Text(-5, 3), u"fir");
    EXPECT_EQ(pane.rows.Text(1310, 99999), whole.substr(1310));

    // Rows: "first", three of the long line, "café", "Wrote 1 MB".
    ASSERT_EQ(pane.rows.Count(), 6u);
    const struct {
        size_t row;
        int64_t offset;
        size_t line;
    } places[] = {{0, 0, 0}, {1, 6, 1}, {2, 6 + 512, 1}, {3, 6 + 1024, 1}, {4, 1307, 2}, {5, 1312, 3}};
    for (const auto& p : places) {
        EXPECT_EQ(pane.rows.RowOffset(p.row), p.offset) << p.row;
        EXPECT_EQ(pane.rows.RowAt(p.offset), p.row) << p.row;
        EXPECT_EQ(pane.rows.RowAt(p.offset + 1), p.row) << p.row;
        EXPECT_EQ(pane.rows.LineAt(p.offset), p.line) << p.row;
    }
    EXPECT_EQ(pane.rows.RowAt(1306), 3u) << "the line feed belongs to the row before it";
    EXPECT_EQ(pane.rows.RowOffset(6), pane.rows.TextLength());
    EXPECT_EQ(pane.rows.LineOffset(2), 1307);
    EXPECT_EQ(pane.rows.LineOffset(4), pane.rows.TextLength());

    // Until the rows catch up, the text as shown is what the lines held.
    pane.lines.Replace(3, "Wrote 2 MB");
    EXPECT_EQ(pane.rows.TextAsShown(1311, pane.rows.TextLength()), u"\nWrote 1 MB");
    CatchUp(pane.rows);
    EXPECT_EQ(pane.rows.Text(1311, pane.rows.TextLength()), u"\nWrote 2 MB");
    pane.lines.Clear();
    EXPECT_EQ(pane.rows.TextAsShown(0, 5), u"first");
    CatchUp(pane.rows);
    EXPECT_EQ(pane.rows.TextLength(), 0);
    EXPECT_EQ(pane.rows.Count(), 0u);
}

TEST(ConsoleRows, AHugeLineHalfwayInReadsAsTheStartOfItsText)
{
    // "a" then U+1F600 over and over: steps stop at byte counts that fall
    // inside a character three times in four.
    std::string line = "a";
    while (line.size() < 400000)
        line += "\xF0\x9F\x98\x80";
    Pane pane;
    pane.lines.Add(line);
    const std::u16string whole = ConsoleRows::Display(line);
    int halfway = 0;
    for (int step = 0; step < 1000 && pane.rows.Pending(); ++step) {
        Step(pane.rows);
        const int64_t length = pane.rows.TextLength();
        halfway += length > 0 && length < static_cast<int64_t>(whole.size());
        ASSERT_EQ(pane.rows.Text(0, length), whole.substr(0, static_cast<size_t>(length))) << "after step " << step;
    }
    EXPECT_FALSE(pane.rows.Pending());
    EXPECT_GT(halfway, 2);
}

} // namespace
} // namespace qm
