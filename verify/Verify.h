#pragma once
// Verifying a disc against what was meant to be on it: a SOURCE (a drive's
// device file, or a TOC / CUE image read as if it were a disc) compared with
// an IMAGE (a cdrdao TOC file, or a CUE sheet and its BIN), track by track.
//
//   verify::Source source{"/dev/sr0"};
//   verify::Image image{"/home/me/album.toc"};
//   std::atomic<bool> stop{false};
//   verify::Report r = verify::Run(source, image,
//       [](const verify::Progress& p) { ShowInCorner(p.text); }, &stop);
//   for (const auto& line : r.lines) Print(line);  // "Track 3: identical (read offset +6 samples)"
//   Print(r.summary);                               // "Verified" or "Verify failed: tracks 7 and 9"
//
// Run blocks until done; call it off the user-interface thread. The progress
// callback is called on the same thread, once per track at least. stop is
// read between every block of four seconds of audio; a stopped run returns
// with outcome Stopped and the lines of the tracks done so far.
//
// Audio tracks are compared sample by sample after a search of the read
// offset over +-kOffsetSearch samples (drives read audio shifted by their
// offset). The offset is the source's position of a sample minus the
// image's: +6 means the source delivers each sample six samples late. The
// few samples an offset pushes beyond either end of the source's disc cannot
// be read at that offset and are not compared. Data tracks are compared by
// the SHA-256 of their user data. Then the track count and lengths, CD-Text,
// ISRC codes and the catalogue number.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace verify {

// Samples are stereo pairs of 16 bits: 588 to a CD frame of 1/75 s.
constexpr int kSamplesPerFrame = 588;
// The read offsets searched: ten frames either way.
constexpr int kOffsetSearch = 10 * kSamplesPerFrame;

struct Source {
    std::string path; // a device file (/dev/sr0), or a .toc or .cue file
    // A drive that has just taken its disc in reads no tracks for a few
    // seconds: it is tried again for up to this long (an image is not).
    int waitForDisc = 0; // seconds
};

struct Image {
    std::string path; // a .toc or .cue file
};

struct Progress {
    int track = 0;  // 1-based, of count
    int count = 0;
    std::string text; // "Verifying track 3 of 12"
};
using ProgressFn = std::function<void(const Progress&)>;
using StopFlag = const std::atomic<bool>*; // may be null

struct TrackResult {
    enum class State {
        Identical,  // every sample (or byte) as in the image
        Differs,    // some differ, or the length does
        Unreadable, // the source could not be read from some point on
        Missing,    // the image has this track, the source has not
    };
    int number = 0;
    bool audio = true;
    State state = State::Identical;
    int offset = 0;                  // audio: the read offset found, in samples
    bool offsetFound = false;        // false: the track is silent, or no match
    bool silent = false;             // audio: the image's track holds only silence
    int64_t differingSamples = 0;    // audio
    int64_t firstDifference = -1;    // audio: samples from the track's start
    int64_t unreadableFrom = -1;     // samples from the track's start
    bool lengthDiffers = false;
    std::string line; // "Track 7: 1,176 samples differ, from 2:13.40"
};

struct Report {
    enum class Outcome {
        Verified,   // everything as in the image
        Failed,     // something differs, or part of the source is unreadable
        CannotRead, // the source or the image cannot be opened or read
        Stopped,
    };
    Outcome outcome = Outcome::CannotRead;
    std::vector<TrackResult> tracks;
    // Every line of the report, tracks first, then track count, CD-Text,
    // ISRC and catalogue number lines; a reason when it cannot read.
    std::vector<std::string> lines;
    std::string summary; // "Verified", "Verify failed: tracks 7 and 9", ...

    // 0 verified, 1 something differs, 2 cannot read (or stopped).
    int ExitCode() const;
};

Report Run(const Source& source, const Image& image, const ProgressFn& progress = {}, StopFlag stop = nullptr);

// "2:13.40": minutes, seconds and frames of a position in samples.
std::string TimeText(int64_t samples);
// "1,176"
std::string CountText(int64_t n);

} // namespace verify
