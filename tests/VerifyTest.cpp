// The verifier, reading images made here through the same code as a verify
// of a real disc: a cdrdao TOC file (raw big-endian audio, a little-endian
// file under SWAP at a byte offset, a WAV file) as the image, CUE + BIN
// copies of it, some spoiled, as the source.
#include "verify/Disc.h"
#include "verify/Sha256.h"
#include "verify/Verify.h"

#include "support/AudioFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;
using verify::Report;

// Bytes in a raw sector. For audio that is 588 stereo samples of 4 bytes, and 75 sectors make a
// second; the offsets and times below are all built from these numbers.
constexpr int kSector = 2352;

// Turns a sector count into minutes, seconds and frames, with 4500 sectors to a minute: 525 gives
// 00:07:00.
std::string Msf(long sectors)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", sectors / 4500, sectors / 75 % 60, sectors % 75);
    return text;
}

void WriteFile(const fs::path& path, const Bytes& bytes, size_t from = 0, size_t n = std::string::npos)
{
    std::ofstream f(path, std::ios::binary);
    // The default length is cut down to what is left after from. The subtraction is unsigned, so
    // from must not be larger than the buffer.
    n = std::min(n, bytes.size() - from);
    f.write(reinterpret_cast<const char*>(bytes.data() + from), static_cast<std::streamsize>(n));
}

// Changes the byte order of 16-bit samples. It works on its own copy, so the caller's audio stays
// as it was; doing it twice gives the first bytes back, and an odd last byte is left alone.
Bytes Swapped(Bytes b)
{
    for (size_t i = 0; i + 1 < b.size(); i += 2)
        std::swap(b[i], b[i + 1]);
    return b;
}

// The parts of a CUE sheet that a test may spoil. The defaults are the values WriteImage puts into
// disc.toc, so an unchanged Text gives a sheet that agrees with the image.
struct Text {
    std::string title2 = "Two";
    std::string isrc1 = "USQM12600001";
    std::string catalog = "4006381333931";
};

// Gives each test a directory of its own with the image disc.toc and the three tracks it was made
// from. Sources are then derived from the same tracks through Disc and WriteCue, so a difference
// the verifier reports is one the test put there.
class VerifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("verify_test." + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                                           + "." + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, so that no old file is
        // taken for one of this test's.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Noise after a second of silence at the first track's start, so
        // that the offset is found where the music begins.
        std::mt19937 random(7);
        // The tracks last 4, 5 and 6 seconds. The fixed seed gives the same noise on every run,
        // and just the first track starts its noise 75 sectors in.
        for (long sectors : {300L, 375L, 450L}) {
            Bytes t(static_cast<size_t>(sectors * kSector));
            for (size_t i = t.empty() ? 0 : (tracks.empty() ? 75 * kSector : 0); i < t.size(); ++i)
                t[i] = static_cast<unsigned char>(random());
            tracks.push_back(t);
        }
        // Must come after the loop, since the image files are written from the finished tracks.
        WriteImage();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The image: each track's audio stored another way, as cdrdao takes it.
    void WriteImage()
    {
        WriteFile(dir / "one.raw", Swapped(tracks[0])); // raw: big-endian
        // These bytes are not zero, so a reader that ignored the #8 in the TOC would take them for
        // two samples and shift the track.
        Bytes two(8, 0xee);                               // 8 bytes to skip, then little-endian under SWAP
        two.insert(two.end(), tracks[1].begin(), tracks[1].end());
        WriteFile(dir / "two.le", two);
        {
            // The inner block closes the WAV file, so that it is complete on disk when the block
            // ends.
            std::ofstream wav(dir / "three.wav", std::ios::binary);
            qm::test::WriteCdWavHeader(wav, static_cast<uint32_t>(tracks[2].size()));
            wav.write(reinterpret_cast<const char*>(tracks[2].data()), static_cast<std::streamsize>(tracks[2].size()));
        }
        // The third track has no ISRC here, which the empty entry in WriteCue's list matches.
        std::ofstream toc(dir / "disc.toc");
        toc << "CD_DA\nCATALOG \"4006381333931\"\n"
               "CD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n  }\n  LANGUAGE 0 {\n    TITLE \"Album\"\n"
               "    PERFORMER \"Band\"\n  }\n}\n"
               "\nTRACK AUDIO\nISRC \"USQM12600001\"\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"One\"\n  }\n}\n"
               "FILE \"one.raw\" 0\n"
               "\nTRACK AUDIO\nISRC \"USQM12600002\"\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Two\"\n  }\n}\n"
               "AUDIOFILE \"two.le\" SWAP #8 0\n"
               "\nTRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Three\"\n  }\n}\n"
               "FILE \"three.wav\" 0\n";
    }

    // The whole disc as a BIN holds it: the tracks one after another, little-endian and without
    // gaps.
    Bytes Disc() const
    {
        Bytes all;
        for (const Bytes& t : tracks)
            all.insert(all.end(), t.begin(), t.end());
        return all;
    }

    // A CUE sheet and BIN of audio laid out as the tracks are.
    std::string WriteCue(const std::string& name, const Bytes& audio, const Text& text = {},
                         std::string bin = {})
    {
        if (bin.empty())
            bin = name + ".bin";
        // The audio is written as given, but the indexes below are counted from the fixture's
        // tracks. A BIN that is cut short therefore shortens the last track and leaves the starts
        // of the others in place.
        WriteFile(dir / bin, audio);
        std::ofstream cue(dir / (name + ".cue"));
        cue << "CATALOG " << text.catalog << "\nPERFORMER \"Band\"\nTITLE \"Album\"\nFILE \"" << bin
            << "\" BINARY\n";
        const char* titles[] = {"One", text.title2.c_str(), "Three"};
        const std::string isrcs[] = {text.isrc1, "USQM12600002", ""};
        long at = 0;
        for (size_t t = 0; t < tracks.size(); ++t) {
            cue << "  TRACK 0" << t + 1 << " AUDIO\n    TITLE \"" << titles[t] << "\"\n";
            if (!isrcs[t].empty())
                cue << "    ISRC " << isrcs[t] << "\n";
            // The position runs on through the file: the tracks start at 00:00:00, 00:04:00 and
            // 00:09:00.
            cue << "    INDEX 01 " << Msf(at) << "\n";
            at += static_cast<long>(tracks[t].size() / kSector);
        }
        return (dir / (name + ".cue")).string();
    }

    std::string Toc() const { return (dir / "disc.toc").string(); }

    fs::path dir;
    std::vector<Bytes> tracks; // little-endian samples
};

