// The lines with which cdrdao waits for the user, and the line that says how
// a job ended.
#include "jobs/JobResult.h"
#include "jobs/ToolPrompt.h"
#include "jobs/ProgressText.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ToolPrompt, CdrdaosQuestionsAreKnown)
{
    struct Case {
        std::string line;
        bool prompt;
        int lastChoice;
    };
    const Case cases[] = {
        {"Please insert a recordable medium and hit enter.", true, -1},
        {"Cannot determine disk status - hit enter to try again.", true, -1},
        {"Disk seems to be written - hit return to reload disk.", true, -1},
        {"Select match, 0 for none [0-3]?", true, 3},
        {"Select match, 0 for none [0-12]? ", true, 12},
        {"Select match, 0 for none [0-x]?", false, 0},
        {"No match selected.", false, 0},
        {"Writing track 01 (mode AUDIO/AUDIO )...", false, 0},
    };
    for (const Case& c : cases) {
        const auto p = PromptIn(c.line);
        ASSERT_EQ(p.has_value(), c.prompt) << c.line;
        if (p)
            EXPECT_EQ(p->lastChoice, c.lastChoice) << c.line;
    }
    EXPECT_EQ(PromptIn("  Please insert a recordable medium and hit enter.\r")->question,
              "Please insert a recordable medium and hit enter.");
}

TEST(ToolPrompt, EndNotes)
{
    EXPECT_EQ(EndNote("cdrdao", 0, false), "");
    EXPECT_EQ(EndNote("cdrdao", 1, false), "Failed: cdrdao ended with exit status 1.");
    EXPECT_EQ(EndNote("cdrdao", 143, true), "Stopped.");
    EXPECT_EQ(EndNote("cdrdao", 0, true), "Stopped.") << "stopped by the user even when the tool ends well";
}

// cdrdao asks without a line end, and a question may come in pieces.
TEST(ToolPrompt, WatchJoinsPiecesAndTellsEachQuestionOnce)
{
    PromptWatch watch;
    auto out = [&](const std::string& bytes) { return watch.Output(bytes.data(), bytes.size()); };
    EXPECT_FALSE(out("Found 3 matches.\nSelect match, 0 for "));
    const auto asked = out("none [0-3]? ");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->question, "Select match, 0 for none [0-3]?");
    EXPECT_EQ(asked->lastChoice, 3);
    EXPECT_TRUE(watch.Asking());
    EXPECT_FALSE(out("")) << "told once";

    EXPECT_EQ(watch.Answer(2), std::optional<std::string>("2\n"));
    EXPECT_FALSE(watch.Asking()) << "the strip goes";
    EXPECT_EQ(watch.Answer(1), std::nullopt) << "a second click sends nothing";
    EXPECT_FALSE(out("\nReading CDDB record...\n")) << "the end of the answered line is no new question";

    // The tool asks again: told again, in one read, among other lines.
    const auto again = out("Cannot determine disk status - hit enter to try again.\nWARNING: x\n");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->lastChoice, -1);
    watch.Dismiss();
    EXPECT_FALSE(watch.Asking());
    EXPECT_EQ(watch.Answer(0), std::nullopt) << "a question the tool went past takes no answer";

    // Line ends of every kind, and a question that grows a period later.
    EXPECT_TRUE(out("Please insert a recordable medium and hit enter"));
    EXPECT_FALSE(out(".\r\n"));
    EXPECT_EQ(watch.Answer(5), std::optional<std::string>("\n"));
    EXPECT_TRUE(out("Select match, 0 for none [0-1]?"));
    EXPECT_EQ(watch.Answer(7), std::optional<std::string>("1\n")) << "a choice past the last is the last";
}

