// The audio CD composer's core on real files that the fixture makes with
// libsndfile and tags with TagLib, and its TOC read back by the real cdrdao.
#include "audio/AudioPlan.h"
#include "audio/Checks.h"
#include "audio/Compose.h"
#include "audio/CueSheet.h"
#include "audio/FileList.h"
#include "audio/Probe.h"
#include "audio/RawAudioTrap.h"
#include "formats/TocCdText.h"
#include "platform/Error.h"
#include "support/RunCommand.h"
#include "support/SamePlan.h"
#include "support/ToneFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace qm {
namespace {

using test::Kind;
using test::RunCommand;
using test::Tone;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/quillmoor-audio-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string File(const std::string& name) const { return dir_ + "/" + name; }

    std::string WriteTone(const std::string& name, const Tone& t) { return test::WriteTone(File(name), t); }
    static void Tag(const std::string& path, const AudioTags& tags) { test::TagFile(path, tags); }

    void WriteText(const std::string& name, const std::string& text) const
    {
        std::ofstream(File(name), std::ios::binary) << text;
    }

    std::string dir_;
};

std::vector<short> ReadPcm(const std::string& path, SF_INFO& info)
{
    info = SF_INFO{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(f, nullptr) << path;
    std::vector<short> pcm(static_cast<size_t>(info.frames * info.channels));
    if (f) {
        sf_readf_short(f, pcm.data(), info.frames);
        sf_close(f);
    }
    return pcm;
}

int64_t Msf(const std::string& s)
{
    int m = 0, sec = 0, f = 0;
    EXPECT_EQ(std::sscanf(s.c_str(), "%d:%d:%d", &m, &sec, &f), 3) << s;
    return (m * 60 + sec) * 75 + f;
}

TEST_F(AudioTest, ProbeGivesFormatExactLengthAndTags)
{
    struct Case {
        const char* name;
        Tone tone;
    } cases[] = {
        {"a.wav", {Kind::Wav, 44100, 2, 100003}},
        {"b.flac", {Kind::Flac, 44100, 2, 77777}},
        {"c.ogg", {Kind::Ogg, 44100, 2, 60001}},
        {"d.flac", {Kind::Flac, 48000, 2, 48000 * 3 + 1}},
        {"e.wav", {Kind::Wav, 22050, 1, 22051}},
        {"f.opus", {Kind::Opus, 48000, 2, 48000 + 960}},
        {"g.mp3", {Kind::Mp3, 44100, 2, 44100 * 2}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTone(c.name, c.tone);
        const AudioTags tags{"Tïtle " + std::to_string(n), "Artist", "Album", "Band", n + 1, 2};
        Tag(path, tags);
        const ProbeResult p = ProbeFile(path);
        ASSERT_TRUE(p.decodable) << p.reason;
        EXPECT_EQ(p.rate, c.tone.rate);
        EXPECT_EQ(p.channels, c.tone.channels);
        EXPECT_EQ(p.samples, c.tone.frames);
        EXPECT_EQ(p.tags.title, tags.title);
        EXPECT_EQ(p.tags.artist, "Artist");
        EXPECT_EQ(p.tags.album, "Album");
        EXPECT_EQ(p.tags.albumArtist, "Band");
        EXPECT_EQ(p.tags.track, n + 1);
        EXPECT_EQ(p.tags.disc, 2);
        ++n;
    }
}

TEST_F(AudioTest, ProbeRefusesWhatItCannotDecodeAndNeverOpensAFifo)
{
    WriteText("noise.flac", "this is not FLAC at all");
    ASSERT_EQ(mkfifo(File("pipe.wav").c_str(), 0600), 0);
    const struct {
        std::string path, reason;
    } cases[] = {
        {File("noise.flac"), ""},
        {File("pipe.wav"), "not a regular file"},
        {File("missing.wav"), "No such file or directory"},
        {dir_, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ProbeResult p = ProbeFile(c.path); // a FIFO opened for reading would block here
        EXPECT_FALSE(p.decodable);
        EXPECT_FALSE(p.reason.empty());
        if (!c.reason.empty()) {
            EXPECT_EQ(p.reason, c.reason);
        }
    }
}

TEST_F(AudioTest, NaturalOrderOfNames)
{
    const struct {
        const char *a, *b;
        bool less;
    } cases[] = {
        {"track2.wav", "track10.wav", true}, {"Track10.wav", "track2.wav", false}, {"a.wav", "B.wav", true},
        {"01 x.flac", "1 y.flac", true},     {"disc1/9.wav", "disc1/10.wav", true}, {"x", "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST_F(AudioTest, TaggedFilesGoByDiscAndTrackTheRestByName)
{
    auto probe = [](const char* path, int disc, int track) {
        ProbeResult p;
        p.path = path;
        p.tags.disc = disc;
        p.tags.track = track;
        return p;
    };
    std::vector<ProbeResult> files = {probe("/m/z.flac", 2, 1), probe("/m/track10.wav", 0, 0),
                                      probe("/m/y.flac", 1, 3), probe("/m/track2.wav", 0, 0),
                                      probe("/m/x.flac", 0, 2)};
    OrderForCd(files);
    std::vector<std::string> order;
    for (const ProbeResult& p : files)
        order.push_back(p.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/m/x.flac", "/m/y.flac", "/m/z.flac", "/m/track2.wav",
                                               "/m/track10.wav"}));
}

TEST_F(AudioTest, FolderBecomesItsAudioFilesAndNamesWhatItSkips)
{
    const Tone t;
    WriteTone("drop/10 b.wav", t);
    WriteTone("drop/2 a.flac", t);
    WriteTone("drop/cd2/1 c.ogg", {Kind::Ogg, 44100, 2, 4410});
    WriteText("drop/cover.jpg", "jpeg");
    ASSERT_EQ(mkfifo(File("drop/fifo.wav").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(File("named.flac").c_str(), 0600), 0);
    const ExpandedPaths e = ExpandPaths({File("drop"), File("named.flac"), File("gone.wav")});
    EXPECT_EQ(e.files,
              (std::vector<std::string>{File("drop/2 a.flac"), File("drop/10 b.wav"), File("drop/cd2/1 c.ogg")}));
    ASSERT_EQ(e.skipped.size(), 3u);
    EXPECT_EQ(e.skipped[0].path, File("drop/fifo.wav"));
    EXPECT_NE(e.skipped[0].reason.find("FIFO"), std::string::npos);
    EXPECT_EQ(e.skipped[1].path, File("named.flac"));
    EXPECT_EQ(e.skipped[2].reason, "not found");
}

TEST_F(AudioTest, ChecksTableNamesWhatHappensToEachTrack)
{
    auto probe = [](int rate, int channels, double seconds) {
        ProbeResult p;
        p.decodable = true;
        p.rate = rate;
        p.channels = channels;
        p.samples = static_cast<int64_t>(seconds * rate);
        return p;
    };
    ProbeResult broken;
    broken.reason = "File contains data in an unknown format.";
    AlbumPlan plan;
    plan.title = "Ünïcode ✓";
    plan.tracks = {{"short", 0, -1, "Short", "", 0},      {"48k", 0, -1, "Resampled", "", kDefaultGapSamples},
                   {"mono", 0, -1, "Mono", "", 0},        {"six", 0, -1, "Surround", "", 0},
                   {"jp", 0, -1, "日本の歌", "", 0},       {"long", 0, -1, std::string(170, 'x'), "", 0},
                   {"broken", 0, -1, "Broken", "", 0},    {"cut", 75, 300, "Range", "", 0}};
    const std::vector<ProbeResult> probes = {probe(44100, 2, 2), probe(48000, 2, 60), probe(44100, 1, 60),
                                             probe(44100, 6, 60), probe(44100, 2, 60), probe(44100, 2, 60),
                                             broken, probe(44100, 2, 60)};
    const PlanChecks c = CheckPlan(plan, probes);
    std::vector<std::pair<size_t, CheckKind>> got;
    for (const TrackCheck& t : c.tracks)
        got.emplace_back(t.track, t.kind);
    const std::vector<std::pair<size_t, CheckKind>> want = {
        {SIZE_MAX, CheckKind::NotLatin1}, {0, CheckKind::TooShort}, {1, CheckKind::Resampled},
        {2, CheckKind::MadeStereo},       {3, CheckKind::MixedDown}, {4, CheckKind::NotLatin1},
        {5, CheckKind::CutTo160},         {6, CheckKind::Undecodable}};
    EXPECT_EQ(got, want);
    EXPECT_NE(c.tracks[0].note.find("Ünïcode ?"), std::string::npos) << c.tracks[0].note;
    EXPECT_NE(c.tracks.back().note.find(broken.reason), std::string::npos);
    // 2 s + 5 x 60 s + a 4 s range, the 2 s gap of track 2: in frames.
    EXPECT_EQ(c.totalFrames, (2 + 5 * 60 + 4 + 2) * 75);
    EXPECT_FALSE(c.over74);
    EXPECT_FALSE(c.overCapacity);
    EXPECT_TRUE(CheckPlan(plan, probes, c.totalFrames - 1).overCapacity);
    EXPECT_FALSE(CheckPlan(plan, probes, c.totalFrames).overCapacity);
}

TEST_F(AudioTest, ChecksAgainst74And80Minutes)
{
    const struct {
        double minutes;
        bool over74, over80;
    } cases[] = {{73.9, false, false}, {74.5, true, false}, {79.95, true, false}, {80.5, true, true}};
    for (const auto& c : cases) {
        ProbeResult p;
        p.decodable = true;
        p.rate = 44100;
        p.channels = 2;
        p.samples = static_cast<int64_t>(c.minutes * 60 * 44100);
        AlbumPlan plan;
        plan.tracks = {{"x", 0, -1, "", "", 0}};
        const PlanChecks r = CheckPlan(plan, {p});
        EXPECT_EQ(r.over74, c.over74) << c.minutes;
        EXPECT_EQ(r.over80, c.over80) << c.minutes;
    }
}

TEST_F(AudioTest, ComposesOneCdWavAndATocThatCdrdaoReads)
{
    // Odd lengths everywhere, so that every boundary has to move.
    const std::string wav = WriteTone("1.wav", {Kind::Wav, 44100, 2, 44100 * 5 + 301});
    const std::string flac48 = WriteTone("2.flac", {Kind::Flac, 48000, 2, 48000 * 4 + 777});
    const std::string mono = WriteTone("3.ogg", {Kind::Ogg, 44100, 1, 44100 * 4 + 5});
    const std::string flac = WriteTone("4.flac", {Kind::Flac, 44100, 2, 44100 * 4 + 100});
    AlbumPlan plan;
    plan.title = "Quote \" and back\\slash, été";
    plan.performer = "Ensemble";
    plan.tracks = {{wav, 0, -1, "One", "Ann", 0},
                   {flac48, 0, -1, "Two", "", 0},
                   {mono, 0, -1, "Three 日本", "Bob", kDefaultGapSamples},
                   {flac, 0, -1, "", "", 1000}};
    fs::create_directory(File("out"));
    std::vector<double> fractions;
    const ComposeResult r = Compose(plan, File("out"), [&](double f, size_t) { fractions.push_back(f); }, nullptr);
    ASSERT_TRUE(r.completed);
    EXPECT_TRUE(r.cdText);
    EXPECT_TRUE(TocFileHoldsCdText(r.tocPath)) << "what the write's plan reads of it";
    EXPECT_EQ(r.wavPath, File("out/audio.wav"));
    EXPECT_EQ(r.tocPath, File("out/audio.toc"));
    ASSERT_FALSE(fractions.empty());
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_EQ(fractions.back(), 1.0);

    SF_INFO info;
    const std::vector<short> pcm = ReadPcm(r.wavPath, info);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames % 588, 0);
    EXPECT_EQ(info.frames, r.totalFrames * 588);
    // Nothing added but the gaps (whole frames) and the end's last frame.
    const int64_t content = 44100 * 5 + 301 + (48000 * 4 + 777) * 44100LL / 48000 + 44100 * 4 + 5 + 44100 * 4 + 100;
    const int64_t gaps = 150 * 588 + 2 * 588;
    EXPECT_NEAR(static_cast<double>(info.frames), static_cast<double>(content + gaps), 588 + 2);

    // The untouched 44.1 kHz 16-bit file comes through bit for bit.
    SF_INFO srcInfo;
    const std::vector<short> src = ReadPcm(wav, srcInfo);
    EXPECT_TRUE(std::equal(src.begin(), src.end(), pcm.begin()));
    // The mono file is the same on both sides, after its 2 s of silence
    // (give or take the half frame that the boundary moved).
    const size_t gapStart = static_cast<size_t>(r.trackStartFrames[2] * 588);
    for (size_t i = gapStart + 294; i < gapStart + 150 * 588 - 294; i += 97)
        ASSERT_EQ(pcm[2 * i], 0) << i;
    for (size_t i = gapStart + 150 * 588 + 1000; i < gapStart + 200 * 588; i += 7)
        ASSERT_EQ(pcm[2 * i], pcm[2 * i + 1]) << i;

    std::ifstream tocIn(r.tocPath, std::ios::binary);
    const std::string toc((std::istreambuf_iterator<char>(tocIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(toc.find("TITLE \"Quote \\\" and back\\134slash, \xE9t\xE9\""), std::string::npos) << toc;
    EXPECT_NE(toc.find("TITLE \"Three ??\""), std::string::npos) << toc;
    const std::regex fileLine("FILE \"audio.wav\" (\\d\\d:\\d\\d:\\d\\d) (\\d\\d:\\d\\d:\\d\\d)");
    int64_t next = 0;
    size_t tracks = 0;
    for (auto it = std::sregex_iterator(toc.begin(), toc.end(), fileLine); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(Msf((*it)[1]), next) << "tracks follow each other without a hole";
        EXPECT_EQ(Msf((*it)[1]), r.trackStartFrames[tracks]);
        next += Msf((*it)[2]);
        ++tracks;
    }
    EXPECT_EQ(tracks, 4u);
    EXPECT_EQ(next * 588, info.frames) << "the tracks add up to the WAV";
    EXPECT_EQ(std::count(toc.begin(), toc.end(), '{'), 3 + 2 * 4) << "CD-Text on the disc and on every track";
    EXPECT_NE(toc.find("START 00:02:00"), std::string::npos);
    EXPECT_NE(toc.find("START 00:00:02"), std::string::npos) << "1000 samples are two frames";

    std::string out;
    const int rc = RunCommand("cd '" + File("out") + "' && cdrdao toc-info audio.toc", out);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("4 tracks"), std::string::npos) << out;
    EXPECT_NE(out.find(std::to_string(r.totalFrames) + " blocks"), std::string::npos) << out;
}

TEST_F(AudioTest, CueRangesOfOneFileKeepTheirSamples)
{
    const std::string src = WriteTone("album.wav", {Kind::Wav, 44100, 2, 44100 * 12});
    AlbumPlan plan;
    plan.tracks = {{src, 0, 5 * 75 + 7, "", "", 0}, {src, 5 * 75 + 7, -1, "", "", 0}};
    fs::create_directory(File("out"));
    const ComposeResult r = Compose(plan, File("out"), {}, nullptr);
    ASSERT_TRUE(r.completed);
    EXPECT_FALSE(r.cdText);
    EXPECT_FALSE(TocFileHoldsCdText(r.tocPath));
    EXPECT_EQ(r.trackStartFrames, (std::vector<int64_t>{0, 5 * 75 + 7}));
    SF_INFO a, b;
    const std::vector<short> in = ReadPcm(src, a), out = ReadPcm(r.wavPath, b);
    EXPECT_EQ(b.frames, a.frames);
    EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin())) << "a split is no seam";
}

TEST_F(AudioTest, CancelAndFailureLeaveNoFile)
{
    const std::string wav = WriteTone("1.wav", {Kind::Wav, 44100, 2, 44100 * 30});
    AlbumPlan plan;
    plan.tracks = {{wav, 0, -1, "x", "", 0}};
    fs::create_directory(File("out"));
    std::atomic<bool> cancel{false};
    int calls = 0;
    const ComposeResult r = Compose(plan, File("out"), [&](double, size_t) { cancel = ++calls == 3; }, &cancel);
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(fs::is_empty(File("out")));

    plan.tracks.push_back({File("missing.flac"), 0, -1, "", "", 0});
    EXPECT_THROW(Compose(plan, File("out"), {}, nullptr), Error);
    EXPECT_TRUE(fs::is_empty(File("out")));
}

TEST_F(AudioTest, SingleFileCueBecomesRangesWithGaps)
{
    const std::string sheet = "REM GENRE Rock\r\n"
                              "PERFORMER \"The Band\"\r\n"
                              "TITLE \"Live \xE0 Paris\"\r\n" // Latin-1
                              "FILE \"whole album.flac\" WAVE\r\n"
                              "  TRACK 01 AUDIO\r\n"
                              "    TITLE \"Intro\"\r\n"
                              "    INDEX 01 00:00:00\r\n"
                              "  TRACK 02 AUDIO\r\n"
                              "    TITLE \"Song\"\r\n"
                              "    PERFORMER \"Guest\"\r\n"
                              "    INDEX 00 03:10:00\r\n"
                              "    INDEX 01 03:12:30\r\n"
                              "  TRACK 03 AUDIO\r\n"
                              "    TITLE \"Gapless\"\r\n"
                              "    PREGAP 00:01:00\r\n"
                              "    INDEX 01 07:00:00\r\n";
    const CueAlbum a = ParseCueSheet(sheet, "/music");
    EXPECT_EQ(a.plan.title, "Live \xC3\xA0 Paris");
    EXPECT_EQ(a.plan.performer, "The Band");
    ASSERT_EQ(a.plan.tracks.size(), 3u);
    // Song's INDEX 00 to INDEX 01 is the rip's pregap: kept as audio, the
    // intro ending where it begins.
    const struct {
        const char* title;
        const char* performer;
        int64_t start, length, gap, index1;
    } want[] = {{"Intro", "", 0, 190 * 75, 0, 0},
                {"Song", "Guest", 190 * 75, (420 - 190) * 75, 0, 2 * 75 + 30},
                {"Gapless", "", 420 * 75, -1, 75 * 588, 0}};
    for (size_t i = 0; i < 3; ++i) {
        const TrackPlan& t = a.plan.tracks[i];
        EXPECT_EQ(t.path, "/music/whole album.flac");
        EXPECT_EQ(t.title, want[i].title);
        EXPECT_EQ(t.performer, want[i].performer);
        EXPECT_EQ(t.startFrames, want[i].start) << i;
        EXPECT_EQ(t.lengthFrames, want[i].length) << i;
        EXPECT_EQ(t.gapSamples, want[i].gap) << i;
        EXPECT_EQ(t.index1Frames, want[i].index1) << i;
        EXPECT_EQ(t.audioPregapFrames, want[i].index1) << i;
    }
}

TEST_F(AudioTest, CuePerTrackFilesWithTheGapInThePreviousFile)
{
    WriteTone("01 a.wav", {Kind::Wav, 44100, 2, 44100 * 6});
    WriteText("disc.cue", "TITLE \"Album\"\n"
                          "FILE 01 a.wav WAVE\n"
                          "TRACK 01 AUDIO\n"
                          "TITLE \"A\"\n"
                          "INDEX 01 00:00:00\n"
                          "TRACK 02 AUDIO\n"
                          "TITLE \"B\"\n"
                          "INDEX 00 00:05:00\n"
                          "FILE \"02 b.flac\" WAVE\n"
                          "INDEX 01 00:00:10\n"
                          "FILE \"data.bin\" BINARY\n"
                          "TRACK 03 MODE1/2352\n"
                          "INDEX 01 00:00:00\n");
    const CueAlbum a = ReadCueSheet(File("disc.cue"));
    EXPECT_EQ(a.plan.title, "Album");
    ASSERT_EQ(a.plan.tracks.size(), 2u);
    EXPECT_EQ(a.plan.tracks[0].path, File("01 a.wav"));
    EXPECT_EQ(a.plan.tracks[0].lengthFrames, -1) << "01 keeps its end, which is 02's pregap";
    EXPECT_EQ(a.plan.tracks[1].path, File("02 b.flac"));
    EXPECT_EQ(a.plan.tracks[1].title, "B");
    EXPECT_EQ(a.plan.tracks[1].startFrames, 0);
    EXPECT_EQ(a.plan.tracks[1].index1Frames, 10);
    EXPECT_EQ(a.plan.tracks[1].lengthFrames, -1);
    EXPECT_EQ(a.plan.tracks[1].gapSamples, 0);
    EXPECT_EQ(a.plan.tracks[1].audioPregapFrames, 75 + 10) << "1 s at the end of 01, 10 frames of 02";
    ASSERT_EQ(a.notes.size(), 1u);
    EXPECT_NE(a.notes[0].find("not audio"), std::string::npos);
}

TEST_F(AudioTest, TrapCheckNamesCompressedAudioThatCdrdaoWouldReadRaw)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> want;
    } cases[] = {
        {"a.toc",
         "CD_DA\n// FILE \"commented.flac\" 0\nTRACK AUDIO\nCD_TEXT { LANGUAGE 0 { TITLE \"x.mp3\" } }\n"
         "FILE \"one.flac\" 0\nTRACK AUDIO\nAUDIOFILE \"two \\\"q\\\".MP3\" 0 00:10:00\n"
         "TRACK AUDIO\nFILE \"fine.wav\" 0\nTRACK AUDIO\nFILE \"one.flac\" 00:10:00\n",
         {"one.flac", "two \"q\".MP3"}},
        {"b.toc", "CD_DA\nTRACK AUDIO\nFILE \"x.wav\" 0\n", {}},
        {"c.CUE", "FILE \"x.opus\" WAVE\r\nTRACK 01 AUDIO\r\nINDEX 01 00:00:00\r\nFILE y.wv WAVE\r\n",
         {"x.opus", "y.wv"}},
        {"d.cue", "FILE \"x.wav\" WAVE\nFILE \"z.bin\" BINARY\n", {}},
        // Every music type the composer reads and every way a TOC names a file.
        {"e.toc", "CD_DA\nTRACK AUDIO\nFILE \"big.oga\" 0\nTRACK AUDIO\nDATAFILE \"big.flac\"\n", {"big.oga", "big.flac"}},
        {"f.cue", "FILE \"big.oga\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", {"big.oga"}},
        // A string cut at the line's end is no name, and what follows is still read.
        {"g.toc", "TRACK AUDIO\nFILE \"cut.flac\nTRACK AUDIO ~ FILE \"next.ogg\" 0\n", {"next.ogg"}},
    };
    for (const auto& c : cases) {
        WriteText(c.name, c.text);
        EXPECT_EQ(CompressedAudioIn(File(c.name)), c.want) << c.name;
    }
    EXPECT_THROW(CompressedAudioIn(File("none.toc")), Error);
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ProbeResult Probed(double seconds)
{
    ProbeResult p;
    p.decodable = true;
    p.rate = 44100;
    p.channels = 2;
    p.samples = static_cast<int64_t>(seconds * 44100);
    return p;
}

TEST_F(AudioTest, CodesAreCheckedAsTheStandardsSay)
{
    const std::pair<const char*, const char*> isrcs[] = {
        {"USS1Z9900001", "USS1Z9900001"}, {"us-s1z-99-00001", "USS1Z9900001"}, {"GB A1B 12 34567", "GBA1B1234567"},
        {"1SS1Z9900001", ""},             {"USS1Z9A00001", ""},                {"USS1Z990000", ""},
        {"USS1Z99000012", ""},            {"US\xC3\x9C" "1Z9900001", ""},       {"", ""}};
    for (const auto& [typed, want] : isrcs)
        EXPECT_EQ(CleanIsrc(typed), want) << typed;
    const std::pair<const char*, const char*> catalogs[] = {
        {"0123456789012", "0123456789012"}, {"0 12345-67890 12", "0123456789012"}, {"012345678901", ""},
        {"01234567890123", ""},             {"012345678901X", ""}};
    for (const auto& [typed, want] : catalogs)
        EXPECT_EQ(CleanCatalog(typed), want) << typed;
}

TEST_F(AudioTest, ChecksBeforeWriteRefuseOrAskNamingTrackAndAmount)
{
    AlbumPlan plan;
    plan.tracks = {{"a", 0, -1, "Intro", "", 0}, {"b", 0, -1, "Song", "", kDefaultGapSamples}};
    const WriteCheck fits = CheckBeforeWrite(plan, {Probed(60), Probed(60)}, 0, false);
    EXPECT_EQ(fits.verdict, WriteVerdict::Go);
    EXPECT_TRUE(fits.refusals.empty());
    EXPECT_EQ(fits.capacityFrames, CapacityOfMinutes(80));
    EXPECT_EQ(CapacityOfMinutes(80), 359850) << "an 80-minute disc's room as disk-info counts it";

    struct Case {
        const char* what;
        std::function<void(AlbumPlan&, std::vector<ProbeResult>&)> change;
        int64_t capacity;
        bool overburn;
        WriteVerdict verdict;
        std::vector<std::string> inText; // each in one refusal, or in the question
    };
    const Case cases[] = {
        {"short track", [](AlbumPlan&, std::vector<ProbeResult>& p) { p[0] = Probed(2.5); }, 0, false,
         WriteVerdict::Refuse, {"Track 1 (\"Intro\") is 2.5 s long", "at least 4 s"}},
        {"undecodable", [](AlbumPlan&, std::vector<ProbeResult>& p) { p[1].decodable = false, p[1].reason = "junk"; },
         0, false, WriteVerdict::Refuse, {"Track 2 (\"Song\") cannot be decoded: junk"}},
        {"100 tracks",
         [](AlbumPlan& a, std::vector<ProbeResult>& p) {
             a.tracks.resize(100, a.tracks[1]);
             p.resize(100, Probed(5));
         },
         0, false, WriteVerdict::Refuse, {"100 tracks", "at most 99", "Remove 1"}},
        {"over 80 min", [](AlbumPlan&, std::vector<ProbeResult>& p) { p[1] = Probed(84 * 60); }, 0, false,
         WriteVerdict::Refuse, {"lasts 85:02", "5:04 more than the disc holds (79:58)", "Overburn"}},
        {"over 80 min, overburn", [](AlbumPlan&, std::vector<ProbeResult>& p) { p[1] = Probed(84 * 60); }, 0, true,
         WriteVerdict::AskOverburn, {"5:04 more than the disc holds", "unusable", "Write anyway?"}},
        {"over the disc in the writer", [](AlbumPlan&, std::vector<ProbeResult>& p) { p[1] = Probed(70 * 60); },
         CapacityOfMinutes(63), false, WriteVerdict::Refuse, {"lasts 71:02, 8:04 more than the disc holds (62:58)"}},
        {"over a blank 80 min disc", [](AlbumPlan&, std::vector<ProbeResult>& p) { p[1] = Probed(84 * 60); }, 359999,
         false, WriteVerdict::Refuse, {"5:03 more than the disc holds (79:59)"}},
        {"long gap, bad codes",
         [](AlbumPlan& a, std::vector<ProbeResult>&) {
             a.tracks[1].gapSamples = 11 * kCdRate;
             a.tracks[1].isrc = "USS1Z99";
             a.catalog = "12345";
         },
         0, false, WriteVerdict::Refuse,
         {"Track 2 (\"Song\"): the gap before it is 11.0 s; it may be 0 to 10 s", "ISRC \"USS1Z99\" is not valid",
          "catalogue number \"12345\" is not valid"}},
    };
    for (const Case& c : cases) {
        AlbumPlan a = plan;
        std::vector<ProbeResult> probes = {Probed(60), Probed(60)};
        c.change(a, probes);
        const WriteCheck w = CheckBeforeWrite(a, probes, c.capacity, c.overburn);
        EXPECT_EQ(w.verdict, c.verdict) << c.what;
        std::string all = w.question;
        for (const std::string& r : w.refusals)
            all += "\n" + r;
        for (const std::string& text : c.inText)
            EXPECT_NE(all.find(text), std::string::npos) << c.what << ": " << text << " in\n" << all;
        EXPECT_EQ(w.question.empty(), c.verdict != WriteVerdict::AskOverburn) << c.what;
    }
}

TEST_F(AudioTest, ComposingNeverReplacesAFileItDidNotMake)
{
    const std::string wav = WriteTone("1.wav", {Kind::Wav, 44100, 2, 44100 * 4});
    AlbumPlan plan;
    plan.tracks = {{wav, 0, -1, "", "", 0}};
    fs::create_directory(File("music"));
    WriteText("music/audio.wav", "the user's own");
    WriteText("music/audio-2.toc", "an earlier disc's");
    const ComposeResult r = Compose(plan, File("music"), {}, nullptr);
    ASSERT_TRUE(r.completed);
    EXPECT_EQ(r.wavPath, File("music/audio-3.wav"));
    EXPECT_EQ(r.tocPath, File("music/audio-3.toc"));
    EXPECT_NE(ReadText(r.tocPath).find("FILE \"audio-3.wav\""), std::string::npos);
    EXPECT_EQ(ReadText(File("music/audio.wav")), "the user's own");
    EXPECT_EQ(ReadText(File("music/audio-2.toc")), "an earlier disc's");
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(File("music")))
        files += e.is_regular_file();
    EXPECT_EQ(files, 4u) << "no temporary file stays";
}

TEST_F(AudioTest, ComposedAudioGoesToAFreshCacheFolderAndIsRemovedAfter)
{
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    const std::string keptXdg = oldXdg ? oldXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CACHE_HOME", File("cache").c_str(), 1);
    EXPECT_EQ(ComposeCacheDir(), File("cache/quillmoor"));
    setenv("XDG_CACHE_HOME", "relative", 1);
    EXPECT_EQ(ComposeCacheDir(), home + "/.cache/quillmoor") << "a relative XDG_CACHE_HOME is ignored";
    setenv("XDG_CACHE_HOME", File("cache").c_str(), 1);

    const std::string a = NewComposeFolder(), b = NewComposeFolder();
    if (oldXdg)
        setenv("XDG_CACHE_HOME", keptXdg.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).parent_path(), File("cache/quillmoor"));
    EXPECT_TRUE(fs::is_empty(a));
    EXPECT_EQ(fs::status(a).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(File("cache/quillmoor")).permissions() & fs::perms::all, fs::perms::owner_all);

    const std::string wav = WriteTone("1.wav", {Kind::Wav, 44100, 2, 44100 * 4});
    AlbumPlan plan;
    plan.tracks = {{wav, 0, -1, "", "", 0}};
    const ComposeResult ra = Compose(plan, a, {}, nullptr), rb = Compose(plan, b, {}, nullptr);
    WriteText(fs::path(b).lexically_relative(dir_).string() + "/notes.txt", "not ours");
    EXPECT_EQ(RemoveComposed(ra), "");
    EXPECT_FALSE(fs::exists(a)) << "the emptied write folder goes too";
    EXPECT_EQ(RemoveComposed(rb), "");
    EXPECT_FALSE(fs::exists(rb.wavPath));
    EXPECT_FALSE(fs::exists(rb.tocPath));
    EXPECT_TRUE(fs::exists(b + "/notes.txt")) << "only what Compose made is removed";
    EXPECT_TRUE(fs::exists(wav));

    // A folder of the user's own stays, even emptied.
    fs::create_directory(File("mine"));
    EXPECT_EQ(RemoveComposed(Compose(plan, File("mine"), {}, nullptr)), "");
    EXPECT_TRUE(fs::is_directory(File("mine")));
}

// Every CD_TEXT block's item names, in order.
std::vector<std::vector<std::string>> CdTextItems(const std::string& toc)
{
    std::vector<std::vector<std::string>> blocks;
    std::istringstream in(toc);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("CD_TEXT {", 0) == 0) {
            blocks.emplace_back();
            inside = true;
        } else if (line == "}") {
            inside = false;
        } else if (inside && line.rfind("    ", 0) == 0 && line.find('"') != std::string::npos) {
            blocks.back().push_back(line.substr(4, line.find(' ', 4) - 4));
        }
    }
    return blocks;
}

