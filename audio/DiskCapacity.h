#pragma once
// What the disc in the drive holds, as `cdrdao disk-info` says it.
#include <cstdint>
#include <string>

namespace qm {

// From the "Total Capacity" and "Remaining Capacity" lines, such as
// "Remaining Capacity   : 79:55:74 (359699 blocks, 702/807 MB)", in blocks
// (CD frames); -1 where cdrdao says n/a or the line is missing.
struct DiskCapacity {
    int64_t totalFrames = -1;
    int64_t remainingFrames = -1;
};
DiskCapacity ParseDiskCapacity(const std::string& diskInfoOutput);

} // namespace qm
