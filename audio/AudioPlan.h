#pragma once
// The plain data of an audio CD being composed, shared by the probe, the
// checks, the composer and the window's track table. Text is UTF-8 here;
// it becomes Latin-1 only when the TOC is written.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

constexpr int kCdRate = 44100;
constexpr int64_t kFrameSamples = 588;           // one CD frame (1/75 s) of stereo samples
constexpr int64_t kFirstPregapFrames = 150;      // cdrdao's 2 s before track 1, not in our file
constexpr int64_t kDefaultGapSamples = 2 * kCdRate;
constexpr int64_t kMinTrackSamples = 4 * kCdRate;
constexpr int64_t k74MinuteFrames = 74 * 60 * 75;
constexpr int64_t k80MinuteFrames = 80 * 60 * 75;
constexpr size_t kCdTextFieldLimit = 160;

struct AudioTags {
    std::string title, artist, album, albumArtist;
    int track = 0, disc = 0; // 0: not tagged
};

struct ProbeResult {
    std::string path;
    bool decodable = false;
    std::string reason; // why not, when not decodable
    int rate = 0;
    int channels = 0;
    int64_t samples = 0; // per channel, at the file's own rate
    AudioTags tags;
};

// One row of the track table. start and length are in CD frames (1/75 s),
// so that a CUE sheet's times fit whatever the file's rate; length -1 runs
// to the end of the file.
struct TrackPlan {
    std::string path;
    int64_t startFrames = 0;
    int64_t lengthFrames = -1;
    std::string title, performer;
    // Silence before this track, in 44.1 kHz samples, marked as its pregap.
    // Ignored for the first track, which has cdrdao's own 2 s.
    int64_t gapSamples = 0;
    // CD-Text beside title and performer (UTF-8, like them).
    std::string songwriter{}, composer{};
    // The recording's code (CCOOOYYSSSSS, see CleanIsrc); empty: none.
    std::string isrc{};
    // Audio that is this track's pregap rather than silence, as a ripper's
    // CUE sheet marks it with INDEX 00: the first index1Frames of the range
    // come before the track's INDEX 01, and the pregap is the last
    // audioPregapFrames of all audio before that point, so it may reach
    // back into the previous track's range (INDEX 00 in the previous file).
    int64_t index1Frames = 0;
    int64_t audioPregapFrames = 0;
};

struct AlbumPlan {
    std::string title, performer, songwriter, composer;
    // The disc's catalogue number (UPC/EAN, 13 digits); empty: none.
    std::string catalog;
    std::vector<TrackPlan> tracks;
};

constexpr int64_t kMaxGapSamples = 10 * kCdRate;
constexpr size_t kMaxTracks = 99;

// An ISRC as the user may type it ("us-s1z-99-00001", blanks and hyphens
// anywhere) in its stored form "USS1Z9900001"; empty when it is none:
// two letters (country), three letters or digits (registrant), two digits
// (year), five digits (designation).
std::string CleanIsrc(const std::string& typed);
// A catalogue number: 13 digits (blanks and hyphens dropped); empty when
// it is none.
std::string CleanCatalog(const std::string& typed);

// A plan for the files as added, in their order: track titles from the
// tags (else the file name), performers from the artist tags, the default
// gap between tracks; the album's title from the first file's album tag and
// its performer from the album artist tags (or the artist, when all agree).
AlbumPlan PlanFromProbes(const std::vector<ProbeResult>& probes);

// mm:ss:ff of a count of CD frames, as cdrdao and CUE sheets write it.
std::string MsfText(int64_t frames);

} // namespace qm
