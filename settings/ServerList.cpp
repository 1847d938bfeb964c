#include "settings/ServerList.h"

#include "platform/Text.h"

namespace qm {

const char* const kServerListFileName = "cddb.txt";

// gnudb serves the freedb protocol that cdrdao speaks; freedb.org itself,
// cdrdao's built-in server, closed in 2020.
std::vector<std::string> DefaultServerEntries()
{
    return {"gnudb.gnudb.org:8880", "gnudb.gnudb.org:80:/~cddb/cddb.cgi"};
}

std::string ServerListText(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "\r\n";
    return text;
}

std::vector<std::string> ParseServerList(const std::string& bytes) { return SplitTextLines(bytes); }

} // namespace qm
