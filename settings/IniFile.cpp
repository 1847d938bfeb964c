#include "settings/IniFile.h"

#include <cctype>

namespace qm {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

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
        if (!SameIgnoringCase(s.name, section))
            continue;
        for (const std::string& line : s.lines) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos && SameIgnoringCase(line.substr(0, eq), key))
                return line.substr(eq + 1);
        }
        return std::nullopt; // a second section of the same name is never consulted
    }
    return std::nullopt;
}

} // namespace qm
