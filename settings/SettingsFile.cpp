#include "settings/SettingsFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace qm {

const char* const kSettingsFileName = "Quillmoor.ini";

const std::array<const char*, 10> kReaderOptionKeys = {
    "CannotReadSubHhannelDataAlongWithAudioData",
    "Read16bytesPQsubchannelInsteadof96byteRawPWsubchannelData",
    "PQsubchannelDataContainBCDinsteadOfHEXvalues",
    "RetrieveMediaCatalogNumberByScanningSubchannels",
    "DoNotTakeISRCcodeFromTheSubchannelData",
    "SwapByteOrderInAudioSamples",
    "DriveCannotReadAudioDataFromTheFirstTrackPregap",
    "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeBCD",
    "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeHEX",
    "DoNotTryToReadCDTEXTdata",
};

const std::array<const char*, 3> kWriterOptionKeys = {"SupportsCDText", "NoBurnProof", "SupportsPlainRWSubchannels"};

namespace {

class Writer {
public:
    void Section(const char* name)
    {
        if (!text_.empty())
            Line("");
        Line(std::string("[") + name + "]");
    }
    // A line break would end the value early and start a line of its own,
    // read back as another key; the value is cut where it would be read.
    void Key(const char* key, const std::string& value)
    {
        Line(std::string(key) + "=" + value.substr(0, value.find_first_of("\r\n")));
    }
    void Flag(const char* key, bool value) { Key(key, value ? "1" : "0"); }
    std::string Text() const { return text_; }

private:
    void Line(const std::string& line) { text_ += line + "\r\n"; }
    std::string text_;
};

class Reader {
public:
    explicit Reader(const IniReader& ini) : ini_(ini) {}
    void In(const char* section) { section_ = section; }
    std::string Text(const char* key, const std::string& fallback) const { return ini_.Value(section_, key, fallback); }
    bool Flag(const char* key) const { return Text(key, "0") != "0"; }

private:
    const IniReader& ini_;
    std::string section_;
};

} // namespace

std::string SettingsFileText(const SettingsValues& v)
{
    Writer w;
    w.Section("General");
    w.Flag("Simulate", v.simulate);
    w.Flag("Overburn", v.overburn);
    w.Flag("Eject", v.eject);
    w.Flag("LeaveSessionOpen", v.leaveSessionOpen);
    w.Flag("KeepLog", v.keepLog);
    w.Flag("CDDBEnabled", v.cddbEnabled);
    w.Key("ParanoiaMode", v.paranoiaMode);
    w.Key("CDDBTimeout", v.cddbTimeout);
    w.Key("CDDBDirectory", v.cddbDirectory);
    w.Section("Reader");
    w.Key("Drive", v.readerDrive);
    w.Flag("RAW", v.readerRaw);
    for (size_t i = 0; i < kReaderOptionKeys.size(); ++i)
        w.Flag(kReaderOptionKeys[i], v.readerOptions[i]);
    w.Section("Writer");
    w.Key("Drive", v.writerDrive);
    w.Flag("RAW", v.writerRaw);
    w.Key("Speed", v.speed);
    w.Key("Buffers", v.buffers);
    for (size_t i = 0; i < kWriterOptionKeys.size(); ++i)
        w.Flag(kWriterOptionKeys[i], v.writerOptions[i]);
    w.Section("TOCTools");
    w.Key("Bitrate", v.bitrate);
    w.Flag("AppendDirWithCDTitle", v.appendDirWithCdTitle);
    return w.Text();
}

SettingsValues ReadSettingsValues(const IniReader& ini)
{
    const SettingsValues defaults;
    SettingsValues v;
    Reader r(ini);
    r.In("General");
    v.simulate = r.Flag("Simulate");
    v.overburn = r.Flag("Overburn");
    v.eject = r.Flag("Eject");
    v.leaveSessionOpen = r.Flag("LeaveSessionOpen");
    v.keepLog = r.Flag("KeepLog");
    v.cddbEnabled = r.Flag("CDDBEnabled");
    v.paranoiaMode = r.Text("ParanoiaMode", defaults.paranoiaMode);
    v.cddbTimeout = r.Text("CDDBTimeout", defaults.cddbTimeout);
    v.cddbDirectory = r.Text("CDDBDirectory", defaults.cddbDirectory);
    r.In("Reader");
    v.readerDrive = r.Text("Drive", "");
    v.readerRaw = r.Flag("RAW");
    for (size_t i = 0; i < kReaderOptionKeys.size(); ++i)
        v.readerOptions[i] = r.Flag(kReaderOptionKeys[i]);
    r.In("Writer");
    v.writerDrive = r.Text("Drive", "");
    v.writerRaw = r.Flag("RAW");
    v.speed = r.Text("Speed", defaults.speed);
    v.buffers = r.Text("Buffers", defaults.buffers);
    for (size_t i = 0; i < kWriterOptionKeys.size(); ++i)
        v.writerOptions[i] = r.Flag(kWriterOptionKeys[i]);
    r.In("TOCTools");
    v.bitrate = r.Text("Bitrate", defaults.bitrate);
    v.appendDirWithCdTitle = r.Flag("AppendDirWithCDTitle");
    return v;
}

int SpinPosition(const std::string& value, int min, int max, int fallback)
{
    size_t i = 0;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        ++i;
    if (i == value.size())
        return fallback;
    for (size_t j = i; j < value.size(); ++j) {
        if (value[j] < '0' || value[j] > '9')
            return fallback;
    }
    errno = 0;
    const long long n = std::strtoll(value.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return value[0] == '-' ? min : max;
    if (n < min)
        return min;
    if (n > max)
        return max;
    return static_cast<int>(n);
}

} // namespace qm
