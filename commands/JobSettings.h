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
    std::string readerLine;    // ComboBox3: the selected drive line, "" if none
    bool readerRaw = false;    // CheckBox8
    std::vector<bool> readerChecks = std::vector<bool>(ReaderDriverOptionTable().size()); // CheckComboBox1's items
    std::string readerOptions = "0x00000000"; // their option value
    std::string writerLine;    // ComboBox4
    bool writerRaw = false;    // CheckBox9
    std::vector<bool> writerChecks = std::vector<bool>(WriterDriverOptionTable().size()); // CheckComboBox2's items
    std::string writerOptions = "0x00000000"; // their option value
    bool simulate = false;     // CheckBox1
    bool overburn = false;     // CheckBox7
    bool eject = false;        // CheckBox2
    bool multiSession = false; // CheckBox3 "Leave session open"
    bool retrieveCddb = false; // CheckBox17
    bool keepLog = false;      // CheckBox10 "Keep log file"
    std::string paranoiaMode = defaults::kParanoiaMode; // ComboBox2
    std::string buffers = defaults::kBuffers;     // Edit8
    std::string speed = defaults::kSpeed;      // ComboBox1

    // Read page
    std::string readTocFile;   // ReadCueEdit
    std::string readBinFile;   // ReadBinEdit
    bool tocOnly = false;      // CheckBox11 "Create TOC only"
    bool readFastToc = false;  // CheckBox12 "Do not extract pre-gaps and indexes"
    bool readSelectSession = false; // CheckBox13
    std::string readSession = defaults::kSession;  // Edit1
    bool rawRead = false;      // CheckBox4 "RAW Read"

    // Write page
    std::string writeTocFile;  // WriteCueEdit

    // Copy page
    bool keepImage = false;    // CheckBox5
    std::string copyBinFile;   // Edit4
    std::string copyTocFile;   // Edit3 (never shown, so always empty)
    bool copySelectSession = false; // CheckBox14
    std::string copySession = defaults::kSession;  // Edit2
    bool copyFastToc = false;  // CheckBox15
    bool onTheFly = false;     // CheckBox6

    // CDDB page
    std::vector<std::string> cddbServers; // ListBox1
    std::string cddbTimeout = defaults::kCddbTimeout;       // Edit5
    std::string cddbDirectory;            // Edit6

    // TOC Tools page
    std::string tocToolsFile;  // TOCToolsEdit
    std::string cueFile;       // Edit9
    std::string mp3Folder;     // Edit10
    std::string bitrate = defaults::kBitrate; // ComboBox5
    bool appendCdTitle = false;  // CheckBox18

    // Audio CD page
    std::string audioCdFolder;   // where its project is composed
};

} // namespace qm
