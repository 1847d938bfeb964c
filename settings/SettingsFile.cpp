#include "settings/SettingsFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace qm {

const char* const kSettingsFileName = "Quillmoor.ini";

std::string SettingsFileText(const JobSettings& s)
{
    std::string text;
    const char* section = nullptr;
    for (const SettingsField& f : SettingsFields()) {
        if (!section || std::string(section) != f.section) {
            if (section)
                text += "\r\n";
            section = f.section;
            text += std::string("[") + section + "]\r\n";
        }
        // A line break would end the value early and start a line of its
        // own, read back as another key, and a zero byte would end the whole
        // text there; the value is cut where it would be read.
        const std::string value = FieldValue(f, s);
        text += std::string(f.key) + "=" + value.substr(0, value.find_first_of(std::string("\r\n\0", 3))) + "\r\n";
    }
    return text;
}

JobSettings ReadSettingsFile(const IniReader& ini)
{
    JobSettings s;
    for (const SettingsField& f : SettingsFields())
        SetFieldValue(f, s, ini.Value(f.section, f.key, f.fallback));
    return s;
}

int SpinPosition(const std::string& value, int min, int max, int fallback)
{
    size_t i = 0;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        ++i;
    if (i == value.size())
        return fallback;
    for (size_t j = i; j < value.size(); ++j) {
        if (value[j] < '0' || value[j] > '9')
            return fallback;
    }
    errno = 0;
    const long long n = std::strtoll(value.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return value[0] == '-' ? min : max;
    if (n < min)
        return min;
    if (n > max)
        return max;
    return static_cast<int>(n);
}

} // namespace qm
