#pragma once
// cddb.txt: one CDDB server entry per line, kept exactly as typed.
#include <string>
#include <vector>

namespace qm {

extern const char* const kServerListFileName; // "cddb.txt"

// The list of a first start, when there is no cddb.txt at all.
std::vector<std::string> DefaultServerEntries();

// Every entry followed by CR LF; no entries give no bytes.
std::string ServerListText(const std::vector<std::string>& entries);
// Lines cut at CR LF, lone CR or lone LF; a zero byte ends the text; an
// empty line in the middle is an empty entry.
std::vector<std::string> ParseServerList(const std::string& bytes);

} // namespace qm
