#pragma once
// One MP3 file from 44.1 kHz stereo samples, through libmp3lame, with an
// ID3v2 tag in front and the LAME header (encoder delay and padding, for
// gapless decoders) filled in at the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct lame_global_struct;

namespace toc2mp3 {

class OutputFile;

struct Mp3Tags {
    std::string title, artist, album; // UTF-8; empty ones are left out
    std::string track;                // "n/total"
};

class Mp3Encoder {
public:
    // kbps 0: variable bit rate at lame's default quality (-V 4).
    Mp3Encoder(int kbps, const Mp3Tags& tags, OutputFile& out);
    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;

    // frames interleaved stereo frames.
    void Encode(int16_t* samples, size_t frames);
    void Finish();

private:
    void WriteEncoded(int n);

    struct LameClose {
        void operator()(lame_global_struct* lame) const;
    };
    std::unique_ptr<lame_global_struct, LameClose> lame_;
    OutputFile& out_;
    size_t tagBytes_ = 0;
    std::vector<unsigned char> buffer_;
};

// The largest number of frames one Encode call takes.
constexpr size_t kEncodeFrames = 8192;

} // namespace toc2mp3