// Read at an offset: the source has every sample shifted by offset samples.
Bytes Shifted(const Bytes& audio, int offset)
{
    // A sample of both channels is 4 bytes, so +6 puts 24 zero bytes in front and drops the last
    // 24. A negative offset drops bytes at the start and fills the end with zeros. The length
    // never changes, and the shift must not be longer than the audio.
    const size_t n = static_cast<size_t>(std::abs(offset)) * 4;
    Bytes out(audio.size(), 0);
    if (offset > 0)
        std::copy(audio.begin(), audio.end() - static_cast<long>(n), out.begin() + static_cast<long>(n));
    else
        std::copy(audio.begin() + static_cast<long>(n), audio.end(), out.begin());
    return out;
}

::testing::AssertionResult Has(const Report& r, const std::string& line)
{
    // The line must match as a whole, not in part. If it is missing, the message lists every line
    // of the report and the summary, so that the wording that did come is seen at once.
    for (const auto& l : r.lines)
        if (l == line)
            return ::testing::AssertionSuccess();
    std::string all;
    for (const auto& l : r.lines)
        all += "\n  " + l;
    return ::testing::AssertionFailure() << "no line \"" << line << "\" in" << all << "\n  " << r.summary;
}

TEST_F(VerifyTest, ReportsEachSpoiledCopyAsItIs)
{
    const long one = 300, two = 375; // the tracks' sectors
    const Bytes disc = Disc();

    Bytes flipped = disc;
    // 1,176 samples (two frames) from 2.00 s into track 2; one sample in track 3.
    for (size_t i = 0; i < 1176 * 4; i += 4)
        flipped[static_cast<size_t>((one + 150) * kSector) + i] ^= 0x40;
    // Track 3 starts at sector 675, and this is 310 sectors into it, hence 0:04.10 in the report.
    // One changed bit makes one differing sample.
    flipped[static_cast<size_t>((one + two + 75 * 4 + 10) * kSector)] ^= 1;
    Text other;
    other.title2 = "Zwei";
    other.isrc1 = "USQM12600009";
    other.catalog = "0000000000000";

    struct Case {
        std::string name;
        std::string source;
        Report::Outcome outcome;
        std::vector<std::string> lines;
        std::string summary;
    };
    // Each source has its own name, because all of them are written while this list is built and
    // must not overwrite one another. In "late" the last 6 samples of track 3 are pushed off the
    // end of the source, and the track still has to count as identical. In "flipped" the times are
    // those in the image's track, not moved by the offset of 30. "short" loses 75 of 450 sectors,
    // which leaves 0:05.00.
    const std::vector<Case> cases = {
        {"exact", WriteCue("exact", disc), Report::Outcome::Verified,
         {"Track 1: identical (read offset 0 samples)", "Track 2: identical (read offset 0 samples)",
          "Track 3: identical (read offset 0 samples)", "Tracks: 3, as in the image", "CD-Text: as written",
          "ISRC: as written", "Catalogue number: as written"},
         "Verified"},
        {"late", WriteCue("late", Shifted(disc, 6)), Report::Outcome::Verified,
         {"Track 1: identical (read offset +6 samples)", "Track 3: identical (read offset +6 samples)"},
         "Verified"},
        // Ten frames early, the end of the search window.
        {"early", WriteCue("early", Shifted(disc, -5880)), Report::Outcome::Verified,
         {"Track 1: identical (read offset -5880 samples)", "Track 3: identical (read offset -5880 samples)"},
         "Verified"},
        {"flipped", WriteCue("flipped", Shifted(flipped, 30)), Report::Outcome::Failed,
         {"Track 1: identical (read offset +30 samples)", "Track 2: 1,176 samples differ, from 0:02.00",
          "Track 3: 1 sample differs, from 0:04.10", "CD-Text: as written"},
         "Verify failed: tracks 2 and 3"},
        {"short", WriteCue("short", Bytes(disc.begin(), disc.end() - 75 * kSector)), Report::Outcome::Failed,
         {"Track 2: identical (read offset 0 samples)", "Track 3: 0:05.00 long, the image's 0:06.00"},
         "Verify failed: track 3"},
        {"text", WriteCue("text", disc, other), Report::Outcome::Failed,
         {"Track 2: identical (read offset 0 samples)", "CD-Text: track 2 TITLE is \"Zwei\", the image has \"Two\"",
          "ISRC: track 1 has USQM12600009, the image USQM12600001",
          "Catalogue number: 0000000000000, the image's 4006381333931"},
         "Verify failed: CD-Text, ISRC, catalogue number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Report r = verify::Run({c.source}, {Toc()});
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.summary, c.summary);
        // Just the lines that matter to a case are listed; the report may hold others.
        for (const auto& line : c.lines)
            EXPECT_TRUE(Has(r, line));
    }
}

