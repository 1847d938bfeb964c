#pragma once
// --help and --version, answered before any window or display is needed and
// before the bus scan starts. Every other argument is left to Qt.

namespace qm {

// True when the arguments asked for help or the version: the answer has been
// printed and the program ends with *exitCode.
bool AnswerCommandLine(int argc, char** argv, int* exitCode);

} // namespace qm
