// Quillmoor.ini: any bytes read, written and read again give the same
// settings, and writing them again gives the same text. Settings made of
// any values (line breaks and zero bytes too) come back as written, cut
// where a line would end.
#include "Check.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

using namespace qm;

namespace {

bool SameFields(const JobSettings& a, const JobSettings& b)
{
    for (const SettingsField& f : SettingsFields())
        if (FieldValue(f, a) != FieldValue(f, b))
            return false;
    return true;
}

// What reading gives back of a written value: up to the first byte that
// ends a line or the text.
std::string AsRead(const std::string& value) { return value.substr(0, value.find_first_of(std::string("\r\n\0", 3))); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const JobSettings read = ReadSettingsFile(IniReader(bytes));
    const std::string text = SettingsFileText(read);
    const JobSettings again = ReadSettingsFile(IniReader(text));
    FUZZ_CHECK(SameFields(read, again));
    FUZZ_CHECK(SettingsFileText(again) == text);

    // The same bytes as the values of a settings object.
    FuzzedDataProvider in(data, size);
    JobSettings made;
    for (const SettingsField& f : SettingsFields())
        SetFieldValue(f, made, f.text || f.drive ? in.ConsumeRandomLengthString(64) : in.ConsumeBool() ? "1" : "0");
    const JobSettings back = ReadSettingsFile(IniReader(SettingsFileText(made)));
    for (const SettingsField& f : SettingsFields())
        FUZZ_CHECK(FieldValue(f, back) == AsRead(FieldValue(f, made)));

    const int position = SpinPosition(bytes, -5, 99, 7);
    FUZZ_CHECK(position == 7 || (position >= -5 && position <= 99));
    return 0;
}
