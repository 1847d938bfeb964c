#pragma once
// A setting's range, items and characters for the layout rows of its
// controls, from its row of the field table, so that the controls and the
// checks cannot disagree.
#include "commands/SettingsFields.h"

#include <string>
#include <vector>

namespace qm::shape {

inline const SettingsField& Field(std::string JobSettings::*member) { return *FieldOf(member); }
inline int Low(std::string JobSettings::*member) { return static_cast<int>(Field(member).low); }
inline int High(std::string JobSettings::*member) { return static_cast<int>(Field(member).high); }
// The characters of the field's highest number.
inline int Digits(std::string JobSettings::*member)
{
    return static_cast<int>(std::to_string(Field(member).high).size());
}
inline const std::vector<const char*>& Items(std::string JobSettings::*member) { return Field(member).items; }

} // namespace qm::shape