// Either kind of file on either side, and the TOC read as a disc too. The
// BIN of a sheet may have a name of its own.
TEST_F(VerifyTest, ATocAndItsCueCopyVerifyEitherWay)
{
    const std::string cue = WriteCue("exact", Disc());
    const std::string named = WriteCue("named", Disc(), {}, "Side A (2026).bin");
    // Each pair is the source, then the image. The TOC against itself shows that a TOC can be read
    // as the disc as well.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {cue, Toc()}, {Toc(), cue}, {Toc(), Toc()}, {named, cue}};
    for (const auto& [source, image] : pairs) {
        const Report r = verify::Run({source}, {image});
        EXPECT_EQ(r.summary, "Verified") << source << " against " << image;
        EXPECT_EQ(r.ExitCode(), 0);
    }
}

TEST_F(VerifyTest, WhatCannotBeReadIsNotAResult)
{
    // Also writes exact.bin, which the sheets cooked.cue and two.cue name. They are thus refused
    // for what they say, not for a file that is not there.
    const std::string cue = WriteCue("exact", Disc());
    std::ofstream(dir / "broken.toc") << "CD_DA\nTRACK AUDIO\nFILE \"missing.raw\" 0\n";
    // What libcdio would misread: 2048-byte sectors, WAVE files, two files.
    std::ofstream(dir / "cooked.cue") << "FILE \"exact.bin\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n";
    std::ofstream(dir / "wave.cue") << "FILE \"exact.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    std::ofstream(dir / "two.cue") << "FILE \"exact.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                      "FILE \"exact.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n";
    struct Case {
        // The line is the start of what is expected. Where it ends after "Cannot read the image: "
        // or "Cannot read the source: ", the reason that follows is left open.
        std::string source, image, line;
    };
    const std::vector<Case> cases = {
        {(dir / "none.cue").string(), Toc(), "Cannot read the source: " + (dir / "none.cue").string() + ": no such file"},
        {cue, (dir / "broken.toc").string(), "Cannot read the image: "},
        {(dir / "cooked.cue").string(), Toc(), "Cannot read the source: " + (dir / "cooked.cue").string()
                                                   + ": only tracks of 2352-byte sectors can be read"},
        {cue, (dir / "wave.cue").string(), "Cannot read the image: " + (dir / "wave.cue").string()
                                               + ": only BINARY files can be read"},
        {(dir / "two.cue").string(), Toc(), "Cannot read the source: " + (dir / "two.cue").string()
                                                + ": a CUE sheet of several files cannot be read"},
        {(dir / "broken.toc").string(), cue, "Cannot read the source: "},
    };
    for (const Case& c : cases) {
        const Report r = verify::Run({c.source}, {c.image});
        // Something that cannot be opened has its own outcome and exit status 2, apart from the 1
        // of a comparison that found a difference.
        EXPECT_EQ(r.outcome, Report::Outcome::CannotRead) << c.source;
        EXPECT_EQ(r.ExitCode(), 2);
        // Ends the test unless there is exactly one line, as the next check reads the first.
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].rfind(c.line, 0), 0u) << r.lines[0];
        EXPECT_EQ(r.summary.rfind("Verify failed: cannot read ", 0), 0u) << r.summary;
    }
}

