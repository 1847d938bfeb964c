#include "commands/DriveLine.h"
#include "jobs/OutputFolding.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;
const std::string kBanner = "Quillmoor: Writing a cd from an image...";
const std::string CR = "\r";
const std::string kProgress1 = "Wrote 1 of 650 MB (Buffer 100%).";
const std::string kProgress2 = "Wrote 2 of 650 MB (Buffer 98%).";
// Newer cdrdao builds print "(Buffers": not the marker, so a long line.
const std::string kTwoBuffers = "Wrote 5 of 650 MB (Buffers 100%  98%).";

struct Case {
    const char* name;
    OutputFold fold;
    Lines before;
    std::vector<std::string> deliveries;
    Lines after;
    Lines placed; // what goes to the log
};

// A failing case is named by its name, not dumped as bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Lines Numbered(int n)
{
    Lines l;
    for (int i = 0; i < n; ++i)
        l.push_back("informational line " + std::to_string(i));
    return l;
}

Lines With(Lines l, const std::string& extra)
{
    l.push_back(extra);
    return l;
}

class Folding : public ::testing::TestWithParam<Case> {};

TEST_P(Folding, PaneAndLogAfterDeliveries)
{
    const Case& c = GetParam();
    ConsoleLines pane;
    for (auto& l : c.before)
        pane.Add(l);
    Lines placed;
    for (auto& d : c.deliveries)
        ShowOutput(pane, d.data(), static_cast<uint32_t>(d.size()), c.fold,
                   [&](const std::string& line) { placed.push_back(line); });
    EXPECT_EQ(pane.Lines(), c.after);
    EXPECT_EQ(placed, c.placed);
}

