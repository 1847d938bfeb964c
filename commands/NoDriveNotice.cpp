#include "commands/NoDriveNotice.h"

#include "platform/Text.h"

namespace qm {

const char kNoDriveFound[] = "No drive found.";

std::string NoDriveNotice(const std::string& scanOutput, const std::vector<DeniedDevice>& denied)
{
    std::string notice = kNoDriveFound;
    std::string said;
    for (const std::string& line : SplitTextLines(scanOutput)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 6, "ERROR:") == 0)
            said += (said.empty() ? "" : " ") + ("\"" + line.substr(start) + "\"");
    }
    if (!said.empty())
        notice += " cdrdao said: " + said + ".";
    if (!denied.empty()) {
        std::string paths;
        for (const DeniedDevice& d : denied)
            paths += (paths.empty() ? "" : ", ") + d.path;
        notice += " You may not open " + paths + ": join the group \"" + denied.front().group +
                  "\" and log in again.";
    }
    return notice;
}

} // namespace qm