TEST_F(VerifyTest, TellsItsProgressAndStopsWhenAsked)
{
    const std::string cue = WriteCue("exact", Disc());
    std::atomic<bool> stop{false};
    std::vector<std::string> seen;
    // The callback comes before a track's result is in. The stop set at track 2 therefore leaves
    // one finished track in the report, and a third progress text never comes.
    const Report r = verify::Run({cue}, {Toc()}, [&](const verify::Progress& p) {
        seen.push_back(p.text);
        if (p.track == 2)
            stop = true;
    }, &stop);
    EXPECT_EQ(seen, (std::vector<std::string>{"Verifying track 1 of 3", "Verifying track 2 of 3"}));
    EXPECT_EQ(r.outcome, Report::Outcome::Stopped);
    EXPECT_EQ(r.tracks.size(), 1u);
    // A stopped run must not look like a verified one to a caller that reads just the exit status.
    EXPECT_NE(r.ExitCode(), 0);
}

// Raw MODE1 sectors of user data: sync, header, data, and (unchecked) zeros
// for the error codes.
Bytes RawMode1(const Bytes& data)
{
    Bytes raw;
    // The data must be a whole number of 2048-byte blocks, since each round copies a full block.
    for (size_t s = 0; s * 2048 < data.size(); ++s) {
        Bytes sector(kSector, 0);
        // The sync pattern is a zero byte, ten bytes of 0xff and another zero, which the
        // zero-filled sector already supplies at both ends.
        std::fill(sector.begin() + 1, sector.begin() + 11, 0xff);
        // Sector addresses start two seconds in, and the header holds them as decimal digits, one
        // to each half byte. Sector 299 becomes 449, or 00:05:74, stored as 0x00 0x05 0x74 and
        // followed by the mode, 1.
        const size_t at = s + 150;
        const unsigned char header[4] = {static_cast<unsigned char>((at / 4500 / 10) << 4 | at / 4500 % 10),
                                         static_cast<unsigned char>((at / 75 % 60 / 10) << 4 | at / 75 % 60 % 10),
                                         static_cast<unsigned char>((at % 75 / 10) << 4 | at % 75 % 10), 1};
        std::copy(header, header + 4, sector.begin() + 12);
        // User data fills bytes 16 to 2063. The 288 bytes after it stay zero.
        std::copy(data.begin() + static_cast<long>(s * 2048), data.begin() + static_cast<long>(s * 2048 + 2048),
                  sector.begin() + 16);
        raw.insert(raw.end(), sector.begin(), sector.end());
    }
    return raw;
}

