// Which device events count as a drive plugged in or out, and the system's
// watch where udev does not run.
#include "platform/HotPlug.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(HotPlug, OnlyOpticalDrivesComingOrGoingCount)
{
    struct Case {
        DeviceEvent event;
        bool counts;
    };
    const std::vector<Case> cases = {
        {{"add", "sr0", "disk", "1"}, true},
        {{"remove", "sr0", "disk", "1"}, true},
        {{"add", "sr12", "disk", ""}, true},      // by its name alone
        {{"remove", "sr1", "disk", ""}, true},    // a removal may come without the property
        {{"add", "sdb", "disk", "1"}, true},      // a drive behind a USB bridge keeps another name
        {{"change", "sr0", "disk", "1"}, false},  // a disc put in or taken out
        {{"bind", "sr0", "disk", "1"}, false},
        {{"add", "sdb", "disk", ""}, false},      // a memory stick
        {{"add", "sdb1", "partition", ""}, false},
        {{"add", "sr0", "partition", "1"}, false},
        {{"add", "srx", "disk", ""}, false},
        {{"add", "sr", "disk", ""}, false},
        {{"add", "loop0", "disk", "0"}, false},
        {{"", "sr0", "disk", "1"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpticalDriveChange(c.event), c.counts)
            << c.event.action << " " << c.event.sysname << " " << c.event.devtype << " ID_CDROM=" << c.event.cdrom;
}

// In a container udev does not run: there is no watch, or one that tells
// nothing and never blocks the event loop.
TEST(HotPlug, TheSystemsWatchNeverBlocksWhenNothingWaits)
{
    std::unique_ptr<IDriveWatch> watch = NewDriveWatch();
    if (!watch)
        GTEST_SKIP() << "no udev here";
    int changes = 0;
    watch->OnDrivesChanged = [&] { ++changes; };
    EXPECT_GE(watch->Descriptor(), 0);
    watch->DescriptorReady();
    watch->DescriptorReady();
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace qm
