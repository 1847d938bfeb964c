#include "commands/DriveLine.h"

#include "platform/Text.h"

namespace qm {
namespace {
const char kDevicePrefix[] = "/dev/";
const char kDeviceSeparator[] = " : ";

// Three numbers separated by commas.
bool IsBusAddress(const std::string& text)
{
    int numbers = 0;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == start)
            return false;
        ++numbers;
        if (i == text.size())
            break;
        if (text[i++] != ',' || i == text.size())
            return false;
    }
    return numbers == 3;
}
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
    // "b,t,l:" with numbers of any width; five characters cover the usual
    // one-digit form and anything that is not such an address.
    const size_t colon = driveLine.find(':');
    if (colon != std::string::npos && IsBusAddress(driveLine.substr(0, colon)))
        return driveLine.substr(0, colon);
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