TEST_F(AudioTest, TocCarriesCodesInSubcodeAndConsistentCdText)
{
    const std::string wav = WriteTone("1.wav", {Kind::Wav, 44100, 2, 44100 * 4});
    AlbumPlan plan;
    plan.title = "Album";
    plan.catalog = "0123456789012";
    plan.tracks = {{wav, 0, -1, "One", "", 0}, {wav, 0, -1, "", "", 0}, {wav, 0, -1, "", "", 0}};
    plan.tracks[0].composer = "Clara";
    plan.tracks[0].isrc = "USS1Z9900001";
    plan.tracks[2].songwriter = "Sam";
    fs::create_directory(File("out"));
    const ComposeResult r = Compose(plan, File("out"), {}, nullptr);
    ASSERT_TRUE(r.completed);
    EXPECT_TRUE(r.cdText);
    const std::string toc = ReadText(r.tocPath);
    EXPECT_EQ(toc.rfind("CATALOG \"0123456789012\"\n", 0), 0u) << toc;
    using Names = std::vector<std::string>;
    const std::vector<Names> want = {{"TITLE", "SONGWRITER", "COMPOSER", "UPC_EAN"},
                                     {"TITLE", "SONGWRITER", "COMPOSER", "ISRC"},
                                     {"TITLE", "SONGWRITER", "COMPOSER", "ISRC"},
                                     {"TITLE", "SONGWRITER", "COMPOSER", "ISRC"}};
    EXPECT_EQ(CdTextItems(toc), want) << "an item given anywhere is given everywhere\n" << toc;
    EXPECT_NE(toc.find("TRACK AUDIO\nISRC \"USS1Z9900001\"\nCD_TEXT"), std::string::npos) << toc;
    EXPECT_NE(toc.find("    SONGWRITER \"\"\n"), std::string::npos) << "empty where unknown";

    std::string out;
    EXPECT_EQ(RunCommand("cd '" + File("out") + "' && cdrdao toc-info audio.toc", out), 0) << out;
    EXPECT_NE(out.find("3 tracks"), std::string::npos) << out;
    EXPECT_EQ(RunCommand("cd '" + File("out") + "' && cdrdao show-toc audio.toc", out), 0) << out;
    EXPECT_NE(out.find("CATALOG NUMBER: 0123456789012"), std::string::npos) << out;
    EXPECT_NE(out.find("ISRC US S1Z 99 00001"), std::string::npos) << out;
    // cdrdao reads every sample the TOC names, as before a write.
    EXPECT_EQ(RunCommand("cd '" + File("out") + "' && cdrdao read-test audio.toc", out), 0) << out;
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;

    plan.tracks[1].isrc = "not an isrc";
    try {
        Compose(plan, File("out"), {}, nullptr);
        ADD_FAILURE() << "a bad ISRC reached the TOC";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Track 2: the ISRC \"not an isrc\""), std::string::npos) << e.what();
    }
}


