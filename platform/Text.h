#pragma once
// Small helpers for the program's 8-bit text.
#include <string>

namespace qm {

// Equal apart from the letter case of ASCII letters.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

} // namespace qm
