#include "TrackAudio.h"

#include "Failure.h"
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

namespace toc2mp3 {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

[[noreturn]] void Fail(const Track& track, const std::string& what)
{
    throw Failure("track " + std::to_string(track.number) + ": " + what);
}

bool IsWaveName(const std::string& name)
{
    return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".wav") == 0;
}

// A FIFO the TOC names as one: its writer is expected.
std::string OpenFifo(const std::string& path, qm::Fd& fd)
{
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return fd.valid() ? std::string() : std::strerror(errno);
}

uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool ReadAt(int fd, uint64_t at, unsigned char* out, size_t n)
{
    return pread(fd, out, n, static_cast<off_t>(at)) == static_cast<ssize_t>(n);
}

// A WAVE file's data chunk, as cdrdao finds it: the header read from offset,
// the "fmt " chunk first, then "data"; 44.1 kHz 16-bit stereo PCM only. A data
// chunk longer than the file counts up to the file's end.
void FindWaveData(const Track& track, const std::string& name, int fd, uint64_t offset, uint64_t size,
                  uint64_t& dataAt, uint64_t& dataBytes)
{
    unsigned char h[12];
    if (!ReadAt(fd, offset, h, 12) || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
        Fail(track, Quoted(name) + " is not a WAVE file");
    uint64_t at = offset + 12;
    bool fmt = false;
    for (;;) {
        unsigned char c[8];
        if (!ReadAt(fd, at, c, 8))
            Fail(track, Quoted(name) + ": corrupted WAVE file (no " + (fmt ? "data" : "fmt ") + " chunk)");
        const uint64_t len = Le32(c + 4);
        at += 8;
        if (fmt && std::memcmp(c, "data", 4) == 0) {
            dataAt = at;
            dataBytes = at + len > size ? size - at : len;
            return;
        }
        if (!fmt && std::memcmp(c, "fmt ", 4) == 0) {
            unsigned char f[16];
            if (len < 16 || !ReadAt(fd, at, f, 16))
                Fail(track, Quoted(name) + ": corrupted WAVE file");
            if (Le16(f) != 1)
                Fail(track, Quoted(name) + ": not in PCM format");
            if (Le16(f + 2) != 2 || Le32(f + 4) != 44100 || Le16(f + 14) != 16)
                Fail(track, Quoted(name) + ": found " + std::to_string(Le16(f + 2)) + " channel(s), "
                                + std::to_string(Le32(f + 4)) + " Hz, " + std::to_string(Le16(f + 14))
                                + " bits; CD audio is 2 channels, 44100 Hz, 16 bits");
            fmt = true;
        }
        at += len + (len & 1);
    }
}

Piece FilePiece(const Track& track, const Segment& s, const std::string& tocDir)
{
    if (s.file == "-")
        Fail(track, "audio from standard input is not supported");
    Piece p;
    p.path = !s.file.empty() && s.file[0] == '/' ? s.file : tocDir + "/" + s.file;
    const bool wave = s.kind != Segment::Fifo && IsWaveName(s.file);
    // Raw CD audio is big-endian, WAVE data little-endian; SWAP turns either.
    p.littleEndian = wave != s.swap;
    if (s.kind == Segment::Fifo) {
        p.fifo = true;
        p.bytes = *s.length;
        return p;
    }

    qm::Fd fd;
    uint64_t size = 0;
    // Only a regular file: a FIFO in its place is refused at once instead of
    // holding us in open() for good.
    if (const std::string problem = qm::OpenRegularFile(p.path, fd, size); !problem.empty())
        Fail(track, "cannot open audio file " + Quoted(s.file) + ": " + problem);
    if (s.offset > size)
        Fail(track, "invalid offset " + std::to_string(s.offset) + " for audio file " + Quoted(s.file));
    uint64_t dataAt = s.offset, dataBytes = size - s.offset;
    if (wave)
        FindWaveData(track, s.file, fd.get(), s.offset, size, dataAt, dataBytes);
    dataBytes -= dataBytes % kBytesPerSample;

    if (s.kind == Segment::AudioFile) {
        const uint64_t first = s.start * kBytesPerSample;
        if (first >= dataBytes)
            Fail(track, "start position " + std::to_string(s.start) + " exceeds the "
                            + std::to_string(dataBytes / kBytesPerSample) + " samples of audio file "
                            + Quoted(s.file));
        p.at = dataAt + first;
        p.bytes = s.length ? *s.length * kBytesPerSample : dataBytes - first;
        if (first + p.bytes > dataBytes)
            Fail(track, "audio file " + Quoted(s.file) + " is shorter than the track says: it holds "
                            + std::to_string(dataBytes / kBytesPerSample) + " samples, the track needs "
                            + std::to_string(s.start) + " + " + std::to_string(*s.length));
    } else {
        p.at = dataAt;
        p.bytes = s.length ? *s.length : dataBytes;
        if (p.bytes > dataBytes)
            Fail(track, "audio file " + Quoted(s.file) + " is shorter than the track says: it holds "
                            + std::to_string(dataBytes) + " bytes, the track needs "
                            + std::to_string(p.bytes));
    }
    return p;
}

} // namespace

