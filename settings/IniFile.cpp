#include "settings/IniFile.h"

#include "platform/Text.h"

namespace qm {

IniReader::IniReader(const std::string& bytes)
{
    for (const std::string& line : SplitTextLines(bytes)) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            sections_.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        if (!sections_.empty())
            sections_.back().lines.push_back(line);
    }
}

std::optional<std::string> IniReader::Lookup(const std::string& section, const std::string& key) const
{
    for (const Section& s : sections_) {
        if (!SameTextIgnoringCase(s.name, section))
            continue;
        for (const std::string& line : s.lines) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos && SameTextIgnoringCase(line.substr(0, eq), key))
                return line.substr(eq + 1);
        }
        return std::nullopt; // a second section of the same name is never consulted
    }
    return std::nullopt;
}

} // namespace qm