TEST_F(AudioTest, CompilationSavedAsCueSheetOpensAgainAsItWas)
{
    const std::string sheets = File("sheets");
    const std::string c = WriteTone("c.wav", {Kind::Wav, 44100, 2, 44100 * 10}); // outside the sheet's folder
    AlbumPlan plan;
    plan.title = "Best \"of\" 日本";
    plan.performer = "Ann ✓";
    plan.songwriter = "Sam";
    plan.composer = "Clara Ç";
    plan.catalog = "0123456789012";
    plan.tracks = {
        {sheets + "/it's \"a\".flac", 0, -1, "Say \"Hi\"", "P", 0, "W", "Ünï", "USS1Z9900001"},
        {sheets + "/sub/b.wav", 0, 750, "B", "", 3 * 75 * 588}, // ends before its file: REM LENGTH
        {c, 100, 200, "C1", "", 0},
        {c, 300, -1, "C2", "", 0, "", "", "", 50, 50},     // INDEX 00 in the same file
        {sheets + "/d.wav", 0, -1, "D", "", 0, "", "", "", 10, 85}, // INDEX 00 in c.wav
    };
    fs::create_directory(sheets);
    SaveCueSheet(plan, sheets + "/album.cue");
    const std::string text = ReadText(sheets + "/album.cue");
    for (const char* line : {"CATALOG 0123456789012\n", "TITLE \"Best \"of\" 日本\"\n",
                             "REM COMPOSER \"Clara Ç\"\n", "FILE \"it's \"a\".flac\" WAVE\n",
                             "FILE \"sub/b.wav\" WAVE\n", "    ISRC USS1Z9900001\n", "    PREGAP 00:03:00\n",
                             "    REM LENGTH 00:10:00\n", "    INDEX 00 00:09:00\nFILE \"d.wav\" WAVE\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_NE(text.find("FILE \"" + c + "\" WAVE\n"), std::string::npos) << "outside the folder: the whole name";
    const CueAlbum back = ReadCueSheet(sheets + "/album.cue");
    EXPECT_TRUE(back.notes.empty());
    test::ExpectSamePlan(back.plan, plan);
}

