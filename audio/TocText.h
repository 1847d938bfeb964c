#pragma once
// The TOC file cdrdao writes our composed WAV from.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// A track's place in the WAV, in whole CD frames; its pregap is the start
// of that span.
struct TocTrack {
    std::string title, performer, songwriter, composer; // Latin-1
    std::string isrc;                                    // checked already; empty: none
    int64_t startFrame = 0, lengthFrames = 0, pregapFrames = 0;
};

struct TocDisc {
    std::string title, performer, songwriter, composer; // Latin-1
    std::string catalog;                                 // 13 digits, checked already; empty: none
    std::string wavName;                                 // beside the TOC
    std::vector<TocTrack> tracks;
};

// Whether the TOC carries CD-Text: any text, ISRC or catalogue number.
bool HasCdText(const TocDisc& disc);

// The ISRC and catalogue number go into the subcode (ISRC, CATALOG) and,
// like every CD-Text item, into CD-Text. cdrdao refuses CD-Text in which an
// item is given for one track but not for another or not for the disc, so
// an item given anywhere is written everywhere, empty where it is unknown.
std::string TocText(const TocDisc& disc);

} // namespace qm
