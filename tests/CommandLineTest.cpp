#include "support/CommandLine.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(CommandLine, SplitsIntoProgramWords)
{
    using W = std::vector<std::string>;
    struct Case {
        const char* line;
        W words;
    } cases[] = {
        {"cdrdao scanbus", {"cdrdao", "scanbus"}},
        {"  cdrdao\t scanbus  ", {"cdrdao", "scanbus"}},
        {"cdrdao read-cd --datafile \"/home/a b/x.bin\" \"t.toc\"",
         {"cdrdao", "read-cd", "--datafile", "/home/a b/x.bin", "t.toc"}},
        {"toc2mp3  \"\" x", {"toc2mp3", "", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"back\\slash \\\"q", {"back\\slash", "\\q"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

} // namespace
} // namespace qm
