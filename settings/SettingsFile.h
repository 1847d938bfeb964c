#pragma once
// Quillmoor.ini: what is kept of the settings between runs. One table lists
// every kept field (section, key, encoding, default, the field of
// JobSettings); writing, reading and the window's restore all walk it in its
// order. Written with every key, CR LF after every line; read back with
// missing keys taking their defaults.
#include "commands/JobSettings.h"
#include "settings/IniFile.h"

#include <string>
#include <vector>

namespace qm {

extern const char* const kSettingsFileName; // "Quillmoor.ini"

enum class Encoding {
    Flag,  // "1" or "0"; anything but "0" reads as set
    Text,  // as it stands
    Drive, // a drive line, as text; the rest of its section belongs to it
};

struct SettingsField {
    const char* section;
    const char* key;
    Encoding encoding;
    const char* fallback;
    // The field: a flag, a text, or one item of a driver-option list.
    bool JobSettings::*flag = nullptr;
    std::string JobSettings::*text = nullptr;
    std::vector<bool> JobSettings::*checks = nullptr;
    size_t item = 0;
};

// In file order; the driver-option rows come from the option tables.
const std::vector<SettingsField>& SettingsFields();

// A field's value as the file holds it, and set from such a value.
std::string FieldValue(const SettingsField& field, const JobSettings& s);
void SetFieldValue(const SettingsField& field, JobSettings& s, const std::string& value);

std::string SettingsFileText(const JobSettings& s);
// Every kept field from the file, missing keys at their defaults; the
// others as a new JobSettings has them.
JobSettings ReadSettingsFile(const IniReader& ini);

// A spin control's value as kept in the file: a decimal whole number,
// brought within [min, max]; anything else gives fallback.
int SpinPosition(const std::string& value, int min, int max, int fallback);

} // namespace qm