// Saved only as a file of its own: a FIFO or a device would take the bytes
// (or hold the window), and a link into another folder would carry names
// that lead nowhere from there.
TEST_F(AudioTest, ACompilationIsSavedOnlyAsAFileInItsFolder)
{
    const std::string sheets = File("sheets"), elsewhere = File("elsewhere");
    fs::create_directories(sheets);
    fs::create_directories(elsewhere);
    AlbumPlan plan;
    plan.tracks = {{sheets + "/a.wav", 0, -1, "A", "", 0}};
    ASSERT_EQ(mkfifo((sheets + "/fifo.cue").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", sheets + "/device.cue");
    WriteText("elsewhere/kept.cue", "kept");
    fs::create_symlink(elsewhere + "/kept.cue", sheets + "/away.cue");
    fs::create_directory(sheets + "/folder.cue");
    struct Case {
        const char* name;
        const char* said;
    };
    for (const Case& c : {Case{"fifo.cue", ": it is a FIFO, not a file."}, Case{"device.cue", ": it is a device"},
                          Case{"folder.cue", ": it is a folder"}, Case{"away.cue", ": it is a link to " }}) {
        SCOPED_TRACE(c.name);
        const std::string path = sheets + "/" + c.name;
        try {
            SaveCueSheet(plan, path);
            ADD_FAILURE() << "saved";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Cannot save the compilation as " + path + c.said, 0), 0u)
                << e.what();
        }
    }
    EXPECT_EQ(ReadText(elsewhere + "/kept.cue"), "kept");
    EXPECT_TRUE(fs::is_fifo(sheets + "/fifo.cue"));

    // A link beside it is written through, and stays a link.
    WriteText("sheets/real.cue", "old");
    fs::create_symlink("real.cue", sheets + "/near.cue");
    SaveCueSheet(plan, sheets + "/near.cue");
    EXPECT_TRUE(fs::is_symlink(sheets + "/near.cue"));
    EXPECT_NE(ReadText(sheets + "/real.cue").find("FILE \"a.wav\" WAVE"), std::string::npos);
}

TEST_F(AudioTest, RippersPregapAudioIsKeptNotSilenced)
{
    // One continuous image: seconds 8 to 10 are track 2's pregap.
    const std::string image = WriteTone("live.wav", {Kind::Wav, 44100, 2, 44100 * 20});
    WriteText("live.cue", "FILE \"live.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 00 00:08:00\n    INDEX 01 00:10:00\n");
    fs::create_directory(File("out"));
    const ComposeResult r = Compose(ReadCueSheet(File("live.cue")).plan, File("out"), {}, nullptr);
    ASSERT_TRUE(r.completed);
    SF_INFO a, b;
    EXPECT_EQ(ReadPcm(image, a), ReadPcm(r.wavPath, b)) << "every sample of the rip, the pregap's too";
    EXPECT_EQ(r.trackStartFrames, (std::vector<int64_t>{0, 8 * 75}));
    const std::string toc = ReadText(r.tocPath);
    EXPECT_NE(toc.find("FILE \"audio.wav\" 00:08:00 00:12:00\nSTART 00:02:00\n"), std::string::npos) << toc;

    // INDEX 00 in the previous file: its last second and 10 frames of the next.
    const std::string one = WriteTone("one.wav", {Kind::Wav, 44100, 2, 44100 * 6});
    const std::string two = WriteTone("two.wav", {Kind::Wav, 44100, 1, 44100 * 6});
    WriteText("two.cue", "FILE one.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 00 00:05:00\n"
                         "FILE two.wav WAVE\nINDEX 01 00:00:10\n");
    fs::create_directory(File("out2"));
    const ComposeResult r2 = Compose(ReadCueSheet(File("two.cue")).plan, File("out2"), {}, nullptr);
    ASSERT_TRUE(r2.completed);
    const std::vector<short> pcm = ReadPcm(r2.wavPath, b), first = ReadPcm(one, a);
    EXPECT_EQ(b.frames, 44100 * 12);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), pcm.begin()));
    const std::vector<short> second = ReadPcm(two, a);
    for (size_t i = 0; i < second.size(); i += 101)
        ASSERT_EQ(pcm[first.size() + 2 * i], second[i]) << i;
    EXPECT_EQ(r2.trackStartFrames, (std::vector<int64_t>{0, 5 * 75}));
    EXPECT_NE(ReadText(r2.tocPath).find("START 00:01:10\n"), std::string::npos) << ReadText(r2.tocPath);
    std::string out;
    EXPECT_EQ(RunCommand("cd '" + File("out2") + "' && cdrdao toc-info audio.toc", out), 0) << out;
}

