#pragma once
// The checks made before each job and the command line that it runs.
// A check gives the message of the first condition that fails, or "" when
// the job may go on. File and folder names go into the command line in
// double quotes, unchanged; nothing is escaped, so a double quote in any
// text that reaches the line (a name, a number field, a server entry) is
// refused by the checks.
#include "commands/JobSettings.h"

#include <string>

namespace qm {

// Whether the tools can be found, as the window's checks see it.
struct ToolPresence {
    bool cdrdao = false;
    bool toc2cue = false;
    bool toc2mp3 = false;
};

// Which drives a job needs; both are checked reader first.
constexpr int kVerifyReader = 1;
constexpr int kVerifyWriter = 2;
constexpr int kVerifyBoth = 3;
std::string VerifySettings(int mode, const JobSettings& s, const ToolPresence& tools);

// " --with-cddb --cddb-servers a,b --cddb-timeout 10[ --cddb-directory "d"]"
// or "" when the server list is empty.
std::string CDDBstring(const JobSettings& s);

std::string CheckReadJob(const JobSettings& s, const ToolPresence& tools);
std::string ReadJobCommandLine(const JobSettings& s);

std::string CheckWriteJob(const JobSettings& s, const ToolPresence& tools);
std::string WriteJobCommandLine(const JobSettings& s);

std::string CheckCopyJob(const JobSettings& s, const ToolPresence& tools);
std::string CopyJobCommandLine(const JobSettings& s);

std::string CheckReadCddbJob(const JobSettings& s);
std::string ReadCddbJobCommandLine(const JobSettings& s);

std::string CheckScanBusJob(const ToolPresence& tools);
std::string ScanBusJobCommandLine();
std::string CheckMediumInfoJob(const JobSettings& s, const ToolPresence& tools);
std::string MediumInfoJobCommandLine(const JobSettings& s);
std::string CheckShowTocJob(const JobSettings& s);
std::string ShowTocJobCommandLine(const JobSettings& s);

std::string CheckToc2CueJob(const JobSettings& s, const ToolPresence& tools);
std::string Toc2CueJobCommandLine(const JobSettings& s);
std::string CheckToc2Mp3Job(const JobSettings& s, const ToolPresence& tools);
std::string Toc2Mp3JobCommandLine(const JobSettings& s);

// The refusal of a field's text that holds a double quote, naming the field.
std::string QuoteRefusal(const std::string& field);

} // namespace qm
