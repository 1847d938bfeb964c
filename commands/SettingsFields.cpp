/*
 * Builds one table of rows, each tying a window setting to its JobSettings member through a
 * pointer to member, and reads, writes and checks values through those rows. BuildFields composes
 * the table from small row makers; AllFields builds it on first use and keeps it, and
 * SettingsFields and FieldOf draw on that same table. FieldValue and SetFieldValue choose what to
 * touch by which member pointer a row has set, while RefuseFieldValue goes by the row's kind and
 * range. The order of the rows matters, since it is the order of the settings file.
 */
#include "commands/SettingsFields.h"

#include "formats/Mp3Bitrates.h"

namespace qm {
namespace {

using S = JobSettings;

SettingsField Flag(const char* section, const char* key, bool S::*field, const char* caption, const char* control)
{
    // Only the first four members are given here; the other member pointers keep their null
    // defaults. FieldValue and SetFieldValue depend on that, as they take the first pointer that
    // is set, so a row must set exactly one.
    SettingsField f{section, key, Encoding::Flag, "0"};
    f.flag = field;
    f.kind = FieldKind::Flag;
    f.caption = caption;
    f.control = control;
    return f;
}

SettingsField Text(const char* section, const char* key, const char* fallback, std::string S::*field,
                   const char* caption, const char* control)
{
    // The kind is not set because FieldKind::Text is already the default; Number and Choice start
    // from this row and replace it.
    SettingsField f{section, key, Encoding::Text, fallback};
    f.text = field;
    f.caption = caption;
    f.control = control;
    return f;
}

SettingsField Number(const char* section, const char* key, const char* fallback, std::string S::*field,
                     const char* caption, long low, long high, const char* control)
{
    // A number is held in JobSettings as text, just as typed, so a malformed entry can be stored
    // and is found only when RefuseFieldValue parses it.
    SettingsField f = Text(section, key, fallback, field, caption, control);
    f.kind = FieldKind::Number;
    f.low = low;
    f.high = high;
    return f;
}

// A high left at 0 means that the value must equal one of the items. A high above 0 makes it a
// range check instead, where the items are suggestions and other numbers within the range pass
// too.
SettingsField Choice(const char* section, const char* key, const char* fallback, std::string S::*field,
                     const char* caption, const char* control, std::vector<const char*> items, long low = 0,
                     long high = 0)
{
    SettingsField f = Text(section, key, fallback, field, caption, control);
    f.kind = FieldKind::Choice;
    f.items = std::move(items);
    f.low = low;
    f.high = high;
    return f;
}

// The section name serves as the caption as well, so a refusal or label reads "Reader" or
// "Writer"; the key is the same in both sections.
SettingsField DriveField(const char* section, Drive S::*field, const char* control)
{
    SettingsField f{section, "Drive", Encoding::Drive, ""};
    f.drive = field;
    f.kind = FieldKind::Drive;
    f.caption = section;
    f.control = control;
    return f;
}

void AddOptionRows(std::vector<SettingsField>& rows, const char* section, const std::vector<DriverOption>& table,
                   std::vector<bool> S::*checks, const char* control)
{
    // The index becomes the row's item, which later indexes the vector of checks in JobSettings.
    // That vector is sized from the same option table, so it must keep at least this size for
    // FieldValue and SetFieldValue to stay in bounds.
    for (size_t i = 0; i < table.size(); ++i) {
        SettingsField f{section, table[i].key, Encoding::Flag, "0"};
        f.checks = checks;
        f.item = i;
        f.kind = FieldKind::Option;
        f.caption = table[i].caption;
        f.control = control;
        rows.push_back(f);
    }
}

// A CD has at most 99 sessions; cdrdao's least buffer count is 10.
constexpr long kMaxSession = 99;

std::vector<SettingsField> BuildFields()
{
    std::vector<SettingsField> rows = {
        Flag("General", "Simulate", &S::simulate, "Simulate", "simulateBox"),
        Flag("General", "Overburn", &S::overburn, "Overburn", "overburnBox"),
        Flag("General", "Eject", &S::eject, "Eject after writing", "ejectBox"),
        Flag("General", "LeaveSessionOpen", &S::multiSession, "Leave session open", "leaveSessionOpenBox"),
        Flag("General", "KeepLog", &S::keepLog, "Keep log file", "keepLogBox"),
        Flag("General", "CDDBEnabled", &S::retrieveCddb, "Retrieve CDDB data", "retrieveCddbBox"),
        // The Write and Copy tabs' own, apart from any drive.
        Flag("General", "VerifyWrite", &S::verifyWrite, "Verify after writing", "writeVerifyBox"),
        Flag("General", "VerifyCopy", &S::verifyCopy, "Verify after writing", "copyVerifyBox"),
        // A key missing from the file reads as the file format's own
        // value, which differs from the window's default on purpose for
        // ParanoiaMode, CDDBTimeout and Bitrate: files written before keep
        // meaning what they meant.
        Choice("General", "ParanoiaMode", "3", &S::paranoiaMode, "Paranoia Mode", "paranoiaModeBox", {"0", "1", "2", "3"}, 0, 3),
        Number("General", "CDDBTimeout", "30", &S::cddbTimeout, "CDDB timeout", 1, 999, "cddbTimeoutArrows"),
        Text("General", "CDDBDirectory", "", &S::cddbDirectory, "CDDB Directory", "cddbFolderEdit"),
        DriveField("Reader", &S::reader, "readerDriveBox"),
        Flag("Reader", "RAW", &S::readerRaw, "RAW", "readerRawBox"),
    };
    // The option rows are appended at this point, between the Reader and Writer rows, so that each
    // section stays together in the file's order.
    AddOptionRows(rows, "Reader", ReaderDriverOptionTable(), &S::readerChecks, "readerOptionsBox");
    rows.push_back(DriveField("Writer", &S::writer, "writerDriveBox"));
    rows.push_back(Flag("Writer", "RAW", &S::writerRaw, "RAW", "writerRawBox"));
    // "MAX" or "<n>x"; the number is what --speed takes.
    rows.push_back(Choice("Writer", "Speed", defaults::kSpeed, &S::speed, "Speed", "speedBox",
                          {"MAX", "1x", "2x", "4x", "8x", "10x", "12x", "16x"}, 1, 999));
    rows.push_back(Number("Writer", "Buffers", defaults::kBuffers, &S::buffers, "Buffers", 10, 9999, "buffersArrows"));
    // After RAW: restoring CD-Text clears RAW.
    AddOptionRows(rows, "Writer", WriterDriverOptionTable(), &S::writerChecks, "writerOptionsBox");
    // The MPEG bitrates the encoder writes; 0 leaves the choice to it.
    rows.push_back(Choice("TOCTools", "Bitrate", "192", &S::bitrate, "Bitrate", "bitrateBox", Mp3Bitrates()));
    rows.push_back(Flag("TOCTools", "AppendDirWithCDTitle", &S::appendCdTitle, "Append Subdirectory With CD Title", "appendCdTitleBox"));
    // The Audio CD page makes its controls when first used, and binds this itself.
    rows.push_back(Text("AudioCD", "Folder", "", &S::audioCdFolder, "Folder", ""));

    // What the file does not keep.
    const std::vector<SettingsField> unkept = {
        Text("", "", "", &S::readTocFile, "Save TOC As", "readTocEdit"),
        Text("", "", "", &S::readBinFile, "Save BIN As", "readBinEdit"),
        Flag("", "", &S::tocOnly, "Create TOC only", "tocOnlyBox"),
        Flag("", "", &S::readFastToc, "Do not extract pre-gaps and indexes", "readFastTocBox"),
        Flag("", "", &S::readSelectSession, "Select Session", "readSessionBox"),
        Number("", "", "", &S::readSession, "Select Session", 1, kMaxSession, "readSessionEdit"),
        Flag("", "", &S::rawRead, "RAW Read", "rawReadBox"),
        Text("", "", "", &S::writeTocFile, "Write Image From", "writeTocEdit"),
        Flag("", "", &S::keepImage, "Keep Image", "keepImageBox"),
        Text("", "", "", &S::copyBinFile, "Save BIN As", "copyBinEdit"),
        Text("", "", "", &S::copyTocFile, "Save TOC As", "copyTocEdit"),
        Flag("", "", &S::copySelectSession, "Select Session", "copySessionBox"),
        Number("", "", "", &S::copySession, "Select Session", 1, kMaxSession, "copySessionEdit"),
        Flag("", "", &S::copyFastToc, "Do not extract pre-gaps and indexes", "copyFastTocBox"),
        Flag("", "", &S::onTheFly, "On The Fly", "onTheFlyBox"),
        Text("", "", "", &S::tocToolsFile, "TOC to use", "tocToolsEdit"),
        Text("", "", "", &S::cueFile, "Save CUE As", "cueFileEdit"),
        Text("", "", "", &S::mp3Folder, "Target Directory", "mp3FolderEdit"),
    };
    // These go last with an empty section, which makes Kept() false, so SettingsFields leaves them
    // out.
    rows.insert(rows.end(), unkept.begin(), unkept.end());
    return rows;
}

// Digits only, no sign, no blank, from low to high.
bool IsNumberIn(const std::string& text, long low, long high)
{
    // Nine digits at most keep the sum below within a 32-bit long: 999999999 fits, while ten
    // digits might not. Leading zeros count towards the nine but are otherwise accepted, so "064"
    // reads as 64.
    if (text.empty() || text.size() > 9)
        return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// The column is a member of SettingsField that is itself a pointer to a JobSettings member, so one
// search serves flags, texts and drives. The member must not be null: a null one would match the
// first row that leaves that column unset.
template <class M>
const SettingsField* Find(M JobSettings::*member, M JobSettings::*SettingsField::*column)
{
    for (const SettingsField& f : AllFields())
        if (f.*column == member)
            return &f;
    return nullptr;
}

} // namespace

const std::vector<SettingsField>& AllFields()
{
    // Built once and never changed afterwards, so row addresses handed out by FieldOf stay valid
    // until the program ends.
    static const std::vector<SettingsField> fields = BuildFields();
    return fields;
}

const std::vector<SettingsField>& SettingsFields()
{
    // These rows are copies, so a row here and its twin in AllFields have different addresses;
    // SameField is the way to match them.
    static const std::vector<SettingsField> kept = [] {
        std::vector<SettingsField> rows;
        for (const SettingsField& f : AllFields())
            if (f.Kept())
                rows.push_back(f);
        return rows;
    }();
    return kept;
}

const SettingsField* FieldOf(bool JobSettings::*member) { return Find(member, &SettingsField::flag); }
const SettingsField* FieldOf(std::string JobSettings::*member) { return Find(member, &SettingsField::text); }
const SettingsField* FieldOf(Drive JobSettings::*member) { return Find(member, &SettingsField::drive); }

bool SameField(const SettingsField& a, const SettingsField& b)
{
    // Captions cannot tell rows apart: "Verify after writing" and "Select Session" each name more
    // than one. The item is needed because the options of one drive share the same checks pointer.
    return a.flag == b.flag && a.text == b.text && a.drive == b.drive && a.checks == b.checks && a.item == b.item;
}

std::string FieldValue(const SettingsField& f, const JobSettings& s)
{
    if (f.text)
        return s.*f.text;
    if (f.drive)
        return (s.*f.drive).line;
    // With text and drive ruled out, a row without a flag must be a driver option, so its checks
    // pointer is followed without a test.
    const bool set = f.flag ? s.*f.flag : (s.*f.checks)[f.item];
    return set ? "1" : "0";
}

void SetFieldValue(const SettingsField& f, JobSettings& s, const std::string& value)
{
    // The value is stored without a range check; RefuseFieldValue does that separately. For flags
    // and options anything but "0" sets them, even an empty text, and FieldValue then gives back
    // "1".
    if (f.text)
        s.*f.text = value;
    else if (f.drive)
        s.*f.drive = Drive(value);
    else if (f.flag)
        s.*f.flag = value != "0";
    else
        (s.*f.checks)[f.item] = value != "0";
}

std::string NumberRefusal(const std::string& caption, long low, long high)
{
    return "\"" + caption + "\" takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ". Please correct it.";
}

std::string RefuseFieldValue(const SettingsField& f, const std::string& value)
{
    if (f.kind == FieldKind::Number || (f.kind == FieldKind::Choice && f.high > 0)) {
        // A choice of numbers may hold a word of its list ("MAX") and a
        // unit after the number ("8x").
        if (f.kind == FieldKind::Choice)
            for (const char* item : f.items)
                if (value == item && (*item < '0' || *item > '9'))
                    return {};
        // One trailing x is dropped for a choice only. For Speed, "24x" becomes "24" and passes
        // within 1 to 999 though it is not in the list, while "x" leaves an empty text and is
        // refused. "MAX" has already returned above, as an item that does not begin with a digit.
        const std::string digits =
            f.kind == FieldKind::Choice && !value.empty() && value.back() == 'x' ? value.substr(0, value.size() - 1)
                                                                                   : value;
        return IsNumberIn(digits, f.low, f.high) ? std::string() : NumberRefusal(f.caption, f.low, f.high);
    }
    if (f.kind == FieldKind::Choice) {
        std::string list;
        for (size_t i = 0; i < f.items.size(); ++i) {
            if (value == f.items[i])
                return {};
            // The list for the message grows during the search and is dropped on a match. The
            // first item gets no separator and the last gets " and ", so three items read as "a, b
            // and c".
            list += (i == 0 ? "" : i + 1 == f.items.size() ? " and " : ", ") + std::string(f.items[i]);
        }
        return "\"" + std::string(f.caption) + "\" takes one of " + list + ". Please correct it.";
    }
    // Flags, texts, drives and driver options have no range, so any value passes, an empty one
    // included.
    return {};
}

} // namespace qm
