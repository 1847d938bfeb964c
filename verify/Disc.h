#pragma once
// A disc as the verifier reads it: its tracks, their codes and CD-Text, and
// its sectors. A drive, a CUE sheet with its BIN (both through libcdio) or a
// cdrdao TOC file (through our own reader) all look the same from here.
#include "verify/Verify.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace verify {

constexpr int kAudioSectorBytes = 2352;

// CD-Text items by their TOC names ("TITLE", "PERFORMER", ...).
using CdTextItems = std::map<std::string, std::string>;

struct DiscTrack {
    int number = 0;
    bool audio = true;
    int64_t start = 0;   // sector of index 1
    int64_t sectors = 0; // up to the next track's index 1, or the lead-out
    int dataBytes = 2048; // data tracks: user bytes per sector compared
    // Data tracks: the sectors of its own from start on, before the pre-gap
    // of a next track of another mode (an audio track after the data of a
    // mixed-mode disc), which lies within sectors but is not data; -1: all
    // of sectors.
    int64_t dataSectors = -1;
    std::string isrc;
    CdTextItems cdText;
};

struct DiscLayout {
    std::vector<DiscTrack> tracks;
    int64_t endSector = 0; // the lead-out
    std::string catalog;
    CdTextItems cdText;
};

class Disc {
public:
    virtual ~Disc() = default;
    const DiscLayout& Layout() const { return layout_; }

    // count audio sectors from sector on, as little-endian samples. Returns
    // how many were read before the first that could not be; error() then
    // says why.
    virtual int64_t ReadAudio(int64_t sector, int64_t count, unsigned char* out) = 0;
    // count sectors of a data track's user data (track.dataBytes each).
    virtual int64_t ReadData(const DiscTrack& track, int64_t sector, int64_t count, unsigned char* out) = 0;
    const std::string& error() const { return error_; }

protected:
    DiscLayout layout_;
    std::string error_;
};

// A .toc file is read by our own reader (libcdio's misses much of what
// cdrdao takes), everything else through libcdio. Null with *error set when
// it cannot be opened.
std::unique_ptr<Disc> OpenDisc(const std::string& path, std::string* error);
std::unique_ptr<Disc> OpenTocDisc(const std::string& path, std::string* error);
std::unique_ptr<Disc> OpenCdioDisc(const std::string& path, std::string* error);

// Run's work on discs already open; imageName names the image in messages.
Report Compare(Disc& source, Disc& image, const std::string& imageName, const ProgressFn& progress, StopFlag stop);

} // namespace verify
