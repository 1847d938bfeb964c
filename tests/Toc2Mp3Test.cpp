// toc2mp3: its TOC reader on snippets, and the built program on a small disc
// of WAVE and raw tracks whose MP3 files are decoded back and checked.
#include "Failure.h"
#include "Names.h"
#include "TocFile.h"

#include "commands/SettingsFields.h"
#include "formats/Mp3Bitrates.h"
#include "platform/Process.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace toc2mp3;

namespace {

// --- the TOC reader -------------------------------------------------------

const Segment& OnlySegment(const TocFile& toc)
{
    EXPECT_EQ(toc.tracks.size(), 1u);
    EXPECT_EQ(toc.tracks[0].segments.size(), 1u);
    return toc.tracks[0].segments[0];
}

TEST(TocReader, ReadsTimesOffsetsAndLengths)
{
    struct Case {
        const char* statement;
        Segment::Kind kind;
        uint64_t offset, start;
        int64_t length; // -1: to the file's end
        bool swap;
    };
    const uint64_t msf = ((1 * 60 + 2) * 75 + 3); // 01:02:03 in frames
    const Case cases[] = {
        {"FILE \"a.wav\" 01:02:03 100", Segment::AudioFile, 0, msf * 588, 100, false},
        {"AUDIOFILE \"a.bin\" 1000", Segment::AudioFile, 0, 1000, -1, false},
        {"FILE \"a.bin\" SWAP #44 0 00:00:01", Segment::AudioFile, 44, 0, 588, true},
        {"SILENCE 00:00:02", Segment::Silence, 0, 0, 2 * 588, false},
        {"SILENCE 5", Segment::Silence, 0, 0, 5, false},
        {"DATAFILE \"a.cdr\" #12 00:00:02", Segment::DataFile, 12, 0, 2 * 2352, false},
        {"DATAFILE \"a.cdr\" 1000 // bytes", Segment::DataFile, 0, 0, 1000, false},
        {"DATAFILE \"a.cdr\"", Segment::DataFile, 0, 0, -1, false},
        {"ZERO 00:00:01", Segment::Zero, 0, 0, 2352, false},
        {"ZERO MODE1 00:00:01", Segment::Zero, 0, 0, 2048, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::string text = std::string("CD_DA\nTRACK AUDIO\n") + c.statement + "\n";
        const TocFile toc = ParseToc(text, "t.toc");
        const Segment& s = OnlySegment(toc);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.offset, c.offset);
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.swap, c.swap);
        EXPECT_EQ(s.length.has_value(), c.length >= 0);
        if (s.length && c.length >= 0) {
            EXPECT_EQ(*s.length, static_cast<uint64_t>(c.length));
        }
        EXPECT_EQ(s.line, 3);
    }
}

TEST(TocReader, ReadsTrackFlagsPregapStartAndIndexes)
{
    const TocFile toc = ParseToc(R"(CD_ROM CATALOG "1234567890123"
TRACK MODE1
DATAFILE "data.iso" 00:00:10
TRACK AUDIO
NO COPY
PRE_EMPHASIS
TWO_CHANNEL_AUDIO
ISRC "DEABC0412345"
PREGAP 00:02:00
FILE "x.wav" 0
INDEX 00:01:00
TRACK AUDIO
FILE "x.wav" 0 100
START
FILE "x.wav" 100
)",
                                 "t.toc");
    ASSERT_EQ(toc.tracks.size(), 3u);
    EXPECT_EQ(toc.type, "CD_ROM");
    EXPECT_EQ(toc.catalog, "1234567890123");
    EXPECT_FALSE(toc.tracks[0].IsAudio());
    const Track& two = toc.tracks[1];
    EXPECT_EQ(two.number, 2);
    EXPECT_FALSE(two.copy);
    EXPECT_TRUE(two.preEmphasis);
    EXPECT_EQ(two.isrc, "DEABC0412345");
    ASSERT_EQ(two.segments.size(), 2u);
    EXPECT_EQ(two.segments[0].kind, Segment::Silence); // the pre-gap
    EXPECT_EQ(*two.segments[0].length, 150u * 588);
    EXPECT_TRUE(two.hasStart);
    EXPECT_EQ(*two.startFrames, 150u);
    EXPECT_EQ(two.indexFrames, std::vector<uint64_t>{75});
    const Track& three = toc.tracks[2];
    EXPECT_TRUE(three.hasStart);
    EXPECT_FALSE(three.startFrames);
    EXPECT_EQ(three.startAfter, 1u);
}

