#pragma once
// Quillmoor.ini: what is kept of the settings controls between runs, as it
// is written (every key, in a fixed order, CR LF after every line) and as
// it is read back (missing keys take their defaults).
#include "settings/IniFile.h"

#include <array>
#include <string>

namespace qm {

struct SettingsValues {
    // [General]
    bool simulate = false;
    bool overburn = false;
    bool eject = false;
    bool leaveSessionOpen = false;
    bool keepLog = false;
    bool cddbEnabled = false;
    std::string paranoiaMode = "3";
    std::string cddbTimeout = "30";
    std::string cddbDirectory;
    // [Reader]
    std::string readerDrive;
    bool readerRaw = false;
    std::array<bool, 10> readerOptions{};
    // [Writer]
    std::string writerDrive;
    bool writerRaw = false;
    std::string speed = "MAX";
    std::string buffers = "64";
    std::array<bool, 3> writerOptions{};
    // [TOCTools]
    std::string bitrate = "192";
    bool appendDirWithCdTitle = false;
};

extern const char* const kSettingsFileName; // "Quillmoor.ini"
extern const std::array<const char*, 10> kReaderOptionKeys;
extern const std::array<const char*, 3> kWriterOptionKeys;

std::string SettingsFileText(const SettingsValues& values);
// Missing keys take the defaults above; a flag is set by anything but "0".
SettingsValues ReadSettingsValues(const IniReader& ini);

// A spin control's value as kept in the file: a decimal whole number,
// brought within [min, max]; anything else gives fallback.
int SpinPosition(const std::string& value, int min, int max, int fallback);

} // namespace qm