// A data track by the SHA-256 of its bytes: a TOC's DATAFILE of user data
// against a CUE's raw MODE1/2352 track.
TEST_F(VerifyTest, ComparesDataTracksByTheirBytes)
{
    Bytes data(300 * 2048);
    std::mt19937 random(3);
    for (auto& b : data)
        b = static_cast<unsigned char>(random());
    WriteFile(dir / "data.iso", data);
    std::ofstream(dir / "data.toc") << "CD_ROM\nTRACK MODE1\nDATAFILE \"data.iso\"\n";
    Bytes spoiled = data;
    // One bit in block 100 is enough to change the digest.
    spoiled[100 * 2048 + 5] ^= 1;
    WriteFile(dir / "data.bin", RawMode1(data));
    WriteFile(dir / "spoiled.bin", RawMode1(spoiled));
    for (const char* name : {"data", "spoiled"})
        std::ofstream(dir / (std::string(name) + ".cue"))
            << "FILE \"" << name << ".bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";

    // The two files differ in size, as just the source has sync, header and error code bytes
    // around its data. They can agree only if the hash takes the user data alone.
    const Report same = verify::Run({(dir / "data.cue").string()}, {(dir / "data.toc").string()});
    EXPECT_EQ(same.summary, "Verified");
    ASSERT_EQ(same.tracks.size(), 1u);
    EXPECT_FALSE(same.tracks[0].audio);
    // Just the start is compared, because the digest follows it.
    EXPECT_EQ(same.tracks[0].line.rfind("Track 1 (data): identical (SHA-256 ", 0), 0u) << same.tracks[0].line;

    const Report other = verify::Run({(dir / "spoiled.cue").string()}, {(dir / "data.toc").string()});
    EXPECT_EQ(other.summary, "Verify failed: track 1");
    EXPECT_EQ(other.tracks[0].line.rfind("Track 1 (data): differs (SHA-256 ", 0), 0u) << other.tracks[0].line;
}

// A mixed-mode disc: the data track, then audio whose two-second pre-gap
// follows the data. The data compared is the data track's own, both ways:
// the pre-gap's audio sectors are no data (they overran the hash's buffer).
TEST_F(VerifyTest, AMixedModeDiscComparesTheDataWithoutTheAudioPregap)
{
    Bytes data(300 * 2048);
    std::mt19937 random(5);
    for (auto& b : data)
        b = static_cast<unsigned char>(random());
    WriteFile(dir / "data.iso", data);
    const Bytes& audio = tracks[1];
    // The pre-gap is part of audio.raw, ahead of the music: 150 silent sectors and 375 of audio
    // make the length of 00:07:00 in the TOC, and START puts the track's beginning after the first
    // two seconds.
    Bytes raw = Bytes(150 * kSector, 0);
    const Bytes big = Swapped(audio);
    raw.insert(raw.end(), big.begin(), big.end());
    WriteFile(dir / "audio.raw", raw);
    std::ofstream(dir / "mixed.toc") << "CD_ROM\nTRACK MODE1\nDATAFILE \"data.iso\"\n"
                                        "TRACK AUDIO\nFILE \"audio.raw\" 0 " << Msf(150 + 375) << "\nSTART 00:02:00\n";
    // The same disc in one BIN: 300 data sectors, 150 of pre-gap, then the audio in little-endian
    // order. This is why the sheet has INDEX 00 at 00:04:00 and INDEX 01 at 00:06:00.
    Bytes disc = RawMode1(data);
    disc.insert(disc.end(), 150 * kSector, 0);
    disc.insert(disc.end(), audio.begin(), audio.end());
    WriteFile(dir / "mixed.bin", disc);
    std::ofstream(dir / "mixed.cue") << "FILE \"mixed.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                                        "  TRACK 02 AUDIO\n    INDEX 00 00:04:00\n    INDEX 01 00:06:00\n";
    const std::string toc = (dir / "mixed.toc").string(), cue = (dir / "mixed.cue").string();
    for (const auto& [source, image] : std::vector<std::pair<std::string, std::string>>{{cue, toc}, {toc, cue}}) {
        const Report r = verify::Run({source}, {image});
        EXPECT_EQ(r.summary, "Verified") << source << " against " << image;
        ASSERT_EQ(r.tracks.size(), 2u);
        EXPECT_EQ(r.tracks[0].line.rfind("Track 1 (data): identical (SHA-256 ", 0), 0u) << r.tracks[0].line;
        EXPECT_TRUE(Has(r, "Track 2: identical (read offset 0 samples)"));
    }
}