TEST(JobResult, QuotesCdrdaosOwnErrorWithAHint)
{
    struct Case {
        const char* what;
        std::string output;
        int exitStatus;
        bool stopped;
        std::string line;
        std::string hintHas; // "" for no hint
    };
    const Case cases[] = {
        {"write data failed",
         "Writing track 01 (mode AUDIO/AUDIO )...\nERROR: Write data failed.\r\nERROR: Writing failed.\n", 1, false,
         "Failed: Write data failed (cdrdao exit status 1).", "lower writing speed"},
        {"no disc",
         "WARNING: Unit not ready, still trying...\nWARNING: Unit not ready, still trying...\n"
         "ERROR: Unit not ready, giving up.\n",
         1, false, "Failed: Unit not ready, giving up (cdrdao exit status 1).", "Is there a disc"},
        {"not blank", "ERROR: Medium in recorder device is not empty and not appendable.\n", 1, false,
         "Failed: Medium in recorder device is not empty and not appendable (cdrdao exit status 1).", "not blank"},
        {"too long",
         "WARNING: Length of toc (84:52:00, 381900 blocks) exceeds capacity of CD-R (79:59:74, 359849 blocks).\n"
         "ERROR: Please use option '--overburn' to startrecording anyway.\n",
         1, false, "Failed: Please use option '--overburn' to startrecording anyway (cdrdao exit status 1).",
         "longer than the disc holds"},
        {"slow drive, then a failed write",
         "WARNING: Unit not ready, still trying...\nStarting write at speed 16...\n  FATAL ERROR: Write data failed.\n", 1,
         false, "Failed: Write data failed (cdrdao exit status 1).", "lower writing speed"},
        {"no error line", "Reading toc data...\n", 3, false, "Failed: cdrdao ended with exit status 3.", ""},
        {"an error nobody hints at", "ERROR: Cannot open toc file 'x.toc' for reading: No such file\n", 1, false,
         "Failed: Cannot open toc file 'x.toc' for reading: No such file (cdrdao exit status 1).", ""},
        {"killed", "ERROR: Write data failed.\n", -1, false, "Failed: Write data failed (cdrdao).", "lower"},
        {"stopped", "ERROR: Write data failed.\n", 143, true, "Stopped.", "lower"},
        {"done", "WARNING: Unit not ready, still trying...\nWriting finished successfully.\n", 0, false, "",
         "Is there a disc"},
    };
    for (const Case& c : cases) {
        ToolErrors errors;
        for (const std::string& line : SplitTextLines(c.output))
            errors.AddLine(line);
        EXPECT_EQ(ResultLine("cdrdao", c.exitStatus, c.stopped, errors), c.line) << c.what;
        const std::string hint = FailureHint(errors);
        if (c.hintHas.empty())
            EXPECT_EQ(hint, "") << c.what;
        else
            EXPECT_NE(hint.find(c.hintHas), std::string::npos) << c.what << ": " << hint;
    }
    EXPECT_EQ(JobDisplayName(JobKind::WriteAudioCd), "Writing an audio CD");
}

// What the window tells at a run's end: the pane's line, the corner's text
// (the same, as a label), the hint apart, and whether it failed.
TEST(JobResult, OutcomesForThePaneTheCornerAndTheNotification)
{
    ToolErrors errors;
    errors.AddLine("ERROR: Write data failed.");
    const JobOutcome failed = OutcomeOf("cdrdao", 1, false, errors);
    EXPECT_EQ(failed.line, "Failed: Write data failed (cdrdao exit status 1).");
    EXPECT_EQ(failed.result, "Failed: Write data failed (cdrdao exit status 1)");
    EXPECT_NE(failed.hint.find("lower writing speed"), std::string::npos);
    EXPECT_TRUE(failed.failed);
    const JobOutcome stopped = OutcomeOf("cdrdao", 143, true, errors);
    EXPECT_EQ(stopped.line, "Stopped.");
    EXPECT_EQ(stopped.result, "Stopped");
    EXPECT_EQ(stopped.hint, "") << "a stop needs no advice";
    EXPECT_FALSE(stopped.failed);
    const JobOutcome done = OutcomeOf("cdrdao", 0, false, ToolErrors());
    EXPECT_EQ(done.line, "") << "the pane ends \"Task completed\"";
    EXPECT_EQ(done.result, "Done");
    EXPECT_FALSE(done.failed);

    EXPECT_EQ(VerifyOutcome(0, false, "Verified").line, "");
    EXPECT_EQ(VerifyOutcome(0, false, "Verified").result, "Verified");
    EXPECT_EQ(VerifyOutcome(1, false, "Verify failed: track 2").line, "Verify failed: track 2.");
    EXPECT_TRUE(VerifyOutcome(1, false, "Verify failed: track 2").failed);
    EXPECT_EQ(VerifyOutcome(1, true, "").line, "Stopped.");
    EXPECT_EQ(JobBanner(JobKind::WriteImage), "Quillmoor: Writing a cd from an image...");
    EXPECT_EQ(JobBanner(JobKind::BlankCdRw), BannerOf(JobDisplayName(JobKind::BlankCdRw)));
}

// Our own lines wrap at the pane's width, so none has to be scrolled to.
TEST(WrapWords, AtBlanksWherePossible)
{
    using L = std::vector<std::string>;
    EXPECT_EQ(WrapWords("No drive was found by the scan", 12), (L{"No drive was", "found by the", "scan"}));
    EXPECT_EQ(WrapWords("short", 20), L{"short"});
    EXPECT_EQ(WrapWords("/dev/disk/by-id/a-very-long-name x", 10), (L{"/dev/disk/", "by-id/a-ve", "ry-long-na", "me x"}));
    EXPECT_EQ(WrapWords("\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9", 3), (L{"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}))
        << "a character is not cut in two";
    EXPECT_EQ(WrapWords("", 10), L{});
}

} // namespace
} // namespace qm
