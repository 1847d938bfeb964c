#include "settings/SettingsFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace qm {

const char* const kSettingsFileName = "Quillmoor.ini";

namespace {

SettingsField Flag(const char* section, const char* key, bool JobSettings::*field)
{
    SettingsField f{section, key, Encoding::Flag, "0"};
    f.flag = field;
    return f;
}

SettingsField Text(const char* section, const char* key, const char* fallback, std::string JobSettings::*field,
                   Encoding encoding = Encoding::Text)
{
    SettingsField f{section, key, encoding, fallback};
    f.text = field;
    return f;
}

void AddOptionRows(std::vector<SettingsField>& rows, const char* section, const std::vector<DriverOption>& table,
                   std::vector<bool> JobSettings::*checks)
{
    for (size_t i = 0; i < table.size(); ++i) {
        SettingsField f{section, table[i].key, Encoding::Flag, "0"};
        f.checks = checks;
        f.item = i;
        rows.push_back(f);
    }
}

std::vector<SettingsField> BuildFields()
{
    using S = JobSettings;
    std::vector<SettingsField> rows = {
        Flag("General", "Simulate", &S::simulate),
        Flag("General", "Overburn", &S::overburn),
        Flag("General", "Eject", &S::eject),
        Flag("General", "LeaveSessionOpen", &S::multiSession),
        Flag("General", "KeepLog", &S::keepLog),
        Flag("General", "CDDBEnabled", &S::retrieveCddb),
        // A key missing from the file reads as the file format's own
        // value, which differs from the window's default on purpose for
        // ParanoiaMode, CDDBTimeout and Bitrate: files written before keep
        // meaning what they meant.
        Text("General", "ParanoiaMode", "3", &S::paranoiaMode),
        Text("General", "CDDBTimeout", "30", &S::cddbTimeout),
        Text("General", "CDDBDirectory", "", &S::cddbDirectory),
        Text("Reader", "Drive", "", &S::readerLine, Encoding::Drive),
        Flag("Reader", "RAW", &S::readerRaw),
    };
    AddOptionRows(rows, "Reader", ReaderDriverOptionTable(), &S::readerChecks);
    rows.push_back(Text("Writer", "Drive", "", &S::writerLine, Encoding::Drive));
    rows.push_back(Flag("Writer", "RAW", &S::writerRaw));
    rows.push_back(Text("Writer", "Speed", defaults::kSpeed, &S::speed));
    rows.push_back(Text("Writer", "Buffers", defaults::kBuffers, &S::buffers));
    // After RAW: restoring CD-Text clears RAW.
    AddOptionRows(rows, "Writer", WriterDriverOptionTable(), &S::writerChecks);
    rows.push_back(Text("TOCTools", "Bitrate", "192", &S::bitrate));
    rows.push_back(Flag("TOCTools", "AppendDirWithCDTitle", &S::appendCdTitle));
    rows.push_back(Text("AudioCD", "Folder", "", &S::audioCdFolder));
    return rows;
}

} // namespace

const std::vector<SettingsField>& SettingsFields()
{
    static const std::vector<SettingsField> fields = BuildFields();
    return fields;
}

std::string FieldValue(const SettingsField& f, const JobSettings& s)
{
    if (f.text)
        return s.*f.text;
    const bool set = f.flag ? s.*f.flag : (s.*f.checks)[f.item];
    return set ? "1" : "0";
}

void SetFieldValue(const SettingsField& f, JobSettings& s, const std::string& value)
{
    if (f.text)
        s.*f.text = value;
    else if (f.flag)
        s.*f.flag = value != "0";
    else
        (s.*f.checks)[f.item] = value != "0";
}

std::string SettingsFileText(const JobSettings& s)
{
    std::string text;
    const char* section = nullptr;
    for (const SettingsField& f : SettingsFields()) {
        if (!section || std::string(section) != f.section) {
            if (section)
                text += "\r\n";
            section = f.section;
            text += std::string("[") + section + "]\r\n";
        }
        // A line break would end the value early and start a line of its
        // own, read back as another key, and a zero byte would end the whole
        // text there; the value is cut where it would be read.
        const std::string value = FieldValue(f, s);
        text += std::string(f.key) + "=" + value.substr(0, value.find_first_of(std::string("\r\n\0", 3))) + "\r\n";
    }
    return text;
}

JobSettings ReadSettingsFile(const IniReader& ini)
{
    JobSettings s;
    for (const SettingsField& f : SettingsFields())
        SetFieldValue(f, s, ini.Value(f.section, f.key, f.fallback));
    return s;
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