// CD-Text is Latin-1 on the disc and in cdrdao's TOC files (as our composer
// writes them); a sheet has either: compared and told in UTF-8.
TEST_F(VerifyTest, CdTextBeyondAsciiIsComparedAsTheDiscHasIt)
{
    // One accented letter is written as a raw Latin-1 byte and the other as an octal escape, so
    // the TOC is tested with both spellings.
    std::ofstream(dir / "text.toc") << "CD_DA\nCD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n  }\n  LANGUAGE 0 {\n"
                                       "    TITLE \"Caf\xE9 Stra\\337e\"\n  }\n}\nTRACK AUDIO\nFILE \"one.raw\" 0\n";
    WriteFile(dir / "one.bin", tracks[0]);
    // The literals are split before the last e because a hex escape in C++ takes every hex digit
    // that follows, and e is one.
    const std::pair<const char*, const char*> sheets[] = {{"latin.cue", "Caf\xE9 Stra\xDF" "e"},
                                                          {"utf8.cue", "Caf\xC3\xA9 Stra\xC3\x9F" "e"},
                                                          {"plain.cue", "Cafe Strasse"}};
    for (const auto& [name, title] : sheets)
        std::ofstream(dir / name) << "TITLE \"" << title
                                  << "\"\nFILE \"one.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    const std::string toc = (dir / "text.toc").string();
    for (const char* sheet : {"latin.cue", "utf8.cue"}) {
        const Report same = verify::Run({(dir / sheet).string()}, {toc});
        EXPECT_TRUE(Has(same, "CD-Text: as written")) << sheet;
        EXPECT_EQ(same.summary, "Verified");
    }
    // A title spelled without the accents is a real difference, and the image's title is told in
    // UTF-8 although its file has Latin-1.
    const Report other = verify::Run({(dir / "plain.cue").string()}, {toc});
    EXPECT_TRUE(Has(other, "CD-Text: disc TITLE is \"Cafe Strasse\", the image has \"Caf\xC3\xA9 Stra\xC3\x9F" "e\""));
}

// Silence has no offset to find: it is the same at every one.
TEST_F(VerifyTest, ASilentTrackIsSaidToBeSilence)
{
    // Five seconds of silence are 375 sectors, the size of the BIN below, so the lengths agree and
    // just the content is left to judge.
    std::ofstream(dir / "quiet.toc") << "CD_DA\nTRACK AUDIO\nSILENCE 0:5:0\n";
    WriteFile(dir / "quiet.bin", Bytes(375 * kSector, 0));
    std::ofstream(dir / "quiet.cue") << "FILE \"quiet.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    const Report r = verify::Run({(dir / "quiet.cue").string()}, {(dir / "quiet.toc").string()});
    EXPECT_TRUE(Has(r, "Track 1: identical (silence)"));
    EXPECT_EQ(r.summary, "Verified");
}

// A disc that cannot be read from one sector on, as a scratched one.
class ScratchedDisc : public verify::Disc {
public:
    // Takes over the disc, which must not be null, and copies its layout so that the tracks look
    // the same as before. The body has to use disc_, as the parameter has been moved from.
    ScratchedDisc(std::unique_ptr<verify::Disc> disc, int64_t from) : disc_(std::move(disc)), from_(from)
    {
        layout_ = disc_->Layout();
    }
    int64_t ReadAudio(int64_t sector, int64_t count, unsigned char* out) override
    {
        // Cuts the request at the first bad sector: with from_ at 988, ten sectors from 980 give
        // 8, and a read that starts at or after 988 gives 0. The caller learns of the bad spot
        // from the short count.
        const int64_t n = std::clamp<int64_t>(from_ - sector, 0, count);
        return disc_->ReadAudio(sector, n, out) < n ? 0 : n;
    }
    int64_t ReadData(const verify::DiscTrack& t, int64_t sector, int64_t count, unsigned char* out) override
    {
        return disc_->ReadData(t, sector, count, out);
    }

private:
    std::unique_ptr<verify::Disc> disc_;
    // Counted from the start of the disc, not of a track.
    int64_t from_;
};

