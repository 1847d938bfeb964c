#pragma once
// What the jobs read from the window, as plain data. The window fills it
// from its controls through the field table (commands/SettingsFields.h);
// the command lines and checks are built from it alone.
#include "commands/DriveLine.h"
#include "commands/DriverOptions.h"

#include <string>
#include <vector>

namespace qm {

// The window's defaults, each in one place: the fields below, the layout
// table's initial texts and positions, and the fallbacks of the arrows all
// take them from here. (The settings file reads a missing key with values
// of its own: see settings/SettingsFile.cpp.)
namespace defaults {
inline constexpr char kSession[] = "1";
inline constexpr int kSessionNumber = 1;
inline constexpr char kBuffers[] = "64";
inline constexpr int kBuffersNumber = 64;
inline constexpr char kSpeed[] = "MAX";
inline constexpr char kParanoiaMode[] = "0";
inline constexpr char kCddbTimeout[] = "10";
inline constexpr int kCddbTimeoutNumber = 10;
inline constexpr char kBitrate[] = "128";
} // namespace defaults

struct JobSettings {
    // Settings page
    Drive reader; // the chosen drive; empty if none
    bool readerRaw = false;
    std::vector<bool> readerChecks = std::vector<bool>(ReaderDriverOptionTable().size()); //
    std::string readerOptions = "0x00000000"; // their option value
    Drive writer;
    bool writerRaw = false;
    std::vector<bool> writerChecks = std::vector<bool>(WriterDriverOptionTable().size()); //
    std::string writerOptions = "0x00000000"; // their option value
    bool simulate = false;
    bool overburn = false;
    bool eject = false;
    bool multiSession = false; // "Leave session open"
    bool retrieveCddb = false;
    bool keepLog = false; // "Keep log file"
    std::string paranoiaMode = defaults::kParanoiaMode;
    std::string buffers = defaults::kBuffers;
    std::string speed = defaults::kSpeed;

    // Read page
    std::string readTocFile;
    std::string readBinFile;
    bool tocOnly = false; // "Create TOC only"
    bool readFastToc = false; // "Do not extract pre-gaps and indexes"
    bool readSelectSession = false;
    std::string readSession = defaults::kSession;
    bool rawRead = false; // "RAW Read"

    // Write page
    std::string writeTocFile;
    bool verifyWrite = false; // "Verify after writing"

    // Copy page
    bool keepImage = false;
    std::string copyBinFile;
    std::string copyTocFile; // (never shown, so always empty)
    bool copySelectSession = false;
    std::string copySession = defaults::kSession;
    bool copyFastToc = false;
    bool onTheFly = false;
    bool verifyCopy = false; // "Verify after writing"

    // CDDB page
    std::vector<std::string> cddbServers;
    std::string cddbTimeout = defaults::kCddbTimeout;
    std::string cddbDirectory;

    // TOC Tools page
    std::string tocToolsFile;
    std::string cueFile;
    std::string mp3Folder;     // mp3FolderEdit
    std::string bitrate = defaults::kBitrate;
    bool appendCdTitle = false;

    // Audio CD page
    std::string audioCdFolder;   // where its project is composed
};

} // namespace qm
