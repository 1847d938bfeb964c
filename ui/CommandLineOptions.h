#pragma once
// --help and --version, answered before any window or display is needed and
// before the bus scan starts. Every other option is left to Qt; the words
// that are no option name files for the window.
#include <string>
#include <vector>

namespace qm {

// True when the arguments asked for help or the version: the answer has been
// printed and the program ends with *exitCode.
bool AnswerCommandLine(int argc, char** argv, int* exitCode);

// The files named on the command line, made absolute, once the application
// has taken its own options (-platform offscreen, ...) out of argv. Other
// words that begin with '-' are ignored; after "--" every word is a file.
std::vector<std::string> FileArguments(int argc, char** argv);

} // namespace qm
