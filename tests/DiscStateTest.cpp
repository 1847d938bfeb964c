// What the writer holds, from cdrdao disk-info's own lines.
#include "commands/DiscState.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

const char kBlankRw[] =
    "That data below may not reflect the real status of the inserted medium\n"
    "if a simulation run was performed before. Reload the medium in this case.\n"
    "\n"
    "CD-RW                : yes\n"
    "Total Capacity       : 79:59:74 (359999 blocks, 703/807 MB)\n"
    "CD-R medium          : Ritek Co.\n"
    "                       Short Strategy Type, e.g. Phthalocyanine\n"
    "Recording Speed      : 4X - 10X\n"
    "CD-R empty           : yes\n"
    "Toc Type             : CD-DA or CD-ROM\n"
    "Sessions             : 0\n"
    "Last Track           : 0\n"
    "Appendable           : yes\n"
    "Remaining Capacity   : 79:59:74 (359999 blocks, 703/807 MB)\n";

const char kWrittenR[] =
    "CD-RW                : no\r\n"
    "Total Capacity       : n/a\r\n"
    "CD-R empty           : no\r\n"
    "Toc Type             : CD-DA or CD-ROM\r\n"
    "Sessions             : 1\r\n"
    "Last Track           : 12\r\n"
    "Appendable           : no\r\n"
    "Remaining Capacity   : n/a\r\n";

const char kAppendable[] =
    "CD-RW                : no\n"
    "Total Capacity       : 79:59:74 (359999 blocks, 703/807 MB)\n"
    "CD-R empty           : no\n"
    "Appendable           : yes\n"
    "Remaining Capacity   : 40:00:00 (180000 blocks, 351/403 MB)\n";

TEST(DiscStateTest, EachAnswerOfTheToolIsToldInAUsersWords)
{
    struct Case {
        const char* name;
        std::string output;
        int exit;
        DiscState::Kind kind;
        int64_t free;
        std::string said;
    } cases[] = {
        {"blank CD-RW", kBlankRw, 0, DiscState::Kind::Blank, 359999, "Blank CD-RW, 79:59 free"},
        {"written CD-R, CR LF", kWrittenR, 0, DiscState::Kind::NotBlank, -1, "CD-R, not blank"},
        {"appendable", kAppendable, 0, DiscState::Kind::NotBlank, 180000, "CD-R, not blank, 40:00 free to append"},
        {"no disc", "ERROR: Unit not ready, giving up.\n", 1, DiscState::Kind::NoDisc, -1, "No disc"},
        {"a tray that closed while asked", std::string("WARNING: Unit not ready, still trying...\n") + kBlankRw, 0,
         DiscState::Kind::Blank, 359999, "Blank CD-RW, 79:59 free"},
        // A failure for any other reason is not a blank disc, whatever came before it.
        {"failed after the lines", kBlankRw, 1, DiscState::Kind::Unknown, -1, "Not known"},
        {"nothing", "", 0, DiscState::Kind::Unknown, -1, "Not known"},
        {"no empty line", "CD-RW                : yes\n", 0, DiscState::Kind::Unknown, -1, "Not known"},
    };
    for (const Case& c : cases) {
        const DiscState d = ParseDiscState(c.output, c.exit);
        EXPECT_EQ(d.kind, c.kind) << c.name;
        EXPECT_EQ(d.FreeFrames(), c.free) << c.name;
        EXPECT_EQ(d.Describe(), c.said) << c.name;
    }
}

TEST(DiscStateTest, ABrokenCapacityIsNotARoom)
{
    const DiscState d = ParseDiscState("CD-R empty : yes\nRemaining Capacity : 79:59:74 (-5 blocks, x)\n"
                                       "Total Capacity : (12blocks)\n",
                                       0);
    EXPECT_EQ(d.kind, DiscState::Kind::Blank);
    EXPECT_EQ(d.FreeFrames(), -1);
    EXPECT_EQ(d.Describe(), "Blank CD-R");
}

} // namespace
} // namespace qm
