#pragma once
// Reading the settings file: sections and keys match without regard to
// letter case, values are taken as they stand (nothing is trimmed, also not
// around "="), the first of two equal sections and the first of two equal
// keys win, lines before the first section and lines starting with ";" are
// ignored, and a zero byte ends the text.
#include "platform/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

class IniReader {
public:
    explicit IniReader(const std::string& bytes);
    std::optional<std::string> Lookup(const std::string& section, const std::string& key) const;
    std::string Value(const std::string& section, const std::string& key, const std::string& fallback) const
    {
        return Lookup(section, key).value_or(fallback);
    }

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;
    };
    std::vector<Section> sections_;
};

} // namespace qm
