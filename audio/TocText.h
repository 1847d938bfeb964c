#pragma once
// The TOC file cdrdao writes our composed WAV from.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// A track's place in the WAV, in whole CD frames; its pregap is the start
// of that span.
struct TocTrack {
    std::string title, performer; // Latin-1
    int64_t startFrame = 0, lengthFrames = 0, pregapFrames = 0;
};

struct TocDisc {
    std::string title, performer; // Latin-1
    bool cdText = false;          // CD_TEXT blocks on the disc and on every track
    std::string wavName;          // beside the TOC
    std::vector<TocTrack> tracks;
};

std::string TocText(const TocDisc& disc);

} // namespace qm
