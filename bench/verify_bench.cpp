// The verifier's speed: 80 minutes of audio in twelve tracks, a cdrdao TOC
// with its big-endian raw file against a CUE + BIN copy of the same audio
// read at an offset, compared with the offset search included. Prints the
// time and its ratio to the playing time (goal: at least 200 x).
//   verify_bench [ROUNDS]     (default 3; the median is printed)
#include "verify/Verify.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTracks = 12;
constexpr long kSectors = 80L * 60 * 75; // 80 minutes
constexpr int kOffset = 667;             // samples, as a common drive reads

std::string Msf(long sectors)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", sectors / 4500, sectors / 75 % 60, sectors % 75);
    return text;
}

// Music-like enough for the search: noise from xorshift, with two seconds
// of silence at every track's start and a quiet second in every minute.
void MakeImages(const fs::path& dir)
{
    std::ofstream raw(dir / "disc.raw", std::ios::binary), bin(dir / "shifted.bin", std::ios::binary);
    std::vector<char> le(2352 * 75), be(le.size());
    // The copy is read kOffset samples late: silence first, the end lost.
    std::vector<char> pending(kOffset * 4, 0);
    uint32_t state = 2463534242u;
    const long perTrack = kSectors / kTracks;
    for (long s = 0; s < kSectors; s += 75) {
        const long inTrack = s % perTrack;
        const bool silent = inTrack < 150 || inTrack / 75 % 60 == 59;
        for (size_t i = 0; i < le.size(); i += 4) {
            if (silent) {
                le[i] = le[i + 1] = le[i + 2] = le[i + 3] = 0;
            } else {
                state ^= state << 13, state ^= state >> 17, state ^= state << 5;
                std::memcpy(&le[i], &state, 4);
            }
            be[i] = le[i + 1], be[i + 1] = le[i], be[i + 2] = le[i + 3], be[i + 3] = le[i + 2];
        }
        raw.write(be.data(), static_cast<std::streamsize>(be.size()));
        bin.write(pending.data(), static_cast<std::streamsize>(pending.size()));
        bin.write(le.data(), static_cast<std::streamsize>(le.size() - pending.size()));
        pending.assign(le.end() - static_cast<long>(pending.size()), le.end());
    }
    std::ofstream toc(dir / "disc.toc"), cue(dir / "shifted.cue");
    toc << "CD_DA\n";
    cue << "FILE \"shifted.bin\" BINARY\n";
    for (int t = 0; t < kTracks; ++t) {
        toc << "TRACK AUDIO\nFILE \"disc.raw\" " << Msf(t * perTrack) << " " << Msf(perTrack) << "\n";
        char number[8];
        std::snprintf(number, sizeof number, "%02d", t + 1);
        cue << "  TRACK " << number << " AUDIO\n    INDEX 01 " << Msf(t * perTrack) << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path dir = fs::temp_directory_path() / ("verify_bench." + std::to_string(std::time(nullptr)));
    fs::create_directories(dir);
    MakeImages(dir);
    std::vector<double> wall, cpu;
    int exitCode = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t startCpu = std::clock();
        const verify::Report report = verify::Run({(dir / "shifted.cue").string()}, {(dir / "disc.toc").string()});
        cpu.push_back(double(std::clock() - startCpu) / CLOCKS_PER_SEC);
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (report.outcome != verify::Report::Outcome::Verified || report.tracks.size() != kTracks
            || report.tracks[0].offset != kOffset) {
            std::fprintf(stderr, "unexpected report: %s\n", report.summary.c_str());
            for (const auto& line : report.lines)
                std::fprintf(stderr, "  %s\n", line.c_str());
            exitCode = 1;
        }
    }
    fs::remove_all(dir);
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    const double playing = kSectors / 75.0;
    const double w = wall[wall.size() / 2], c = cpu[cpu.size() / 2];
    std::printf("verify of 80 min of audio, offset +%d found in each of %d tracks, median of %d:\n", kOffset,
                kTracks, rounds);
    std::printf("  wall %.2f s (%.0f x real time), cpu %.2f s (%.0f x real time); goal: at least 200 x, under 24 s\n",
                w, playing / w, c, playing / c);
    return exitCode;
}
