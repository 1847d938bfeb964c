#include "commands/DriverOptions.h"

#include <cstdio>

namespace qm {

const char* const kReaderOptionsCaption = "Additional Reader Options";
const char* const kWriterOptionsCaption = "Additional Writer Options";

const std::vector<DriverOption>& ReaderDriverOptionTable()
{
    static const std::vector<DriverOption> table = {
        {"Cannot read sub-channel data along with audio data", 0x00000020, "CannotReadSubHhannelDataAlongWithAudioData"},
        {"Read 16 bytes PQ sub-channel instead of 96 byte raw P-W sub-channel data", 0x00000001, "Read16bytesPQsubchannelInsteadof96byteRawPWsubchannelData"},
        {"PQ sub-channel data contain BCD instead of HEX values", 0x00000002, "PQsubchannelDataContainBCDinsteadOfHEXvalues"},
        {"Retrieve media catalog number by scanning sub-channels", 0x00000008, "RetrieveMediaCatalogNumberByScanningSubchannels"},
        {"Do not take ISRC code from the sub-channel data", 0x00000004, "DoNotTakeISRCcodeFromTheSubchannelData"},
        {"Swap byte order in audio samples", 0x00020000, "SwapByteOrderInAudioSamples"},
        {"Drive cannot read audio data from the first track's pre-gap", 0x00040000, "DriveCannotReadAudioDataFromTheFirstTrackPregap"},
        {"Suppress automatic data type detection for the raw TOC data (assume BCD)", 0x00080000, "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeBCD"},
        {"Suppress automatic data type detection for the raw TOC data (assume HEX)", 0x00100000, "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeHEX"},
        {"Do not try to read CD-TEXT data (to prevent drive to lock up)", 0x00200000, "DoNotTryToReadCDTEXTdata"},
    };
    return table;
}

const std::vector<DriverOption>& WriterDriverOptionTable()
{
    static const std::vector<DriverOption> table = {
        {"Supports CD-Text", 0x00000010, "SupportsCDText"},
        {"Suppress Burn Proof activation", 0x00000040, "NoBurnProof"},
        {"Supports writing plain RW sub-channels", 0x00000080, "SupportsPlainRWSubchannels"},
    };
    return table;
}

uint32_t WriterCdTextFlag() { return WriterDriverOptionTable().front().flag; }

std::string DriverOptionValue(const std::vector<uint32_t>& flags, const std::vector<bool>& checked)
{
    uint32_t word = 0;
    for (size_t i = 0; i < flags.size() && i < checked.size(); ++i) {
        if (checked[i])
            word |= flags[i];
    }
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(word));
    return text;
}

std::string DriverWithOptions(bool raw, const std::string& optionValue)
{
    std::string driver = raw ? "generic-mmc-raw" : "generic-mmc";
    if (optionValue != "0x00000000")
        driver += ":" + optionValue;
    return driver;
}

void ApplyReaderOptionRules(std::vector<bool>& checked)
{
    auto at = [&](size_t i) -> bool { return i < checked.size() && checked[i]; };
    auto set = [&](size_t i, bool v) {
        if (i < checked.size())
            checked[i] = v;
    };
    if (at(2))
        set(1, true);
    if (at(7))
        set(8, false);
    if (at(8))
        set(7, false);
}

} // namespace qm
