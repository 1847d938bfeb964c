#include "commands/DriveLine.h"

#include "platform/Text.h"

#include <utility>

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

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

Drive::Drive(std::string scanLine) : line(std::move(scanLine))
{
    if (line.empty())
        return;
    address = DriveAddress(line);
    const bool device = line.compare(0, sizeof kDevicePrefix - 1, kDevicePrefix) == 0 &&
                        line.find(kDeviceSeparator) != std::string::npos;
    if (device)
        deviceFile = address;
    // "VENDOR, PRODUCT, REV" after a device file (and after a bus address
    // where a build prints commas); "VENDOR PRODUCT REV" (blank-padded
    // columns) after a bus address.
    const size_t colon = line.find(':', address.size());
    const std::string rest = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    std::vector<std::string> parts;
    if (device || rest.find(',') != std::string::npos) {
        size_t from = 0;
        for (size_t comma; (comma = rest.find(',', from)) != std::string::npos; from = comma + 1)
            parts.push_back(Trimmed(rest.substr(from, comma - from)));
        parts.push_back(Trimmed(rest.substr(from)));
    } else {
        size_t from = 0;
        while ((from = rest.find_first_not_of(" \t", from)) != std::string::npos) {
            const size_t end = rest.find_first_of(" \t", from);
            parts.push_back(rest.substr(from, end == std::string::npos ? std::string::npos : end - from));
            from = end;
        }
    }
    if (!parts.empty())
        vendor = parts[0];
    if (parts.size() > 1)
        model = parts[1];
}

std::string DriveName(const Drive& drive)
{
    std::string name = drive.vendor;
    if (!drive.model.empty())
        name += (name.empty() ? "" : " ") + drive.model;
    return name.empty() ? drive.address : name + " (" + drive.address + ")";
}

std::vector<Drive> DrivesOf(const char* buffer, uint32_t size)
{
    std::vector<Drive> drives;
    for (std::string& line : DriveLinesOf(buffer, size))
        drives.emplace_back(std::move(line));
    return drives;
}

} // namespace qm
