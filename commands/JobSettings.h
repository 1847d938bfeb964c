#pragma once
// What the jobs read from the window, as plain data. The window fills it
// from its controls (the control behind each field is named beside it);
// the command lines and checks are built from it alone.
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
    std::string readerLine;    // readerDriveBox: the selected drive line, "" if none
    bool readerRaw = false;    // readerRawBox
    std::vector<bool> readerChecks = std::vector<bool>(ReaderDriverOptionTable().size()); // readerOptionsBox's items
    std::string readerOptions = "0x00000000"; // their option value
    std::string writerLine;    // writerDriveBox
    bool writerRaw = false;    // writerRawBox
    std::vector<bool> writerChecks = std::vector<bool>(WriterDriverOptionTable().size()); // writerOptionsBox's items
    std::string writerOptions = "0x00000000"; // their option value
    bool simulate = false;     // simulateBox
    bool overburn = false;     // overburnBox
    bool eject = false;        // ejectBox
    bool multiSession = false; // leaveSessionOpenBox "Leave session open"
    bool retrieveCddb = false; // retrieveCddbBox
    bool keepLog = false;      // keepLogBox "Keep log file"
    std::string paranoiaMode = defaults::kParanoiaMode; // paranoiaModeBox
    std::string buffers = defaults::kBuffers;     // buffersEdit
    std::string speed = defaults::kSpeed;      // speedBox

    // Read page
    std::string readTocFile;   // readTocEdit
    std::string readBinFile;   // readBinEdit
    bool tocOnly = false;      // tocOnlyBox "Create TOC only"
    bool readFastToc = false;  // readFastTocBox "Do not extract pre-gaps and indexes"
    bool readSelectSession = false; // readSessionBox
    std::string readSession = defaults::kSession;  // readSessionEdit
    bool rawRead = false;      // rawReadBox "RAW Read"

    // Write page
    std::string writeTocFile;  // writeTocEdit

    // Copy page
    bool keepImage = false;    // keepImageBox
    std::string copyBinFile;   // copyBinEdit
    std::string copyTocFile;   // copyTocEdit (never shown, so always empty)
    bool copySelectSession = false; // copySessionBox
    std::string copySession = defaults::kSession;  // copySessionEdit
    bool copyFastToc = false;  // copyFastTocBox
    bool onTheFly = false;     // onTheFlyBox

    // CDDB page
    std::vector<std::string> cddbServers; // cddbServerList
    std::string cddbTimeout = defaults::kCddbTimeout;       // cddbTimeoutEdit
    std::string cddbDirectory;            // cddbFolderEdit

    // TOC Tools page
    std::string tocToolsFile;  // tocToolsEdit
    std::string cueFile;       // cueFileEdit
    std::string mp3Folder;     // mp3FolderEdit
    std::string bitrate = defaults::kBitrate; // bitrateBox
    bool appendCdTitle = false;  // appendCdTitleBox

    // Audio CD page
    std::string audioCdFolder;   // where its project is composed
};

} // namespace qm
