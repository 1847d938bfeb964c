// The lines with which cdrdao waits for the user, and the line that says how
// a job ended.
#include "jobs/ToolPrompt.h"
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
