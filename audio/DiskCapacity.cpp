#include "audio/DiskCapacity.h"

#include "platform/Text.h"

#include <cstdlib>
#include <cstring>

namespace qm {
namespace {

// "(359849 blocks, ..." gives 359849; "n/a" gives -1.
int64_t BlocksOf(const std::string& line)
{
    const size_t open = line.find('(');
    if (open == std::string::npos)
        return -1;
    char* end = nullptr;
    const long long v = std::strtoll(line.c_str() + open + 1, &end, 10);
    if (end == line.c_str() + open + 1 || std::strncmp(end, " blocks", 7) != 0)
        return -1;
    return v;
}

} // namespace

DiskCapacity ParseDiskCapacity(const std::string& diskInfoOutput)
{
    DiskCapacity c;
    for (const std::string& line : SplitTextLines(diskInfoOutput)) {
        if (line.rfind("Total Capacity", 0) == 0)
            c.totalFrames = BlocksOf(line);
        else if (line.rfind("Remaining Capacity", 0) == 0)
            c.remainingFrames = BlocksOf(line);
    }
    return c;
}

} // namespace qm
