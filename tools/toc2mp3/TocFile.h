#pragma once
// A TOC file of cdrdao, read as cdrdao reads it: the disc's CD-Text and, per
// track, its mode and the pieces of data it is made of. Nothing here opens
// the audio files; their lengths are found when the tracks are read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace toc2mp3 {

constexpr uint64_t kSamplesPerFrame = 588;  // stereo samples in one CD frame
constexpr uint64_t kBytesPerSample = 4;     // 16-bit stereo
constexpr uint64_t kBytesPerFrame = kSamplesPerFrame * kBytesPerSample;

// CD-Text items as written ("TITLE", "PERFORMER", ...), in the block
// (language) they came in. Binary items are left out.
class CdText {
public:
    void Add(int block, const std::string& item, const std::string& text);
    // From the lowest-numbered block that has the item; "" when none has.
    std::string Find(const std::string& item) const;

private:
    struct Entry {
        int block;
        std::string item, text;
    };
    std::vector<Entry> entries_;
};

struct Segment {
    enum Kind {
        Silence,   // SILENCE, and PREGAP in an audio track: length in samples
        AudioFile, // FILE/AUDIOFILE: start and length in samples
        DataFile,  // DATAFILE: length in bytes
        Fifo,      // FIFO: length in bytes
        Zero,      // ZERO, and PREGAP in a data track: length in bytes
    };
    Kind kind = Silence;
    std::string file;          // as written in the TOC
    bool swap = false;         // SWAP: the other byte order than the file type's
    uint64_t offset = 0;       // #offset, in bytes
    uint64_t start = 0;        // AudioFile: first sample
    std::optional<uint64_t> length; // none: up to the file's end
    int line = 0;

    // Lengths in samples (Silence, AudioFile) rather than bytes.
    bool InSamples() const { return kind == Silence || kind == AudioFile; }
};

struct Track {
    int number = 0; // 1-based place on the disc, data tracks counted
    int line = 0;
    std::string mode;  // "AUDIO", "MODE1", ...
    bool subChannel = false;
    bool copy = false, preEmphasis = false, fourChannel = false;
    std::string isrc;
    CdText cdText;
    std::vector<Segment> segments;
    // Where the pre-gap ends: a position in frames, or, for a START without
    // one, the end of the first startAfter segments.
    bool hasStart = false;
    std::optional<uint64_t> startFrames;
    size_t startAfter = 0;
    int startLine = 0;
    std::vector<uint64_t> indexFrames;

    bool IsAudio() const { return mode == "AUDIO"; }
};

struct TocFile {
    std::string type = "CD_DA";
    std::string catalog;
    CdText cdText;
    std::vector<Track> tracks;
};

// name is how errors name the file: "name:line: what".
TocFile ParseToc(const std::string& text, const std::string& name);
TocFile ReadTocFile(const std::string& path);

} // namespace toc2mp3
