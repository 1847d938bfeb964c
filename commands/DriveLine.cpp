#include "commands/DriveLine.h"

#include "platform/Text.h"

namespace qm {
namespace {
const char kDevicePrefix[] = "/dev/";
const char kDeviceSeparator[] = " : ";
} // namespace

bool IsDriveLine(const std::string& line)
{
    if (line.find(',') == 1)
        return true;
    return line.compare(0, sizeof kDevicePrefix - 1, kDevicePrefix) == 0 &&
           line.find(kDeviceSeparator) != std::string::npos;
}

std::string DriveAddress(const std::string& driveLine)
{
    if (driveLine.compare(0, sizeof kDevicePrefix - 1, kDevicePrefix) == 0) {
        size_t sep = driveLine.find(kDeviceSeparator);
        if (sep != std::string::npos)
            return driveLine.substr(0, sep);
    }
    return driveLine.substr(0, 5);
}

std::vector<std::string> DriveLinesOf(const char* buffer, uint32_t size)
{
    std::vector<std::string> drives;
    for (std::string& line : SplitTextLines(buffer, size)) {
        if (!IsBlankLine(line) && IsDriveLine(line))
            drives.push_back(std::move(line));
    }
    return drives;
}

} // namespace qm
