#pragma once
// The checks made before each job and the command line that it runs.
// A check gives the message of the first condition that fails, or "" when
// the job may go on. Every value is one word of the tool's argv; number
// fields are checked to be numbers the tool accepts, so no typed text can
// become an option of its own.
#include "commands/Command.h"
#include "commands/DriveLine.h"
#include "commands/SettingsFields.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

// Whether the tools can be found, as the window's checks see it.
struct ToolPresence {
    bool cdrdao = false;
    bool toc2cue = false;
    bool toc2mp3 = false;
    bool eject = false; // util-linux's eject: cdrdao has no command for the tray
    bool verifier = false; // our own quillmoor-verify, which reads discs through libcdio
    // The drives the last bus scan found, where one is known. A chosen
    // writer must be among them, and its device file, where it has one,
    // still there; with no scan known the writer is taken as it is.
    std::optional<std::vector<Drive>> drivesFound;
};

// Which drives a job needs; both are checked reader first.
constexpr int kVerifyReader = 1;
constexpr int kVerifyWriter = 2;
constexpr int kVerifyBoth = 3;
std::string VerifySettings(int mode, const JobSettings& s, const ToolPresence& tools);

// --with-cddb --cddb-servers a,b --cddb-timeout 10 [--cddb-directory "d"],
// the servers joined by commas into one word; nothing when the server list
// is empty.
Command CddbOptions(const JobSettings& s);

// A CDDB lookup (read-cddb, or Read and Copy with "Retrieve CDDB") is
// refused while the server list is empty.

std::string CheckReadJob(const JobSettings& s, const ToolPresence& tools);
Command ReadJobCommandLine(const JobSettings& s);

std::string CheckWriteJob(const JobSettings& s, const ToolPresence& tools);
Command WriteJobCommandLine(const JobSettings& s);

std::string CheckCopyJob(const JobSettings& s, const ToolPresence& tools);
Command CopyJobCommandLine(const JobSettings& s);

std::string CheckReadCddbJob(const JobSettings& s);
Command ReadCddbJobCommandLine(const JobSettings& s);

std::string CheckScanBusJob(const ToolPresence& tools);
Command ScanBusJobCommandLine();
std::string CheckMediumInfoJob(const JobSettings& s, const ToolPresence& tools);
Command MediumInfoJobCommandLine(const JobSettings& s);
std::string CheckShowTocJob(const JobSettings& s);
Command ShowTocJobCommandLine(const JobSettings& s);

// The writer's care: blanking a CD-RW (minimal or full), unlocking the tray
// a failed run left locked, and ejecting the disc.
enum class BlankMode { Minimal, Full };
std::string CheckBlankJob(const JobSettings& s, const ToolPresence& tools);
Command BlankJobCommandLine(const JobSettings& s, BlankMode mode);
std::string CheckUnlockJob(const JobSettings& s, const ToolPresence& tools);
Command UnlockJobCommandLine(const JobSettings& s);
std::string CheckEjectJob(const JobSettings& s, const ToolPresence& tools);
Command EjectJobCommandLine(const JobSettings& s);
// The writer's tray closed (eject -t), with Eject's checks.
Command CloseTrayJobCommandLine(const JobSettings& s);

std::string CheckToc2CueJob(const JobSettings& s, const ToolPresence& tools);
Command Toc2CueJobCommandLine(const JobSettings& s);
std::string CheckToc2Mp3Job(const JobSettings& s, const ToolPresence& tools);
Command Toc2Mp3JobCommandLine(const JobSettings& s);

// Comparing a disc with an image: source is a drive's device file or an
// image read as a disc, image the TOC or CUE file it is compared with.
std::string CheckVerifyJob(const std::string& source, const std::string& image, const ToolPresence& tools);
// Its refusal while no image is chosen: all else is fine, the image is next.
extern const char* const kChooseCompareImage;
// waitForDisc: seconds the verifier waits for a drive still loading its disc.
Command VerifyJobCommandLine(const std::string& source, const std::string& image, int waitForDisc = 0);

// The refusal of a file named in caption that exists but is no regular file
// (a FIFO, a device, a folder): the tool would wait on it or read nonsense.
std::string CheckRegularFile(const std::string& caption, const std::string& path);

} // namespace qm
