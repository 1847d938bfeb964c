#include "audio/DiskCapacity.h"

#include "commands/DiscState.h"

namespace qm {

DiskCapacity ParseDiskCapacity(const std::string& diskInfoOutput)
{
    const DiscState disc = ParseDiscState(diskInfoOutput, 0);
    return DiskCapacity{disc.totalFrames, disc.remainingFrames};
}

} // namespace qm
