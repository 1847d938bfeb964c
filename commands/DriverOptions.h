#pragma once
// The driver options of the reader and the writer: captions and flag words in
// the fixed order that the settings file and the option rules rely on, and
// the option value handed to cdrdao.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct DriverOption {
    const char* caption;
    uint32_t flag;
    const char* key; // in the settings file
};

extern const char* const kReaderOptionsCaption; // "Additional Reader Options"
extern const char* const kWriterOptionsCaption; // "Additional Writer Options"
const std::vector<DriverOption>& ReaderDriverOptionTable();
const std::vector<DriverOption>& WriterDriverOptionTable();

// The writer's "Supports CD-Text" flag (0x10): the generic-mmc driver
// writes a TOC's CD-Text only with it.
uint32_t WriterCdTextFlag();

// "0x" and eight upper-case hexadecimal digits: the OR of the flag words of
// the checked items (checked[i] goes with flags[i]).
std::string DriverOptionValue(const std::vector<uint32_t>& flags, const std::vector<bool>& checked);

// "generic-mmc" or "generic-mmc-raw", with ":" and the value when the value
// is not "0x00000000".
std::string DriverWithOptions(bool raw, const std::string& optionValue);

// Reader rules, in order, on the check states (indexes of the table):
// item 2 checks item 1; item 7 clears item 8; item 8 clears item 7.
void ApplyReaderOptionRules(std::vector<bool>& checked);

} // namespace qm