TEST(TocReader, ReadsCdTextAndStringEscapes)
{
    const TocFile toc = ParseToc(R"(CD_DA
CD_TEXT {
  LANGUAGE_MAP { 0 : EN 1 : 7 }
  LANGUAGE 1 { TITLE "Zweiter" }
  LANGUAGE 0 {
    TITLE "Say \"Hi\"" PERFORMER "\101\102\000C\089" MESSAGE ""
    SONGWRITER "back\slash" SIZE_INFO { 1, 2, 255 }
  }
}
TRACK AUDIO
CD_TEXT { LANGUAGE 0 { TITLE "caf\351" } }
SILENCE 1
)",
                                 "t.toc");
    EXPECT_EQ(toc.cdText.Find("TITLE"), "Say \"Hi\""); // block 0 before block 1
    EXPECT_EQ(toc.cdText.Find("PERFORMER"), "ABC");   // \000 adds nothing, nor does \089
    EXPECT_EQ(toc.cdText.Find("SONGWRITER"), "back\\slash");
    EXPECT_EQ(toc.cdText.Find("MESSAGE"), "");
    EXPECT_EQ(toc.cdText.Find("ARRANGER"), "");
    EXPECT_EQ(toc.tracks[0].cdText.Find("TITLE"), "caf\xe9");
}

