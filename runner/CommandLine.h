#pragma once
// How a command line becomes the words of a program's argv: blanks and tabs
// separate words outside double quotes; a double quote opens or closes
// quoting and is dropped; nothing is escaped; "" is an empty word.
#include <string>
#include <vector>

namespace qm {

std::vector<std::string> SplitCommandLine(const std::string& commandLine);

} // namespace qm