const Case kCases[] = {
    {"two_short_lines_ended_by_cr_take_the_last_line", OutputFold::Read, {kBanner, CR},
     {"00:01:00\r00:02:00\r"}, {kBanner, "00:02:00"}, {"00:01:00", "00:02:00"}},
    {"long_line_after_short_is_added_and_next_short_too", OutputFold::Write, {kBanner, CR},
     {"00:01:00\rWriting track 01 (mode AUDIO/AUDIO )...\n00:02:00\r"},
     {kBanner, "00:01:00", "Writing track 01 (mode AUDIO/AUDIO )...", "00:02:00"},
     {"00:01:00", "Writing track 01 (mode AUDIO/AUDIO )...", "00:02:00"}},
    {"read_marker_replaces_any_last_line", OutputFold::Read, {kBanner, "Copying audio tracks 1-2"},
     {kProgress1 + "\r" + kProgress2 + "\r"}, {kBanner, kProgress2}, {kProgress1, kProgress2}},
    {"write_marker_added_after_plain_line_then_replaces", OutputFold::Write, {kBanner, "Writing track 01"},
     {kProgress1 + "\r", kProgress2 + "\r"}, {kBanner, "Writing track 01", kProgress2}, {kProgress1, kProgress2}},
    {"copy_folds_as_write", OutputFold::Copy, {kBanner, "Writing track 01"},
     {kProgress1 + "\r" + kProgress2 + "\r"}, {kBanner, "Writing track 01", kProgress2}, {kProgress1, kProgress2}},
    {"blank_lines_are_neither_shown_nor_logged", OutputFold::Read, {kBanner, "long line here"},
     {"\r\n   \t\r\n\r\r\x01 \n"}, {kBanner, "long line here"}, {}},
    {"blank_is_no_last_line", OutputFold::Read, {kBanner, "12345678"}, {"a\r\n \r\nb\r\n"}, {kBanner, "b"},
     {"a", "b"}},
    {"line_ends_cr_crlf_lf", OutputFold::Plain, {}, {"one\r\ntwo\rthree\nfour\r\rfive"},
     {"one", "two", "three", "four", "five"}, {"one", "two", "three", "four", "five"}},
    {"leading_and_trailing_blanks_stay", OutputFold::Plain, {}, {"  indented line  \n"},
     {"  indented line  "}, {"  indented line  "}},
    {"zero_byte_ends_the_delivery", OutputFold::Plain, {}, {"shown\nalso\0dropped\nline\n"s},
     {"shown", "also"}, {"shown", "also"}},
    {"split_line_becomes_two_lines", OutputFold::Write, {kBanner, "Writing track 01"},
     {"Starting write at speed ", "8...\n"}, {kBanner, "Writing track 01", "Starting write at speed ", "8..."},
     {"Starting write at speed ", "8..."}},
    {"plain_never_folds", OutputFold::Plain, {kBanner, CR}, {"00:01:00\r" + kProgress1 + "\r" + kProgress2 + "\r"},
     {kBanner, CR, "00:01:00", kProgress1, kProgress2}, {"00:01:00", kProgress1, kProgress2}},
    {"eighty_one_lines_then_one_more_is_placed_normally", OutputFold::Read, Numbered(81), {"next line x\n"},
     With(Numbered(81), "next line x"), {"next line x"}},
    {"eighty_two_lines_empty_the_pane_for_the_next", OutputFold::Read, Numbered(82), {"next line x\n"},
     {"next line x"}, {"next line x"}},
    {"plain_never_empties", OutputFold::Plain, Numbered(82), {"next line x\n"}, With(Numbered(82), "next line x"),
     {"next line x"}},
    {"nine_bytes_is_long", OutputFold::Write, {kBanner, CR}, {"123456789\r12345678\r"},
     {kBanner, CR, "123456789", "12345678"}, {"123456789", "12345678"}},
    {"buffers_plural_is_no_marker", OutputFold::Read, {kBanner, CR}, {kTwoBuffers + "\r" + kTwoBuffers + "\r"},
     {kBanner, CR, kTwoBuffers, kTwoBuffers}, {kTwoBuffers, kTwoBuffers}},
    {"empty_pane_takes_the_first_line", OutputFold::Read, {}, {"12\r" + kProgress1 + "\r"}, {kProgress1},
     {"12", kProgress1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Folding, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DriveLines, BothFormsAreTakenWholeOthersDropped)
{
    const std::string scan = "Cdrdao version 1.2.5 - (C) somebody\r\n"
                             "0,0,0: HL-DT-ST, DVDRAM GH24NS, 1.00  \r\n"
                             " 0,1,0: leading blank\n"
                             "10,0,0: two-digit bus\n"
                             ",0,0: starts with comma\n"
                             "no comma at all\n"
                             "\n"
                             "/dev/sr1 : ACME    , Burner 52x , 1.0\n"
                             "/dev/sr2: no blank before colon\n"
                             "1,2,0: partial";
    EXPECT_EQ(DriveLinesOf(scan.data(), static_cast<uint32_t>(scan.size())),
              (Lines{"0,0,0: HL-DT-ST, DVDRAM GH24NS, 1.00  ", "/dev/sr1 : ACME    , Burner 52x , 1.0",
                     "1,2,0: partial"}));
    EXPECT_EQ(DriveAddress("0,1,0: X, Y, Z"), "0,1,0");
    EXPECT_EQ(DriveAddress("/dev/sr1 : ACME, Burner, 1.0"), "/dev/sr1");
}

// Cutting a read into slices must give exactly the lines of the whole read.
TEST(TextSlices, PiecesGiveTheLinesOfTheWhole)
{
    const std::string longLine(300, 'L');
    const std::string texts[] = {
        "one\ntwo\r\nthree\rfour\n\nfive",
        "ab\r\ncd\r\nef\r\ngh\r\n",       // CR LF at every possible cut
        "Wrote 1 (Buffer 9%).\rWrote 2 (Buffer 9%).\r",
        "short\n" + longLine + "\nshort\n" + longLine, // lines longer than the bound
        "before\nzero\0after\nmore\nlines\n"s,      // a zero byte ends the whole read
        "\0leading zero\nrest\n"s,
        std::string(500, 'x'),
    };
    for (const std::string& text : texts) {
        for (size_t bound : {1u, 2u, 3u, 7u, 64u}) {
            std::vector<std::string> pieces;
            size_t at = 0;
            while (at < text.size()) {
                const size_t n = TextSliceLength(text.data() + at, text.size() - at, bound);
                ASSERT_GT(n, 0u);
                pieces.push_back(text.substr(at, n));
                at += n;
            }
            Lines sliced;
            for (const std::string& p : pieces)
                for (const std::string& line : SplitTextLines(p))
                    sliced.push_back(line);
            EXPECT_EQ(sliced, SplitTextLines(text)) << "bound " << bound << " text " << text;
        }
    }
}

} // namespace
} // namespace qm
