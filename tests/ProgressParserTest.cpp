// cdrdao's lines, printed from the very format strings of Debian's cdrdao
// 1.2.4, fed as the tool's deliveries (split where a pipe may split them),
// and the progress read from them.
#include "jobs/ImageTracks.h"
#include "jobs/ProgressParser.h"
#include "commands/JobPlan.h"
#include "jobs/ProgressText.h"
#include "jobs/StopQuestion.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>

namespace qm {
namespace {

using Unit = JobProgress::Unit;
using Clock = ProgressParser::Clock;

// cdrdao's message(): the format, and a line end unless it ends in a blank
// or a carriage return.
std::string Say(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string s = buffer;
    if (!s.empty() && s.back() != ' ' && s.back() != '\r')
        s += "\n";
    return s;
}

// Cuts text into deliveries at the given offsets.
std::vector<std::string> Cut(const std::string& text, std::vector<size_t> at)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t to : at) {
        parts.push_back(text.substr(from, to - from));
        from = to;
    }
    parts.push_back(text.substr(from));
    return parts;
}

struct Expected {
    std::string phase;
    int track, tracks;
    Unit unit;
    long done, total;
    int fifo, drive;
};

struct Case {
    const char* name;
    std::vector<std::string> deliveries;
    Expected expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kWrote = Say("Wrote %ld of %ld MB (Buffers %3d%% %3d%%).\r", 120L, 410L, 100, 97);
const std::string kCopyAudio = Say("Copying audio tracks %d-%d: start %s, ", 1, 3, "00:02:00") +
                               Say("length %s to \"%s\"...", "10:00:00", "data.bin");
const std::string kCopyData = Say("Copying data track %d (%s): start %s, ", 1, "MODE1", "00:00:00") +
                              Say("length %s to \"%s\"...", "60:00:00", "data.bin");

class ProgressTable : public ::testing::TestWithParam<Case> {};

TEST_P(ProgressTable, ReadsTheFigures)
{
    const Case& c = GetParam();
    ProgressParser parser;
    const Clock::time_point t0{};
    parser.Start(t0);
    for (const std::string& d : c.deliveries)
        parser.Feed(d.data(), d.size(), t0);
    const JobProgress& p = parser.Progress();
    const Expected& e = c.expected;
    EXPECT_EQ(p.phase, e.phase);
    EXPECT_EQ(p.track, e.track);
    EXPECT_EQ(p.tracks, e.tracks);
    EXPECT_EQ(p.unit, e.unit);
    EXPECT_EQ(p.done, e.done);
    EXPECT_EQ(p.total, e.total);
    EXPECT_EQ(p.fifo, e.fifo);
    EXPECT_EQ(p.drive, e.drive);
}

INSTANTIATE_TEST_SUITE_P(
    Cdrdao, ProgressTable,
    ::testing::Values(
        Case{"two buffers, whole", {kWrote}, {"Writing", 0, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"two buffers, split inside a number and a word",
             Cut(kWrote, {8, 24, 32}),
             {"Writing", 0, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"split before the carriage return",
             Cut(kWrote, {kWrote.size() - 1}),
             {"Writing", 0, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"a line without its end is not read yet",
             {kWrote, Say("Wrote %ld of %ld MB (Buffer %3d%%).\r", 130L, 410L, 88).substr(0, 30)},
             {"Writing", 0, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"one buffer", {Say("Wrote %ld of %ld MB (Buffer %3d%%).\r", 5L, 650L, 9)},
             {"Writing", 0, 0, Unit::Megabytes, 5, 650, 9, -1}},
        Case{"no buffer", {Say("Wrote %ld of %ld MB.\r", 7L, 650L)}, {"Writing", 0, 0, Unit::Megabytes, 7, 650, -1, -1}},
        Case{"the track being written",
             {Say("Writing track %02d (mode %s/%s %s)...", 3, "AUDIO", "AUDIO", ""), kWrote},
             {"Writing track 3", 3, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"the track count of a toc-size line",
             {Say("%s: %d tracks, length %s, %ld blocks, %ld MB", "disc.toc", 12, "45:00:00", 202500L, 454L),
              Say("Writing track %02d (mode %s/%s %s)...", 3, "AUDIO", "AUDIO", "")},
             {"Writing track 3 of 12", 3, 12, Unit::None, 0, 0, -1, -1}},
        Case{"numbers past INT_MAX are held, never negative",
             {Say("%s: %s tracks, length %s, %ld blocks, %ld MB", "disc.toc", "99999999999999999999", "45:00:00",
                  202500L, 454L),
              Say("Writing track %s (mode %s/%s %s)...", "4294967297", "AUDIO", "AUDIO", "")},
             {"Writing track 2147483647 of 2147483647", 2147483647, 2147483647, Unit::None, 0, 0, -1, -1}},
        Case{"phases", {Say("Starting write "), Say("simulation "), Say("at speed %d...", 8)},
             {"Starting simulation", 0, 0, Unit::None, 0, 0, -1, -1}},
        Case{"power calibration", {Say("Executing power calibration...")},
             {"Power calibration", 0, 0, Unit::None, 0, 0, -1, -1}},
        Case{"lead-in", {Say("Writing lead-in and gap...")}, {"Writing lead-in", 0, 0, Unit::None, 0, 0, -1, -1}},
        Case{"flushing keeps the figures", {kWrote, Say("Flushing cache...")},
             {"Flushing cache", 0, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"blanking", {Say("Blanking disk...")}, {"Blanking disk", 0, 0, Unit::None, 0, 0, -1, -1}},
        Case{"finished", {kWrote, Say("Simulation finished successfully.")},
             {"Finished", 0, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"a range of audio tracks gives the length", {kCopyAudio},
             {"Reading track 1 of 3", 1, 3, Unit::Seconds, 0, 600, -1, -1}},
        Case{"the short position lines the pane folds, past the start",
             {kCopyAudio, Say("%02d:%02d:00\r", 5, 2)},
             {"Reading track 1 of 3", 1, 3, Unit::Seconds, 300, 600, -1, -1}},
        Case{"position split over deliveries, next track",
             Cut(kCopyAudio + Say("Track %d...", 2) + Say("%02d:%02d:00\r", 7, 2), {kCopyAudio.size() + 11, kCopyAudio.size() + 14}),
             {"Reading track 2 of 3", 2, 3, Unit::Seconds, 420, 600, -1, -1}},
        Case{"a data track", {kCopyData, Say("%02d:%02d:00\r", 30, 0)},
             {"Reading track 1", 1, 0, Unit::Seconds, 1800, 3600, -1, -1}},
        Case{"a position before any range is no figure", {Say("%02d:%02d:00\r", 1, 0)},
             {"", 0, 0, Unit::None, 0, 0, -1, -1}},
        Case{"reading the toc", {Say("Reading toc data...")}, {"Reading TOC", 0, 0, Unit::None, 0, 0, -1, -1}},
        Case{"on-the-fly copy", {Say("Read %ld of %ld MB (Buffer %3d%%).\r", 40L, 600L, 75)},
             {"Reading", 0, 0, Unit::Megabytes, 40, 600, 75, -1}},
        Case{"CR LF split between deliveries", {"Writing track 02 (mode AUDIO/AUDIO )...\r", "\n", kWrote},
             {"Writing track 2", 2, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"repeats are stepped over, a longer look-alike is not",
             {"Wrote 1 of 20 MB.\rWrote 1 of 20 MB.\r\nWrote 1 of 20 MB.\rWrote 1 of 200 MB.\r"},
             {"Writing", 0, 0, Unit::Megabytes, 1, 200, -1, -1}},
        Case{"an endless line is dropped, the next one read",
             {std::string(5000, 'x'), "Wrote 1 of 2 MB.\r" + kWrote},
             {"Writing", 0, 0, Unit::Megabytes, 120, 410, 100, 97}},
        Case{"our verifier's track lines", {"Verifying track 3 of 12\n"},
             {"Verifying track 3 of 12", 3, 12, Unit::None, 0, 0, -1, -1}},
        Case{"other lines change nothing",
             {kWrote, Say("WARNING: "), Say("Found %ld Q sub-channels with CRC errors.", 3L), Say("Wrote %ld blocks. Buffer fill min %d%%/max %d%%.", 300L, 90, 100)},
             {"Writing", 0, 0, Unit::Megabytes, 120, 410, 100, 97}}));

// A parser fed at given seconds from its start; at() answers the time left.
class TimedParser : public ::testing::Test {
protected:
    void SetUp() override { parser.Start(t0); }
    int at(int seconds, const std::string& line)
    {
        parser.Feed(line.data(), line.size(), t0 + std::chrono::seconds(seconds));
        return parser.Progress().secondsLeft;
    }
    ProgressParser parser;
    const Clock::time_point t0{};
};

TEST_F(TimedParser, TimeLeftFromTheRateOnceEnoughDataExists)
{
    EXPECT_EQ(at(10, Say("Wrote %ld of %ld MB.\r", 0L, 100L)), -1);
    EXPECT_EQ(at(14, Say("Wrote %ld of %ld MB.\r", 40L, 100L)), -1); // 4 s of data: too soon
    EXPECT_EQ(at(16, Say("Wrote %ld of %ld MB.\r", 60L, 100L)), 4); // 60% in 6 s: 4 s to go
    EXPECT_EQ(at(18, Say("Flushing cache...")), -1);
}

TEST_F(TimedParser, ANewRangeStartsItsOwnRate)
{
    at(0, kCopyAudio);
    EXPECT_EQ(at(10, Say("%02d:%02d:00\r", 5, 2)), 10);
    at(11, kCopyData);
    EXPECT_EQ(parser.Progress().done, 0);
    EXPECT_EQ(at(12, Say("%02d:%02d:00\r", 6, 0)), -1);
}

TEST(ProgressParser, FinishReadsTheLastPartialLineAndKeepsTheResult)
{
    ProgressParser parser;
    const Clock::time_point t0{};
    parser.Start(t0);
    const std::string last = "Wrote 410 of 410 MB.";
    parser.Feed(last.data(), last.size(), t0);
    EXPECT_EQ(parser.Progress().done, 0);
    parser.Finish(false, "Failed (exit status 1)", t0 + std::chrono::seconds(12));
    EXPECT_EQ(parser.Progress().done, 410);
    EXPECT_EQ(parser.Progress().state, JobProgress::State::Failed);
    EXPECT_EQ(parser.Progress().result, "Failed (exit status 1)");
    EXPECT_EQ(parser.Elapsed(t0 + std::chrono::seconds(99)), std::chrono::seconds(12));

    parser.Start(t0);
    EXPECT_EQ(parser.Progress().state, JobProgress::State::Running);
    EXPECT_FALSE(parser.Progress().HasFigures());
    EXPECT_TRUE(parser.Progress().result.empty());
}

// Stopping asks only once the tool has begun to change the disc, in the
// words of what it does; a simulation, the pause before writing, a read or
// a tool waiting for a disc stop unasked.
TEST(StopQuestion, OnlyOnceTheDiscIsTouched)
{
    const std::string waiting = Say("Please insert a recordable medium and hit enter.");
    const std::string starting = Say("Starting write at speed %d...", 8) +
                                 Say("Pausing 10 seconds - hit CTRL-C to abort.") + Say("Executing power calibration...");
    const std::string track = Say("Writing track %02d (mode %s/%s %s)...", 1, "AUDIO", "AUDIO", "");
    const struct {
        const char* what;
        JobKind kind;
        std::string output;
        bool toolWaits;
        std::string question; // "" for none
    } cases[] = {
        {"waiting for a disc", JobKind::WriteImage, waiting, true, ""},
        {"its pause and the power calibration", JobKind::WriteImage, starting, false, ""},
        {"the lead-in", JobKind::WriteImage, starting + Say("Writing lead-in and gap..."), false, "Stop writing?"},
        {"a track", JobKind::WriteAudioCd, starting + track, false, "Stop writing?"},
        {"the figures alone", JobKind::CopyCd, kWrote, false, "Stop writing?"},
        {"the copy's reading", JobKind::CopyCd, kCopyData, false, ""},
        {"a simulation", JobKind::WriteImage, Say("Starting write simulation at speed %d...", 8) + track + kWrote, false,
         ""},
        {"a blank", JobKind::BlankCdRwFull, Say("Blanking disk..."), false, "Stop blanking?"},
        {"a blank not begun", JobKind::BlankCdRw, "", false, ""},
        {"a read", JobKind::ReadCd, kCopyAudio, false, ""},
        {"a new disc asked for after a write began", JobKind::CopyCd, kWrote + waiting, true, ""},
    };
    for (const auto& c : cases) {
        ProgressParser parser;
        parser.Start({});
        parser.Feed(c.output.data(), c.output.size(), {});
        const StopQuestion q = StopQuestionFor(LaunchOf(c.kind, {}), parser.Progress(), c.toolWaits);
        EXPECT_EQ(q.text.substr(0, c.question.size()), c.question) << c.what;
        EXPECT_EQ(q.Asks(), !c.question.empty()) << c.what;
    }
    JobLaunch blank = LaunchOf(JobKind::BlankCdRw, {});
    JobProgress touched;
    touched.writingStarted = true;
    EXPECT_EQ(StopQuestionFor(blank, touched, false).text, "Stop blanking? The disc will be left partly erased.");
    EXPECT_EQ(StopQuestionFor(blank, touched, false).buttons, (std::vector<std::string>{"Stop", "Keep Blanking"}));
    const StopQuestion write = StopQuestionFor(LaunchOf(JobKind::WriteImage, {}), touched, false);
    EXPECT_EQ(write.text, "Stop writing? The disc will probably be unusable.");
    EXPECT_EQ(write.buttons, (std::vector<std::string>{"Stop", "Keep Writing"}));
}

TEST(ProgressText, ResultsNamesAndClock)
{
    EXPECT_EQ(ExitResult(0), "Done");
    EXPECT_EQ(ExitResult(1), "Failed (exit status 1)");
    EXPECT_EQ(ExitResult(143), "Failed (exit status 143)");
    EXPECT_EQ(ExitResult(-1), "Failed");
    EXPECT_EQ(BannerOf("Writing a cd from an image"), "Quillmoor: Writing a cd from an image...");
    EXPECT_EQ(ClockText(65), "1:05");
    EXPECT_EQ(ClockText(3723), "1:02:03");
}

TEST(ProgressText, AWriteInShortAndInFull)
{
    JobProgress p;
    p.state = JobProgress::State::Running;
    p.phase = "Writing track 3 of 12";
    p.unit = Unit::Megabytes;
    p.done = 205;
    p.total = 410;
    p.secondsLeft = 130;
    p.fifo = 100;
    p.drive = 97;
    std::vector<std::string> texts;
    for (const ProgressPart& part : ShortProgress(p))
        texts.push_back(part.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Writing track 3 of 12", "50%", "205/410 MB", "2:10 left", "buffers 100% 97%"}));
    EXPECT_EQ(ProgressDetail("Writing a cd from an image", p),
              "Writing a cd from an image\nWriting track 3 of 12\n50% done: 205 of 410 MB\nAbout 2:10 left\n"
              "FIFO buffer 100%, drive buffer 97%");

    p.state = JobProgress::State::Failed;
    p.result = "Failed (exit status 1)";
    ASSERT_EQ(ShortProgress(p).size(), 1u);
    EXPECT_EQ(ShortProgress(p)[0].text, "Failed (exit status 1)");
    EXPECT_EQ(ProgressDetail("Writing a cd from an image", p), "Writing a cd from an image\nFailed (exit status 1)");
}

TEST(ImageTracks, CountsTheTracksOfATocFileAndACueSheet)
{
    EXPECT_EQ(TracksInToc("CD_DA\n// TRACK AUDIO\nTRACK AUDIO\nFILE \"a.wav\" 0\n\n  TRACK AUDIO\r\nTRACKS 2\n"), 2);
    // A word in a string is no statement; a bad character does not end the count.
    EXPECT_EQ(TracksInToc("CD_DA\nCD_TEXT { TITLE \"TRACK AUDIO\" }\nTRACK AUDIO ~TRACK AUDIO\n"), 2);
    EXPECT_EQ(TracksInToc("TRACK AUDIO\nFILE \"TRACK \\\" TRACK\" 0\n"), 1);
    EXPECT_EQ(TracksInCue("FILE \"a.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
                          "  track 02 audio\r\n  TRACK 03 MODE1/2352"),
              3);
    EXPECT_EQ(TracksInToc(""), 0);
    EXPECT_EQ(TracksInCue(""), 0);
    EXPECT_EQ(TracksInImageFile("/nonexistent/disc.toc"), 0);
}

} // namespace
} // namespace qm
