#include "platform/Error.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ErrorText, PeriodIsAddedWhenLastCharacterSortsAfterIt)
{
    EXPECT_EQ(ErrorDisplayText("Error creating process : 2"), "Error creating process : 2.");
    EXPECT_EQ(ErrorDisplayText("Disk full"), "Disk full.");
    EXPECT_EQ(ErrorDisplayText("Done."), "Done.");
    EXPECT_EQ(ErrorDisplayText("Why?"), "Why?.");
    EXPECT_EQ(ErrorDisplayText("ends in blank "), "ends in blank ");
    EXPECT_EQ(ErrorDisplayText("a-"), "a-");
    EXPECT_EQ(ErrorDisplayText(""), "");
}

} // namespace
} // namespace qm
