#pragma once
// The command line: toc2mp3 [-d folder] [-c] -b bitrate file.toc
#include "Failure.h"

#include <string>
#include <vector>

namespace toc2mp3 {

struct Options {
    bool help = false, version = false;
    std::string folder = ".";
    bool albumFolder = false; // -c
    int kbps = -1;
    std::string toc;
};

// A command line we cannot follow; main exits with 2 on it.
class UsageError : public Failure {
public:
    using Failure::Failure;
};

// args without the program's name. Raises UsageError.
Options ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;
// What --help says after the usage line.
std::string HelpText();

} // namespace toc2mp3