TEST_F(VerifyTest, TellsWhereTheSourceBecameUnreadable)
{
    std::string error;
    auto image = verify::OpenDisc(Toc(), &error);
    ASSERT_TRUE(image) << error;
    // From 4:01.12 into the last track, read 6 samples late.
    const std::string cue = WriteCue("late", Shifted(Disc(), 6));
    // The first bad sector is 988, or 313 sectors into track 3. As the source is 6 samples late,
    // the last 6 samples of the image's sector 312 lie in that bad one, so the report says 0:04.12
    // and not 0:04.13.
    ScratchedDisc source(verify::OpenDisc(cue, &error), 300 + 375 + 4 * 75 + 1 + 12);
    // Run takes paths, so the wrapped disc goes straight to Compare, with no progress callback and
    // no stop flag.
    const Report r = verify::Compare(source, *image, Toc(), {}, nullptr);
    EXPECT_TRUE(Has(r, "Track 2: identical (read offset +6 samples)"));
    EXPECT_TRUE(Has(r, "Track 3: unreadable from 0:04.12"));
    EXPECT_EQ(r.summary, "Verify failed: track 3");
    // The source could be opened and compared in part, so this is a failed verify with status 1,
    // not the 2 of a file that cannot be read.
    EXPECT_EQ(r.ExitCode(), 1);
}

// A drive that skips: from a point on the samples come later. The offset is
// searched again there, and only the block where it changed differs.
TEST_F(VerifyTest, FindsTheOffsetAgainAfterASkip)
{
    Bytes disc = Disc();
    // 150 sectors into track 2. One sector of zeros, 588 samples, goes in here, and the resize
    // then drops as much from the end to keep the disc's length.
    const size_t skipAt = static_cast<size_t>((300 + 150) * kSector);
    disc.insert(disc.begin() + static_cast<long>(skipAt), 588 * 4, 0);
    disc.resize(disc.size() - 588 * 4);
    const Report r = verify::Run({WriteCue("skip", disc)}, {Toc()});
    EXPECT_TRUE(Has(r, "Track 1: identical (read offset 0 samples)"));
    EXPECT_TRUE(Has(r, "Track 3: identical (read offset +588 samples)"));
    ASSERT_EQ(r.tracks.size(), 3u);
    // Counted in samples from the track's start, so the 300 sectors of track 1 are not in it.
    EXPECT_EQ(r.tracks[1].firstDifference, 150 * 588);
    EXPECT_GT(r.tracks[1].differingSamples, 0);
    // The count depends on how the audio is divided for comparison, so the test just bounds it.
    // Four seconds is less than the whole track of five, so the offset must have been found again
    // before its end.
    EXPECT_LE(r.tracks[1].differingSamples, 4 * 75 * 588);
    EXPECT_EQ(r.summary, "Verify failed: track 2");
}

TEST(VerifyTextTest, TimesAndCounts)
{
    EXPECT_EQ(verify::TimeText(0), "0:00.00");
    // The 587 extra samples are one short of a frame and are dropped: time is rounded down to
    // whole frames.
    EXPECT_EQ(verify::TimeText((133L * 75 + 40) * 588 + 587), "2:13.40");
    // Minutes run on past 60, as there is no field for hours.
    EXPECT_EQ(verify::TimeText(80L * 60 * 75 * 588), "80:00.00");
    EXPECT_EQ(verify::CountText(1176), "1,176");
    EXPECT_EQ(verify::CountText(999), "999");
    EXPECT_EQ(verify::CountText(1234567), "1,234,567");
}

// The standard's own examples, and a length fed in pieces across blocks.
TEST(Sha256Test, KnownDigests)
{
    struct Case {
        std::string text;
        // How many times the text is added to the same hash. The last row makes a million one-byte
        // additions, so the hash has to carry partly filled blocks from call to call.
        size_t repeat;
        std::string hex;
    };
    // The empty text checks a digest of no data at all. The text of 56 bytes leaves no room in its
    // 64-byte block for the padding and the length, so a second block is needed.
    const std::vector<Case> cases = {
        {"", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", 1, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"a", 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        verify::Sha256 hash;
        for (size_t i = 0; i < c.repeat; ++i)
            hash.Add(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size());
        EXPECT_EQ(hash.Hex(), c.hex) << c.text;
    }
}

} // namespace
