#pragma once
// Quillmoor.ini: what is kept of the settings between runs, the kept rows
// of the field table (commands/SettingsFields.h); writing, reading and the
// window's restore all walk them in their order. Written with every key,
// CR LF after every line; read back with missing keys taking their
// defaults.
#include "commands/SettingsFields.h"
#include "settings/IniFile.h"

#include <string>
#include <vector>

namespace qm {

extern const char* const kSettingsFileName; // "Quillmoor.ini"

std::string SettingsFileText(const JobSettings& s);
// Every kept field from the file, missing keys at their defaults; the
// others as a new JobSettings has them.
JobSettings ReadSettingsFile(const IniReader& ini);

// A spin control's value as kept in the file: a decimal whole number,
// brought within [min, max]; anything else gives fallback.
int SpinPosition(const std::string& value, int min, int max, int fallback);

} // namespace qm
