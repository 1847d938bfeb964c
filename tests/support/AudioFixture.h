#pragma once
// A small audio CD image of our own: an 8-second WAV file and a TOC file of
// two 4-second audio tracks that uses it (by absolute path).
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace qm::test {

// The 44-byte header of a WAV file of CD audio (44.1 kHz, 16 bits, stereo)
// whose data is `bytes` long.
inline void WriteCdWavHeader(std::ofstream& f, uint32_t bytes)
{
    const uint32_t rate = 44100;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    f.write("data", 4);
    u32(bytes);
}

inline void WriteWav(const std::string& path, int seconds)
{
    const uint32_t rate = 44100, frames = rate * static_cast<uint32_t>(seconds), bytes = frames * 4;
    std::ofstream f(path, std::ios::binary);
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    WriteCdWavHeader(f, bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto s = static_cast<int16_t>(3000 * std::sin(i * 0.05));
        u16(static_cast<uint16_t>(s));
        u16(static_cast<uint16_t>(s));
    }
}

// Writes <dir>/disc.wav and <dir>/<tocName>; returns the TOC's path.
inline std::string WriteAudioToc(const std::string& dir, const std::string& tocName = "disc.toc")
{
    const std::string wav = dir + "/disc.wav";
    WriteWav(wav, 8);
    const std::string toc = dir + "/" + tocName;
    std::ofstream f(toc, std::ios::binary);
    f << "CD_DA\n\nTRACK AUDIO\nFILE \"" << wav << "\" 0 00:04:00\n\nTRACK AUDIO\nFILE \"" << wav
      << "\" 00:04:00 00:04:00\n";
    return toc;
}

} // namespace qm::test
