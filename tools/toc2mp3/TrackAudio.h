#pragma once
// The audio of the tracks, as runs of 16-bit stereo PCM in their files, and
// the reading of those runs. A track's files are opened, measured and checked
// against what the TOC asks of them before anything is encoded.
#include "TocFile.h"
#include "platform/Fd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toc2mp3 {

// Bytes of PCM: from a file at a byte offset, or zeros.
struct Piece {
    std::string path; // empty: zeros
    uint64_t at = 0;
    uint64_t bytes = 0;
    bool littleEndian = false;
    bool fifo = false; // read in order, from its start
};
using Pieces = std::vector<Piece>;

struct TrackAudio {
    Pieces pieces;
    uint64_t bytes = 0;      // the whole track, pre-gap included
    uint64_t startBytes = 0; // where the pre-gap ends
};

// Audio file names are relative to tocDir. Raises Failure naming the track
// and the file: a file that cannot be opened, a WAVE file cdrdao would not
// take, a file shorter than the track says.
TrackAudio ResolveTrack(const Track& track, const std::string& tocDir);

// The bytes [from, to) of pieces.
Pieces Slice(const Pieces& pieces, uint64_t from, uint64_t to);

// Reads pieces in order as interleaved samples in the machine's byte order.
class PcmReader {
public:
    explicit PcmReader(Pieces pieces);
    PcmReader(const PcmReader&) = delete;
    PcmReader& operator=(const PcmReader&) = delete;

    // Up to maxFrames stereo frames into out; 0 at the end. Raises Failure
    // when a file ends early or cannot be read.
    size_t Read(int16_t* out, size_t maxFrames);

private:
    void OpenCurrent();

    Pieces pieces_;
    size_t current_ = 0;
    uint64_t done_ = 0; // bytes of the current piece already read
    qm::Fd fd_;
    std::vector<unsigned char> buffer_;
};

} // namespace toc2mp3