TrackAudio ResolveTrack(const Track& track, const std::string& tocDir)
{
    if (track.subChannel)
        Fail(track, "audio with sub-channel data is not supported");
    TrackAudio audio;
    std::vector<uint64_t> ends;
    for (const Segment& s : track.segments) {
        Piece p;
        if (s.kind == Segment::Silence)
            p.bytes = *s.length * kBytesPerSample;
        else if (s.kind == Segment::Zero)
            p.bytes = *s.length;
        else
            p = FilePiece(track, s, tocDir);
        audio.bytes += p.bytes;
        ends.push_back(audio.bytes);
        audio.pieces.push_back(p);
    }
    if (track.hasStart) {
        audio.startBytes = track.startFrames ? *track.startFrames * kBytesPerFrame
                           : track.startAfter > 0 ? ends[track.startAfter - 1]
                                                  : 0;
        if (audio.startBytes >= audio.bytes)
            Fail(track, "START (line " + std::to_string(track.startLine) + ") lies at or behind the track's end");
    }
    if (audio.bytes == 0)
        Fail(track, "the track holds no audio");
    return audio;
}

Pieces Slice(const Pieces& pieces, uint64_t from, uint64_t to)
{
    Pieces out;
    uint64_t pos = 0;
    for (const Piece& p : pieces) {
        const uint64_t begin = std::max(from, pos), end = std::min(to, pos + p.bytes);
        if (begin < end) {
            Piece part = p;
            part.at = p.at + (begin - pos);
            part.bytes = end - begin;
            out.push_back(part);
        }
        pos += p.bytes;
    }
    return out;
}

PcmReader::PcmReader(Pieces pieces) : pieces_(std::move(pieces)) {}

void PcmReader::OpenCurrent()
{
    const Piece& p = pieces_[current_];
    uint64_t size = 0;
    const std::string problem = p.fifo ? OpenFifo(p.path, fd_) : qm::OpenRegularFile(p.path, fd_, size);
    if (!problem.empty())
        throw Failure("cannot open audio file \"" + p.path + "\": " + problem);
    // The file is read once, front to back.
    posix_fadvise(fd_.get(), static_cast<off_t>(p.at), static_cast<off_t>(p.bytes), POSIX_FADV_SEQUENTIAL);
    // A FIFO cannot seek: what comes before our part is read and dropped.
    for (uint64_t skipped = 0; p.fifo && skipped < p.at;) {
        unsigned char drop[4096];
        const ssize_t n = ::read(fd_.get(), drop, static_cast<size_t>(std::min<uint64_t>(sizeof drop, p.at - skipped)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Failure("cannot read FIFO \"" + p.path + "\"");
        skipped += static_cast<uint64_t>(n);
    }
}

size_t PcmReader::Read(int16_t* out, size_t maxFrames)
{
    while (current_ < pieces_.size() && done_ == pieces_[current_].bytes) {
        ++current_;
        done_ = 0;
        fd_.reset();
    }
    if (current_ == pieces_.size())
        return 0;
    const Piece& p = pieces_[current_];
    // A run that is not whole samples (DATAFILE lengths are in bytes) ends
    // with its part sample left out.
    const uint64_t left = p.bytes - done_;
    size_t frames = static_cast<size_t>(std::min<uint64_t>(maxFrames, left / kBytesPerSample));
    if (frames == 0) {
        done_ = p.bytes;
        return Read(out, maxFrames);
    }
    const size_t bytes = frames * kBytesPerSample;
    if (p.path.empty()) {
        std::memset(out, 0, bytes);
    } else {
        if (!fd_.valid())
            OpenCurrent();
        buffer_.resize(bytes);
        size_t got = 0;
        while (got < bytes) {
            const ssize_t n = p.fifo ? ::read(fd_.get(), buffer_.data() + got, bytes - got)
                                     : pread(fd_.get(), buffer_.data() + got, bytes - got,
                                             static_cast<off_t>(p.at + done_ + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw Failure("cannot read audio file \"" + p.path + "\": " + std::strerror(errno));
            if (n == 0)
                throw Failure("audio file \"" + p.path + "\" ended early");
            got += static_cast<size_t>(n);
        }
        const unsigned char* b = buffer_.data();
        const size_t hi = p.littleEndian ? 1 : 0, lo = 1 - hi;
        for (size_t i = 0; i < frames * 2; ++i)
            out[i] = static_cast<int16_t>(static_cast<uint16_t>(b[2 * i + hi] << 8 | b[2 * i + lo]));
    }
    done_ += bytes;
    return frames;
}

} // namespace toc2mp3
