#include "settings/ServerList.h"

#include "platform/Text.h"

namespace qm {

const char* const kServerListFileName = "cddb.txt";

std::string ServerListText(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "\r\n";
    return text;
}

std::vector<std::string> ParseServerList(const std::string& bytes) { return SplitTextLines(bytes); }

} // namespace qm