TEST_F(AudioTest, CueTrackThatTheNextBeginsBeforeIsRefusedNamingItsLine)
{
    const char* sheets[] = {
        "FILE \"x.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:10:00\nTRACK 02 AUDIO\nINDEX 01 00:09:74\n",
        "FILE \"x.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:10:00\nTRACK 02 AUDIO\nINDEX 00 00:09:74\nINDEX 01 00:12:00\n",
    };
    for (const char* sheet : sheets) {
        try {
            ParseCueSheet(sheet, "/music");
            ADD_FAILURE() << sheet;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Line 5: track 02 begins at 00:09:74, before track 01 (line 3) at 00:10:00");
        }
    }
}

TEST_F(AudioTest, FloatNanBecomesSilenceAndInfinityFullScale)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const std::string path = File("float.wav");
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    const float special[] = {std::nanf(""), 0.5f, INFINITY, -INFINITY, -std::nanf(""), -0.25f, 2.0f, -2.0f};
    std::vector<float> samples(44100 * 2 * 5);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = special[i % 8];
    sf_writef_float(f, samples.data(), 44100 * 5);
    sf_close(f);

    AlbumPlan plan;
    plan.tracks = {{path, 0, -1, "", "", 0}};
    fs::create_directory(File("out"));
    const ComposeResult r = Compose(plan, File("out"), {}, nullptr);
    ASSERT_TRUE(r.completed);
    SF_INFO got;
    const std::vector<short> pcm = ReadPcm(r.wavPath, got);
    const short want[] = {0, 16384, 32767, -32768, 0, -8192, 32767, -32768};
    for (size_t i = 0; i < 44100 * 2 * 5; ++i)
        ASSERT_EQ(pcm[i], want[i % 8]) << i;
}

} // namespace
} // namespace qm