TEST(TocReader, NamesTheLineOfAnError)
{
    struct Case {
        const char* toc;
        const char* message;
    };
    const Case cases[] = {
        {"CD_DA\n", "t.toc:2: syntax error at end of file, expected TRACK"},
        {"CD_DA\nTRACK AUDIO\nFILES \"a\" 0\n", "t.toc:3: syntax error at \"FILES\""},
        {"TRACK AUDIO\nFILE \"a\" 00:60:00\n", "t.toc:2: illegal second field: 60"},
        {"TRACK AUDIO\nFILE \"a\" 00:00:75\n", "t.toc:2: illegal fraction field: 75"},
        {"TRACK AUDIO\n\nFILE \"a 0\n", "t.toc:3: string not closed"},
        {"TRACK AUDIO\nFILE \"\" 0\n", "t.toc:2: empty string"},
        {"TRACK AUDIO\nFILE \"a\"\n", "t.toc:3: syntax error at end of file, expected a number"},
        {"TRACK MODE1\nFILE \"a\" 0\n", "t.toc:2: FILE/AUDIOFILE statements are only allowed for audio tracks"},
        {"TRACK AUDIO\nSILENCE 10\nDATAFILE \"a\"\n", "t.toc:3: mixing of FILE/AUDIOFILE/SILENCE and DATAFILE"},
        {"TRACK AUDIO\nPREGAP 0:2:0\nZERO 00:00:01\n", "t.toc:3: mixing"},
        {"TRACK AUDIO\nSILENCE 0\n", "t.toc:2: length of silence is 0"},
        {"TRACK AUDIO\nSTART\nSILENCE 9\nSTART\n", "t.toc:4: track start (end of pre-gap) already defined"},
        {"TRACK AUDIO\nISRC \"XX\"\nSILENCE 9\n", "t.toc:2: illegal ISRC code: XX"},
        {"TRACK AUDIO\nCD_TEXT { LANGUAGE 0 {\nGENRE \"Rock\" } }\nSILENCE 9\n",
         "t.toc:3: invalid CD-TEXT item for a track: GENRE"},
        {"CD_TEXT { LANGUAGE 8 { } }\nTRACK AUDIO\nSILENCE 9\n", "t.toc:1: invalid block number"},
        {"TRACK AUDIO\nSILENCE 9\n/ oops\n", "t.toc:3: illegal character '/'"},
        {"TRACK AUDIO\nSILENCE 9\nINDEX 00:00:00\n", "t.toc:3: index at start of track"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toc);
        try {
            ParseToc(c.toc, "t.toc");
            ADD_FAILURE() << "no error";
        } catch (const Failure& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// --- names ----------------------------------------------------------------

TEST(Names, KeepATitleInsideItsFolder)
{
    const std::string e = "\xc3\xa9"; // é, two bytes
    std::string longTitle;
    for (int i = 0; i < 200; ++i)
        longTitle += e;
    struct Case {
        std::string title, file;
    };
    const Case cases[] = {
        {"Song", "07 - Song.mp3"},
        {"", "07.mp3"},
        {"AC/DC", "07 - AC_DC.mp3"},
        {"a\nb\x7f", "07 - a_b_.mp3"},
        {"Intro...", "07 - Intro....mp3"},
        // cut at 240 bytes, never inside a character
        {"x" + longTitle, "07 - x" + longTitle.substr(0, 238) + ".mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackFileName(7, c.title), c.file) << c.title;
    EXPECT_EQ(TrackFileName(12, "x"), "12 - x.mp3");
    // A folder named after a title: never ".", "..", hidden or nested.
    EXPECT_EQ(SafeName(".."), "__");
    EXPECT_EQ(SafeName("../up"), "___up");
    EXPECT_EQ(SafeName(".hidden.x"), "_hidden.x");
    EXPECT_EQ(SafeName(longTitle + "z").size(), 240u);
}

// --- the program ----------------------------------------------------------

struct ToolRun {
    int status = -1;
    std::string out, err;
    bool overDeadline = false; // killed for it
};

// Runs the built toc2mp3; onOut sees stdout as it grows and may signal the
// child. A tool still running at the deadline is killed.
ToolRun RunTool(const std::vector<std::string>& args, const std::string& cwd,
            const std::function<void(const std::string&, const qm::Child&)>& onOut = {},
            std::chrono::seconds deadline = std::chrono::seconds(600))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    qm::Fd outRead, outWrite, errRead, errWrite;
    EXPECT_EQ(qm::MakePipe(outRead, outWrite), 0);
    EXPECT_EQ(qm::MakePipe(errRead, errWrite), 0);
    qm::SpawnOptions o;
    o.program = TOC2MP3;
    o.argv = {"toc2mp3"};
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    o.currentDirectory = cwd;
    o.stdOut = outWrite.get();
    o.stdErr = errWrite.get();
    qm::Child child;
    ToolRun r;
    if (qm::Spawn(o, child) != 0) {
        ADD_FAILURE() << "cannot start " << TOC2MP3;
        return r;
    }
    outWrite.reset();
    errWrite.reset();
    qm::WakeEvent wake;
    bool outOpen = true, errOpen = true;
    char buf[4096];
    while (outOpen || errOpen) {
        const qm::Activity a =
            qm::WaitForActivity(outOpen ? &outRead : nullptr, errOpen ? &errRead : nullptr, child, wake, 1000);
        if (!r.overDeadline && std::chrono::steady_clock::now() >= end) {
            r.overDeadline = true;
            qm::SignalGroup(child, true);
        }
        if (outOpen && (a.outReady || a.outHangup)) {
            const long n = qm::ReadBytes(outRead, buf, sizeof buf);
            if (n > 0) {
                r.out.append(buf, static_cast<size_t>(n));
                if (onOut)
                    onOut(r.out, child);
            } else {
                outOpen = false;
            }
        }
        if (errOpen && (a.errReady || a.errHangup)) {
            const long n = qm::ReadBytes(errRead, buf, sizeof buf);
            if (n > 0)
                r.err.append(buf, static_cast<size_t>(n));
            else
                errOpen = false;
        }
    }
    qm::WaitChildEnd(child, -1);
    r.status = qm::ExitStatus(child);
    qm::Reap(child);
    return r;
}

constexpr double kLeftHz = 440, kRightHz = 660;

// 16-bit stereo, a different tone on each side.
std::vector<unsigned char> ToneBytes(uint32_t frames, bool littleEndian)
{
    std::vector<unsigned char> b;
    for (uint32_t i = 0; i < frames; ++i)
        for (double hz : {kLeftHz, kRightHz}) {
            const auto v = static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / 44100)));
            b.push_back(static_cast<unsigned char>(littleEndian ? v & 0xff : v >> 8));
            b.push_back(static_cast<unsigned char>(littleEndian ? v >> 8 : v & 0xff));
        }
    return b;
}

void WriteFile(const fs::path& path, const std::vector<unsigned char>& bytes, const std::string& header = "")
{
    std::ofstream f(path, std::ios::binary);
    f << header;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteWav(const fs::path& path, uint32_t frames)
{
    const std::vector<unsigned char> data = ToneBytes(frames, true);
    std::string h = "RIFF....WAVEfmt ";
    auto le = [&h](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            h += static_cast<char>(v >> (8 * i) & 0xff);
    };
    le(16, 4), le(1, 2), le(2, 2), le(44100, 4), le(44100 * 4, 4), le(4, 2), le(16, 2);
    h += "LIST";
    le(4, 4); // a chunk before the data, as some writers put one
    h += "INFOdata";
    le(static_cast<uint32_t>(data.size()), 4);
    WriteFile(path, data, h);
}

struct Decoded {
    int64_t frames = 0;
    std::vector<float> samples; // interleaved stereo
};

Decoded Decode(const fs::path& mp3)
{
    SF_INFO info = {};
    SNDFILE* f = sf_open(mp3.c_str(), SFM_READ, &info);
    Decoded d;
    if (!f) {
        ADD_FAILURE() << "cannot decode " << mp3 << ": " << sf_strerror(nullptr);
        return d;
    }
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    d.samples.resize(static_cast<size_t>(info.frames) * 2);
    d.frames = sf_readf_float(f, d.samples.data(), info.frames);
    sf_close(f);
    return d;
}

// How much of one channel's power lies at hz, over the middle of the track.
double ShareAt(const Decoded& d, int channel, double hz)
{
    const int64_t from = d.frames / 4, to = d.frames * 3 / 4;
    double re = 0, im = 0, power = 0;
    for (int64_t i = from; i < to; ++i) {
        const double v = d.samples[static_cast<size_t>(i * 2 + channel)];
        re += v * std::cos(2 * M_PI * hz * i / 44100);
        im += v * std::sin(2 * M_PI * hz * i / 44100);
        power += v * v;
    }
    const double n = static_cast<double>(to - from);
    return power > 0 ? 2 * (re * re + im * im) / n / power : 0;
}

struct Tags {
    std::string title, artist, album, track;
};

Tags ReadTags(const fs::path& mp3)
{
    TagLib::MPEG::File f(mp3.c_str());
    Tags t;
    TagLib::ID3v2::Tag* tag = f.ID3v2Tag();
    if (!tag) {
        ADD_FAILURE() << "no ID3v2 tag in " << mp3;
        return t;
    }
    auto frame = [&](const char* id) {
        const TagLib::ID3v2::FrameList& l = tag->frameListMap()[id];
        return l.isEmpty() ? std::string() : l.front()->toString().to8Bit(true);
    };
    t.title = frame("TIT2"), t.artist = frame("TPE1"), t.album = frame("TALB"), t.track = frame("TRCK");
    return t;
}

std::vector<std::string> Listing(const fs::path& dir)
{
    std::vector<std::string> names;
    if (fs::exists(dir))
        for (const auto& e : fs::recursive_directory_iterator(dir))
            names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

class Toc2Mp3 : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "toc2mp3-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteToc(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    fs::path dir;
};

TEST_F(Toc2Mp3, EncodesEachAudioTrackTaggedAndAsLongAsTheTrack)
{
    fs::create_directory(dir / "in");
    WriteWav(dir / "in/tone.wav", 44100);
    WriteFile(dir / "in/big.raw", ToneBytes(2 * 44100, false));
    WriteFile(dir / "in/little.raw", ToneBytes(30000, true), "JUNKJUNK");
    WriteToc("in/disc.toc", R"(CD_DA
CD_TEXT {
  LANGUAGE_MAP { 0 : EN }
  LANGUAGE 0 { TITLE "Test Album" PERFORMER "Disc Artist" }
}
TRACK AUDIO
CD_TEXT { LANGUAGE 0 { TITLE "First" PERFORMER "Track Artist" } }
FILE "tone.wav" 0
TRACK AUDIO
CD_TEXT { LANGUAGE 0 { TITLE "Sec/ond" } }
PREGAP 00:00:30
FILE "big.raw" 00:01:00 00:01:00
TRACK AUDIO
FILE "little.raw" SWAP #8 0
TRACK MODE1
DATAFILE "no-such-data.iso" 00:00:10
TRACK AUDIO
DATAFILE "big.raw" #4 88200
)");
    const ToolRun r = RunTool({"-d", "out", "-b", "128", "in/disc.toc"}, dir.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Encoding track 2 of 5: Sec/ond\n"), std::string::npos) << r.out;

    EXPECT_EQ(Listing(dir / "out"),
              (std::vector<std::string>{"01 - First.mp3", "02 - Sec_ond.mp3", "03.mp3", "05.mp3"}));
    struct Expect {
        const char* file;
        int64_t frames;
        Tags tags;
    };
    const Expect expected[] = {
        // The second track's pre-gap plays at the end of the first.
        {"01 - First.mp3", 44100 + 30 * 588, {"First", "Track Artist", "Test Album", "1/5"}},
        {"02 - Sec_ond.mp3", 44100, {"Sec/ond", "Disc Artist", "Test Album", "2/5"}},
        {"03.mp3", 30000, {"", "Disc Artist", "Test Album", "3/5"}},
        {"05.mp3", 88200 / 4, {"", "Disc Artist", "Test Album", "5/5"}},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.file);
        const Decoded d = Decode(dir / "out" / e.file);
        EXPECT_NEAR(d.frames, e.frames, 588);
        // Read in the wrong byte order or channel order, the tone is noise.
        EXPECT_GT(ShareAt(d, 0, kLeftHz), 0.8);
        EXPECT_GT(ShareAt(d, 1, kRightHz), 0.8);
        const Tags t = ReadTags(dir / "out" / e.file);
        EXPECT_EQ(t.title, e.tags.title);
        EXPECT_EQ(t.artist, e.tags.artist);
        EXPECT_EQ(t.album, e.tags.album);
        EXPECT_EQ(t.track, e.tags.track);
    }
}

TEST_F(Toc2Mp3, PutsTheFilesInAFolderNamedAfterTheAlbumThatStaysInTheTarget)
{
    WriteWav(dir / "a.wav", 20000);
    WriteToc("-disc.toc", "CD_TEXT { LANGUAGE 0 { TITLE \"../Caf\\351\" } }\nTRACK AUDIO\n"
                          "CD_TEXT { LANGUAGE 0 { TITLE \"..\" } }\nFILE \"a.wav\" 0\n");
    const ToolRun r = RunTool({"-c", "-b", "0", "./-disc.toc"}, dir.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // Latin-1 CD-Text comes out as UTF-8; dots and slashes cannot climb.
    const fs::path mp3 = dir / "___Caf\xc3\xa9" / "01 - __.mp3";
    ASSERT_TRUE(fs::exists(mp3)) << r.out;
    EXPECT_EQ(ReadTags(mp3).album, "../Caf\xc3\xa9");
    EXPECT_EQ(ReadTags(mp3).title, "..");
}

TEST_F(Toc2Mp3, RefusesWhatItCannotDoAndLeavesNoFileBehind)
{
    WriteWav(dir / "a.wav", 44100);
    struct Case {
        std::vector<std::string> args;
        const char* toc;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {{"-b", "128", "t.toc"}, "TRACK AUDIO\nFILE \"a.wav\" 0\nTRACK AUDIO\nFILE \"gone.wav\" 0\n", 1,
         "toc2mp3: track 2: cannot open audio file \"gone.wav\": No such file or directory\n"},
        {{"-b", "128", "t.toc"}, "TRACK AUDIO\nFILE \"a.wav\" 0 00:00:30\nTRACK AUDIO\nFILE \"a.wav\" 00:00:70 5000\n",
         1, "toc2mp3: track 2: audio file \"a.wav\" is shorter than the track says"},
        {{"-b", "128", "t.toc"}, "CD_DA\n\nTRACK AUDIO\nFILE \"a.wav\" 0 00:00:30 junk\n", 1,
         "toc2mp3: t.toc:4: syntax error at \"junk\""},
        {{"-b", "128", "none.toc"}, "", 1, "toc2mp3: cannot read TOC file \"none.toc\": No such file"},
        {{"-b", "100", "t.toc"}, "", 2, "toc2mp3: bad bitrate \"100\""},
        {{"-b", "128", "-q", "t.toc"}, "", 2, "toc2mp3: unknown option \"-q\""},
        {{"t.toc"}, "", 2, "toc2mp3: no bitrate given (-b)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        WriteToc("t.toc", c.toc);
        std::vector<std::string> args = {"-d", "out"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun r = RunTool(args, dir.string());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(Listing(dir / "out"), std::vector<std::string>{});
    }
}

TEST_F(Toc2Mp3, RefusesAFifoInPlaceOfAFileAtOnce)
{
    // As cdrdao does: opening a FIFO that nobody writes would wait for good.
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe.toc").c_str(), 0600), 0);
    WriteToc("t.toc", "TRACK AUDIO\nFILE \"pipe.wav\" 0\n");
    const std::pair<const char*, const char*> cases[] = {
        {"t.toc", "toc2mp3: track 1: cannot open audio file \"pipe.wav\": not a regular file\n"},
        {"pipe.toc", "toc2mp3: cannot read TOC file \"pipe.toc\": not a regular file\n"},
    };
    for (const auto& [toc, error] : cases) {
        const ToolRun r = RunTool({"-b", "128", toc}, dir.string(), {}, std::chrono::seconds(30));
        EXPECT_FALSE(r.overDeadline) << toc;
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, error);
    }
}

TEST_F(Toc2Mp3, RemovesTheFileBeingWrittenWhenTerminated)
{
    // Ten minutes of silence: still encoding when the signal comes.
    WriteToc("t.toc", "TRACK AUDIO\nSILENCE 10:00:00\n");
    const ToolRun r = RunTool({"-b", "320", "t.toc"}, dir.string(), [](const std::string& out, const qm::Child& child) {
        if (out.find("Encoding track 1") != std::string::npos)
            qm::SignalGroup(child, false);
    });
    EXPECT_EQ(r.status, 128 + SIGTERM);
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"t.toc"});
}

TEST_F(Toc2Mp3, AnswersHelpAndVersion)
{
    const ToolRun help = RunTool({"--help"}, dir.string());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: toc2mp3 [-d folder] [-c] -b bitrate file.toc"), std::string::npos);
    EXPECT_NE(help.out.find("lame's default quality"), std::string::npos);
    EXPECT_NE(help.out.find("kbit/s: 32 40 48 56 64 80 96 112 128 160 192 224 256 320, or 0"), std::string::npos)
        << help.out;
    const ToolRun version = RunTool({"--version"}, dir.string());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("toc2mp3 " QUILLMOOR_VERSION, 0), 0u) << version.out;
}

// The bitrates the TOC Tools tab offers are the ones -b takes, and no other.
TEST_F(Toc2Mp3, TakesEveryBitrateTheWindowOffers)
{
    const qm::SettingsField* bitrate = qm::FieldOf(&qm::JobSettings::bitrate);
    ASSERT_NE(bitrate, nullptr);
    EXPECT_EQ(bitrate->items, qm::Mp3Bitrates());
    for (const char* rate : bitrate->items) {
        // Parsed in order: a bitrate it refused would stop it before --help.
        const ToolRun r = RunTool({"-b", rate, "--help"}, dir.string());
        EXPECT_EQ(r.status, 0) << rate << ": " << r.err;
    }
    for (const char* rate : {"1", "33", "321", "-32"})
        EXPECT_EQ(RunTool({"-b", rate, "--help"}, dir.string()).status, 2) << rate;
}

} // namespace
