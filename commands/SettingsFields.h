#pragma once
// Every setting of the window as one row: where Quillmoor.ini keeps it (if
// it does), the caption the window and the checks call it by, its kind, its
// range or list of items, the file's value for a missing key, and the
// JobSettings member that holds it, and the control that shows it. The
// window makes its controls' ranges and items from these rows and binds
// its controls by them, the settings
// file reads and writes them, and the checks take their ranges from them,
// so the arrows and the checks cannot disagree.
//
// A new setting is its member in JobSettings, its row here naming its
// control, the control's place in its page's layout rows, and its use.
#include "commands/JobSettings.h"

#include <string>
#include <vector>

namespace qm {

enum class Encoding {
    Flag,  // "1" or "0"; anything but "0" reads as set
    Text,  // as it stands
    Drive, // a drive line, as text; the rest of its section belongs to it
};

enum class FieldKind {
    Flag,   // a check box
    Text,   // an edit: a file or folder name
    Number, // a whole number from low to high, with arrows
    Choice, // one of the items (a list that may take typed text)
    Drive,  // a drive of the scan
    Option, // one item of a driver-option list
};

struct SettingsField {
    const char* section; // Quillmoor.ini's; "" for a field the file does not keep
    const char* key;
    Encoding encoding;
    const char* fallback; // the file's value for a missing key
    // The field: a flag, a text, a drive, or one item of a driver-option list.
    bool JobSettings::*flag = nullptr;
    std::string JobSettings::*text = nullptr;
    std::vector<bool> JobSettings::*checks = nullptr;
    size_t item = 0;
    Drive JobSettings::*drive = nullptr;
    FieldKind kind = FieldKind::Text;
    const char* caption = "";
    long low = 0, high = 0;          // Number, and a Choice of numbers
    std::vector<const char*> items = {}; // Choice
    // The control that shows it, by its name in the layout table: the page
    // that has it binds it by its kind. "" for a field its page binds itself.
    const char* control = "";

    bool Kept() const { return *section != '\0'; }
};

// Every field: those the file keeps first, in file order (the driver-option
// rows come from the option tables), then the window's others.
const std::vector<SettingsField>& AllFields();
// The fields the file keeps, in its order.
const std::vector<SettingsField>& SettingsFields();

// The row of a member; nullptr for one without a row.
const SettingsField* FieldOf(bool JobSettings::*member);
const SettingsField* FieldOf(std::string JobSettings::*member);
const SettingsField* FieldOf(Drive JobSettings::*member);

// Whether two rows stand for the same member (and item).
bool SameField(const SettingsField& a, const SettingsField& b);

// A field's value as the file holds it, and set from such a value.
std::string FieldValue(const SettingsField& field, const JobSettings& s);
void SetFieldValue(const SettingsField& field, JobSettings& s, const std::string& value);

// The refusal of a field's value that is outside its range or list, naming
// the field by its caption; "" when it is fine. A Number field takes digits
// only, no sign and no blank.
std::string RefuseFieldValue(const SettingsField& field, const std::string& value);

// "\"caption\" takes a whole number from low to high. Please correct it."
std::string NumberRefusal(const std::string& caption, long low, long high);

} // namespace qm
