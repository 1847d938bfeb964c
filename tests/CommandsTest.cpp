// The command line of every job and the checks before it.
#include "commands/Commands.h"
#include "commands/DriverOptions.h"
#include "commands/JobPlan.h"
#include "jobs/JobResult.h"
#include "commands/NoDriveNotice.h"
#include "formats/TocCdText.h"
#include "jobs/ImageTracks.h"
#include "platform/Devices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>

namespace qm {
namespace {

struct Case {
    const char* name;
    std::function<void(JobSettings&)> set;
    std::string expected;
};

JobSettings Base()
{
    JobSettings s;
    s.reader = "0,1,0: ACME     READER 1.0";
    s.writer = "0,2,0: ACME     WRITER 2.0";
    s.readTocFile = "C:/cd/disc.toc";
    s.readBinFile = "C:/cd/disc.bin";
    s.writeTocFile = "C:/cd/disc.toc";
    return s;
}

void WithServers(JobSettings& s) { s.cddbServers = {"192.0.2.10:888", "198.51.100.7:80:/cddb.cgi"}; }

std::vector<bool> Checked(size_t n, std::initializer_list<size_t> on)
{
    std::vector<bool> v(n, false);
    for (size_t i : on)
        v[i] = true;
    return v;
}

std::vector<uint32_t> Flags(const std::vector<DriverOption>& table)
{
    std::vector<uint32_t> flags;
    for (const auto& o : table)
        flags.push_back(o.flag);
    return flags;
}

void RunCases(const std::vector<Case>& cases, Command (*build)(const JobSettings&))
{
    for (const Case& c : cases) {
        JobSettings s = Base();
        if (c.set)
            c.set(s);
        EXPECT_EQ(build(s).Text(), c.expected) << c.name;
    }
}

TEST(Commands, ReadJob)
{
    RunCases({{"plain", nullptr,
               R"(cdrdao read-cd --device 0,1,0 --paranoia-mode 0 --driver generic-mmc --datafile "C:/cd/disc.bin" "C:/cd/disc.toc")"},
              {"everything",
               [](JobSettings& s) {
                   s.tocOnly = s.readFastToc = s.readSelectSession = s.readerRaw = s.rawRead = true;
                   s.readSession = "2";
                   s.paranoiaMode = "3";
                   s.readerOptions = "0x00000009";
               },
               R"(cdrdao read-toc --device 0,1,0 --fast-toc --session 2 --paranoia-mode 3 --driver generic-mmc-raw:0x00000009 --datafile "C:/cd/disc.bin" --read-raw "C:/cd/disc.toc")"},
              {"options 0 and 9", [](JobSettings& s) { s.readerOptions = "0x00200020"; },
               R"(cdrdao read-cd --device 0,1,0 --paranoia-mode 0 --driver generic-mmc:0x00200020 --datafile "C:/cd/disc.bin" "C:/cd/disc.toc")"},
              {"cddb with empty list", [](JobSettings& s) { s.retrieveCddb = true; },
               R"(cdrdao read-cd --device 0,1,0 --paranoia-mode 0 --driver generic-mmc --datafile "C:/cd/disc.bin" "C:/cd/disc.toc")"},
              {"cddb with servers",
               [](JobSettings& s) {
                   s.retrieveCddb = s.rawRead = true;
                   WithServers(s);
               },
               R"(cdrdao read-cd --device 0,1,0 --paranoia-mode 0 --driver generic-mmc --datafile "C:/cd/disc.bin" --with-cddb --cddb-servers 192.0.2.10:888,198.51.100.7:80:/cddb.cgi --cddb-timeout 10 --read-raw "C:/cd/disc.toc")"},
              {"blank in name", [](JobSettings& s) { s.readBinFile = "C:/my cd/disc.bin"; },
               R"(cdrdao read-cd --device 0,1,0 --paranoia-mode 0 --driver generic-mmc --datafile "C:/my cd/disc.bin" "C:/cd/disc.toc")"},
              {"linux drive", [](JobSettings& s) { s.reader = "/dev/sr1 : ACME, READER, 1.0"; },
               R"(cdrdao read-cd --device /dev/sr1 --paranoia-mode 0 --driver generic-mmc --datafile "C:/cd/disc.bin" "C:/cd/disc.toc")"},
              {"two-digit target", [](JobSettings& s) { s.reader = "1,10,0: X"; },
               R"(cdrdao read-cd --device 1,10,0 --paranoia-mode 0 --driver generic-mmc --datafile "C:/cd/disc.bin" "C:/cd/disc.toc")"}},
             ReadJobCommandLine);
}

TEST(Commands, WriteJob)
{
    RunCases({{"plain", nullptr, R"(cdrdao write --device 0,2,0 --driver generic-mmc --buffers 64 "C:/cd/disc.toc")"},
              {"everything",
               [](JobSettings& s) {
                   s.simulate = s.overburn = s.eject = s.multiSession = true;
                   s.buffers = "128";
                   s.speed = "8x";
                   s.writerOptions = "0x00000050";
               },
               R"(cdrdao write --simulate --device 0,2,0 --driver generic-mmc:0x00000050 --overburn --eject --multi --buffers 128 --speed 8 "C:/cd/disc.toc")"},
              {"raw 16x",
               [](JobSettings& s) {
                   s.writerRaw = true;
                   s.speed = "16x";
               },
               R"(cdrdao write --device 0,2,0 --driver generic-mmc-raw --buffers 64 --speed 16 "C:/cd/disc.toc")"},
              {"empty buffers", [](JobSettings& s) { s.buffers = ""; },
               R"(cdrdao write --device 0,2,0 --driver generic-mmc --buffers  "C:/cd/disc.toc")"},
              {"backslashes kept", [](JobSettings& s) { s.writeTocFile = "C:\\cd\\disc.toc"; },
               R"(cdrdao write --device 0,2,0 --driver generic-mmc --buffers 64 "C:\cd\disc.toc")"},
              {"linux drive", [](JobSettings& s) { s.writer = "/dev/sr1 : ACME, WRITER, 2.0"; },
               R"(cdrdao write --device /dev/sr1 --driver generic-mmc --buffers 64 "C:/cd/disc.toc")"}},
             WriteJobCommandLine);
}

TEST(Commands, CopyJob)
{
    RunCases(
        {{"plain", nullptr,
          "cdrdao copy --device 0,2,0 --driver generic-mmc --source-device 0,1,0 --source-driver generic-mmc "
          "--paranoia-mode 0 --buffers 64"},
         {"everything",
          [](JobSettings& s) {
              s.simulate = s.eject = s.overburn = s.onTheFly = s.writerRaw = true;
              s.speed = "16x";
              s.writerOptions = "0x00000080";
              s.readerOptions = "0x00000020";
          },
          "cdrdao copy --simulate --device 0,2,0 --driver generic-mmc-raw:0x00000080 --source-device 0,1,0 "
          "--source-driver generic-mmc:0x00000020 --paranoia-mode 0 --eject --overburn --on-the-fly --buffers 64 "
          "--speed 16"},
         {"keep image",
          [](JobSettings& s) {
              s.keepImage = s.copySelectSession = s.copyFastToc = true;
              s.copyBinFile = "C:/cd/copy.bin";
              s.copySession = "2";
          },
          R"(cdrdao copy --device 0,2,0 --driver generic-mmc --source-device 0,1,0 --source-driver generic-mmc --paranoia-mode 0 --session 2 --fast-toc --buffers 64 --keepimage --datafile "C:/cd/copy.bin" "")"},
         {"cddb before keep image",
          [](JobSettings& s) {
              s.keepImage = s.retrieveCddb = true;
              s.copyBinFile = "C:/cd/copy.bin";
              s.speed = "4x";
              s.cddbServers = {"192.0.2.10:888"};
          },
          R"(cdrdao copy --device 0,2,0 --driver generic-mmc --source-device 0,1,0 --source-driver generic-mmc --paranoia-mode 0 --buffers 64 --speed 4 --with-cddb --cddb-servers 192.0.2.10:888 --cddb-timeout 10 --keepimage --datafile "C:/cd/copy.bin" "")"},
         {"image not kept", [](JobSettings& s) { s.copyBinFile = "C:/cd/copy.bin"; },
          "cdrdao copy --device 0,2,0 --driver generic-mmc --source-device 0,1,0 --source-driver generic-mmc "
          "--paranoia-mode 0 --buffers 64"}},
        CopyJobCommandLine);
}

TEST(Commands, CddbInformationAndConversionJobs)
{
    JobSettings cddb = Base();
    WithServers(cddb);
    EXPECT_EQ(CddbOptions(cddb).Text(), "--with-cddb --cddb-servers 192.0.2.10:888,198.51.100.7:80:/cddb.cgi --cddb-timeout 10");
    cddb.cddbDirectory = "C:/cddb";
    EXPECT_EQ(CddbOptions(cddb).Text(), "--with-cddb --cddb-servers 192.0.2.10:888,198.51.100.7:80:/cddb.cgi --cddb-timeout 10 "
                             "--cddb-directory \"C:/cddb\"");
    cddb.cddbServers = {"192.0.2.10:888", ""};
    cddb.cddbDirectory.clear();
    EXPECT_EQ(CddbOptions(cddb).Text(), "--with-cddb --cddb-servers 192.0.2.10:888, --cddb-timeout 10");
    cddb.cddbServers.clear();
    cddb.cddbDirectory = "C:/cddb";
    EXPECT_TRUE(CddbOptions(cddb).empty());

    RunCases({{"read-cddb",
               [](JobSettings& s) {
                   WithServers(s);
                   s.cddbTimeout = "30";
                   s.writeTocFile = "C:/cd/image.toc";
               },
               R"(cdrdao read-cddb --cddb-servers 192.0.2.10:888,198.51.100.7:80:/cddb.cgi --cddb-timeout 30 "C:/cd/image.toc")"},
              {"read-cddb without servers", [](JobSettings& s) { s.writeTocFile = "C:/cd/image.toc"; },
               R"(cdrdao read-cddb "C:/cd/image.toc")"}},
             ReadCddbJobCommandLine);
    RunCases({{"disk-info", [](JobSettings& s) { s.writer = "1,0,0: X"; },
               "cdrdao disk-info --driver generic-mmc --device 1,0,0"},
              {"disk-info follows RAW Read",
               [](JobSettings& s) {
                   s.writer = "1,0,0: X";
                   s.rawRead = true;
                   s.writerRaw = false;
               },
               "cdrdao disk-info --driver generic-mmc-raw --device 1,0,0"}},
             MediumInfoJobCommandLine);
    RunCases({{"show-toc blanks", [](JobSettings& s) { s.writeTocFile = "D:/my cds/a b.toc"; },
               R"(cdrdao show-toc "D:/my cds/a b.toc")"},
              {"show-toc backslashes", [](JobSettings& s) { s.writeTocFile = "C:\\cd\\image.toc"; },
               R"(cdrdao show-toc "C:\cd\image.toc")"}},
             ShowTocJobCommandLine);
    EXPECT_EQ(ScanBusJobCommandLine().Text(), "cdrdao scanbus");

    auto toc = [](JobSettings& s) { s.tocToolsFile = "C:/cd/image.toc"; };
    RunCases({{"cue",
               [&](JobSettings& s) {
                   toc(s);
                   s.cueFile = "C:/cd/image.cue";
               },
               R"(toc2cue "C:/cd/image.toc" "C:/cd/image.cue")"}},
             Toc2CueJobCommandLine);
    RunCases({{"folder and title",
               [&](JobSettings& s) {
                   toc(s);
                   s.mp3Folder = "D:/mp3";
                   s.appendCdTitle = true;
               },
               R"(toc2mp3 -d "D:/mp3" -c -b 128 "C:/cd/image.toc")"},
              {"folder 192",
               [&](JobSettings& s) {
                   toc(s);
                   s.mp3Folder = "D:/mp3";
                   s.bitrate = "192";
               },
               R"(toc2mp3 -d "D:/mp3" -b 192 "C:/cd/image.toc")"},
              {"no folder", toc, R"(toc2mp3 -b 128 "C:/cd/image.toc")"},
              {"no folder title 0",
               [&](JobSettings& s) {
                   toc(s);
                   s.appendCdTitle = true;
                   s.bitrate = "0";
               },
               R"(toc2mp3 -c -b 0 "C:/cd/image.toc")"},
              {"typed bitrate",
               [&](JobSettings& s) {
                   toc(s);
                   s.bitrate = "100";
               },
               R"(toc2mp3 -b 100 "C:/cd/image.toc")"},
              {"empty bitrate",
               [&](JobSettings& s) {
                   toc(s);
                   s.bitrate = "";
               },
               R"(toc2mp3 -b  "C:/cd/image.toc")"}},
             Toc2Mp3JobCommandLine);
}

TEST(Commands, ChecksShowTheFirstFailureOnly)
{
    const ToolPresence all{true, true, true};
    const ToolPresence none{};
    struct Check {
        const char* name;
        std::function<std::string(const JobSettings&)> check;
        std::function<void(JobSettings&)> set;
        std::string message;
    };
    auto read = [&](const JobSettings& s) { return CheckReadJob(s, all); };
    auto copy = [&](const JobSettings& s) { return CheckCopyJob(s, all); };
    const std::vector<Check> checks = {
        {"read passes", read, nullptr, ""},
        {"read: no cdrdao, no reader", [&](const JobSettings& s) { return CheckReadJob(s, none); },
         [](JobSettings& s) { s.reader.clear(); }, "cdrdao not found!"},
        {"read: no reader", read, [](JobSettings& s) { s.reader.clear(); },
         "Reader is not specified under Settings!"},
        {"read: both empty", read, [](JobSettings& s) { s.readTocFile = s.readBinFile = ""; },
         "Please select a TOC file first"},
        {"read: no bin", read, [](JobSettings& s) { s.readBinFile = ""; }, "Please select a BIN file first"},
        {"read: blank counts as filled", read, [](JobSettings& s) { s.readBinFile = " "; }, ""},
        {"read: same", read, [](JobSettings& s) { s.readBinFile = s.readTocFile; },
         "Toc and Bin filenames cannot be the same!"},
        {"read: quote in bin is a name like any", read, [](JobSettings& s) { s.readBinFile = "C:/a\"b.bin"; }, ""},
        {"write: no writer", [&](const JobSettings& s) { return CheckWriteJob(s, all); },
         [](JobSettings& s) {
             s.writer.clear();
             s.writeTocFile.clear();
         },
         "Writer is not specified under Settings!"},
        {"write: no toc", [&](const JobSettings& s) { return CheckWriteJob(s, all); },
         [](JobSettings& s) { s.writeTocFile.clear(); }, "Please select a TOC file first"},
        {"copy: neither drive", copy, [](JobSettings& s) { s.reader = s.writer = ""; },
         "Reader is not specified under Settings!"},
        {"copy: no writer", copy, [](JobSettings& s) { s.writer = ""; }, "Writer is not specified under Settings!"},
        {"copy: keep image without bin", copy, [](JobSettings& s) { s.keepImage = true; },
         "Please select a BIN file first"},
        {"copy: bin not needed", copy, nullptr, ""},
        {"medium info: no writer", [&](const JobSettings& s) { return CheckMediumInfoJob(s, all); },
         [](JobSettings& s) { s.writer.clear(); }, "Writer is not specified under Settings!"},
        {"medium info: no cdrdao", [&](const JobSettings& s) { return CheckMediumInfoJob(s, none); },
         [](JobSettings& s) { s.writer.clear(); }, "cdrdao not found!"},
        {"show-toc ignores missing cdrdao", [](const JobSettings& s) { return CheckShowTocJob(s); }, nullptr, ""},
        {"read-cddb: no toc", [](const JobSettings& s) { return CheckReadCddbJob(s); },
         [](JobSettings& s) {
             s.writeTocFile.clear();
             WithServers(s);
         },
         "Please select a TOC file first"},
        {"scanbus: no cdrdao", [&](const JobSettings&) { return CheckScanBusJob(none); }, nullptr,
         "cdrdao not found!"},
        {"toc2cue missing, names empty", [&](const JobSettings& s) { return CheckToc2CueJob(s, none); }, nullptr,
         "toc2cue not found!"},
        {"toc2cue: no toc", [&](const JobSettings& s) { return CheckToc2CueJob(s, all); }, nullptr,
         "Please select a TOC file first"},
        {"toc2cue: no cue", [&](const JobSettings& s) { return CheckToc2CueJob(s, all); },
         [](JobSettings& s) { s.tocToolsFile = "a.toc"; }, "Please select a CUE destination first"},
        {"toc2mp3 missing", [&](const JobSettings& s) { return CheckToc2Mp3Job(s, none); }, nullptr,
         "toc2mp3 not found!"},
        {"toc2mp3: quote in folder", [&](const JobSettings& s) { return CheckToc2Mp3Job(s, all); },
         [](JobSettings& s) {
             s.tocToolsFile = "a.toc";
             s.mp3Folder = "/mp3/\"best\"";
         },
         ""},
    };
    for (const Check& c : checks) {
        JobSettings s = Base();
        if (c.set)
            c.set(s);
        EXPECT_EQ(c.check(s), c.message) << c.name;
    }
}

// Without a server cdrdao would ask its built-in one, closed for good: a
// lookup would fail only after the whole read.
TEST(Commands, ALookupWithAnEmptyServerListDoesNotStart)
{
    const ToolPresence all{true, true, true};
    const std::string empty = "CDDB server list is empty";
    auto read = [&](const JobSettings& s) { return CheckReadJob(s, all); };
    auto copy = [&](const JobSettings& s) { return CheckCopyJob(s, all); };
    auto cddb = [](const JobSettings& s) { return CheckReadCddbJob(s); };
    auto lookup = [](JobSettings& s) { s.retrieveCddb = true; };
    struct Lookup {
        const char* name;
        std::function<std::string(const JobSettings&)> check;
        std::function<void(JobSettings&)> set;
        std::string message;
    };
    const std::vector<Lookup> cases = {
        {"read with Retrieve CDDB", read, lookup, empty},
        {"read without it", read, nullptr, ""},
        {"read with a server", read, [&](JobSettings& s) {
             lookup(s);
             WithServers(s);
         }, ""},
        {"read: an empty entry is a server", read, [&](JobSettings& s) {
             lookup(s);
             s.cddbServers = {""};
         }, ""},
        {"read: the drive is told first", read, [&](JobSettings& s) {
             lookup(s);
             s.reader.clear();
         },
         "Reader is not specified under Settings!"},
        {"copy with Retrieve CDDB", copy, lookup, empty},
        {"copy without it", copy, nullptr, ""},
        {"copy: the buffers are told first", copy, [&](JobSettings& s) {
             lookup(s);
             s.buffers = "";
         },
         NumberRefusal("Buffers", 10, 9999)},
        {"read-cddb", cddb, nullptr, empty},
        {"read-cddb with a server", cddb, WithServers, ""},
        {"read-cddb: the TOC is told first", cddb, [](JobSettings& s) { s.writeTocFile.clear(); },
         "Please select a TOC file first"},
    };
    for (const Lookup& c : cases) {
        JobSettings s = Base();
        if (c.set)
            c.set(s);
        EXPECT_EQ(c.check(s), c.message) << c.name;
    }
}

TEST(Commands, TheWritersCare)
{
    JobSettings s = Base();
    s.writer = "/dev/sr1 : ACME, WRITER, 2.0";
    EXPECT_EQ(BlankJobCommandLine(s, BlankMode::Minimal).Text(),
              "cdrdao blank --device /dev/sr1 --driver generic-mmc --blank-mode minimal");
    s.speed = "4x";
    s.writerRaw = true;
    EXPECT_EQ(BlankJobCommandLine(s, BlankMode::Full).Text(),
              "cdrdao blank --device /dev/sr1 --driver generic-mmc-raw --blank-mode full --speed 4");
    EXPECT_EQ(UnlockJobCommandLine(s).Text(), "cdrdao unlock --device /dev/sr1");
    EXPECT_EQ(EjectJobCommandLine(s).Words(), (std::vector<std::string>{"eject", "/dev/sr1"}));

    const ToolPresence all{true, true, true, true}, noEject{true, true, true, false};
    EXPECT_EQ(CheckBlankJob(s, all), "");
    EXPECT_EQ(CheckEjectJob(s, all), "");
    EXPECT_EQ(CheckEjectJob(s, noEject), "eject not found!");
    s.speed = "4x --eject";
    EXPECT_EQ(CheckBlankJob(s, all), NumberRefusal("Speed", 1, 999));
    s.writer = "0,2,0: ACME WRITER";
    EXPECT_NE(CheckEjectJob(s, all).find("device file"), std::string::npos);
    s.writer.clear();
    for (const std::string& m : {CheckBlankJob(s, all), CheckUnlockJob(s, all), CheckEjectJob(s, all)})
        EXPECT_EQ(m, "Writer is not specified under Settings!");
}

// A writer unplugged since the scan, or never found by it, is refused by
// every job that uses it, before anything runs; one that the scan found is
// taken, a bus address without a device file to look for too.
TEST(Commands, TheWriterMustBeOneTheScanFoundAndStillConnected)
{
    namespace fs = std::filesystem;
    const fs::path dev = fs::temp_directory_path() / ("qm-dev-" + std::to_string(std::random_device{}()));
    fs::create_directories(dev);
    std::ofstream(dev / "sr1").put('x');
    SetDeviceDirForTesting(dev.string());

    const Drive burner("/dev/sr1 : ACME, Burner 52x, 2.0"), gone("/dev/sr2 : PLUG, Burner 24x, 3.0"),
        bus("0,2,0: ACME     WRITER 2.0");
    ToolPresence tools{true, true, true, true};
    tools.drivesFound = std::vector<Drive>{burner, gone, bus};
    const std::string notFound = "The writer PLUG Burner 24x (/dev/sr2) was not found by the last scan for drives. "
                                 "Connect it, press \"Scan for devices\" on the Tools tab, and choose it under Settings.";
    const std::string unplugged = "The writer PLUG Burner 24x (/dev/sr2) is not connected: /dev/sr2 is gone. Connect "
                                  "it, then press \"Scan for devices\" on the Tools tab.";
    struct Presence {
        const char* name;
        Drive writer;
        std::optional<std::vector<Drive>> found;
        std::string expected;
    } cases[] = {
        {"found and connected", burner, tools.drivesFound, ""},
        {"a bus address the scan found", bus, tools.drivesFound, ""},
        {"found, then unplugged", gone, tools.drivesFound, unplugged},
        {"not found by the last scan", gone, std::vector<Drive>{burner}, notFound},
        {"no scan known", gone, std::nullopt, ""},
    };
    for (const Presence& c : cases) {
        SCOPED_TRACE(c.name);
        JobSettings s = Base();
        s.writer = c.writer;
        ToolPresence present = tools;
        present.drivesFound = c.found;
        for (const std::string& m :
             {CheckWriteJob(s, present), CheckCopyJob(s, present), CheckMediumInfoJob(s, present),
              CheckBlankJob(s, present), CheckUnlockJob(s, present), Plan(JobKind::WriteAudioCd, s, present).refusal})
            EXPECT_EQ(m, c.expected);
        if (!c.writer.deviceFile.empty()) {
            EXPECT_EQ(CheckEjectJob(s, present), c.expected);
        }
    }
    SetDeviceDirForTesting("");
    fs::remove_all(dev);
}

// Whatever is typed, each value is one word of the tool's argv: a blank,
// a quote or a dash never makes another option. cdrdao takes the last
// --device it is given, so one extra word could write to another drive.
TEST(Commands, EveryValueIsOneWordOfTheArgv)
{
    using Words = std::vector<std::string>;
    struct Typed {
        const char* name;
        std::function<void(JobSettings&)> set;
        Command (*build)(const JobSettings&);
        Words expected;
    };
    const std::vector<Typed> cases = {
        {"server entry with options",
         [](JobSettings& s) {
             s.retrieveCddb = true;
             s.cddbServers = {"192.0.2.10:888 --device /dev/sr9 --eject", "198.51.100.7:80:/cddb.cgi"};
         },
         CopyJobCommandLine,
         {"cdrdao", "copy", "--device", "0,2,0", "--driver", "generic-mmc", "--source-device", "0,1,0",
          "--source-driver", "generic-mmc", "--paranoia-mode", "0", "--buffers", "64", "--with-cddb",
          "--cddb-servers", "192.0.2.10:888 --device /dev/sr9 --eject,198.51.100.7:80:/cddb.cgi", "--cddb-timeout",
          "10"}},
        {"toc typed as an option", [](JobSettings& s) { s.writeTocFile = "--eject"; }, WriteJobCommandLine,
         {"cdrdao", "write", "--device", "0,2,0", "--driver", "generic-mmc", "--buffers", "64", "./--eject"}},
        {"names with quotes, tabs and a line's control characters",
         [](JobSettings& s) {
             s.readTocFile = "my \"best\"\tcd.toc";
             s.readBinFile = "-x\x01.bin";
         },
         ReadJobCommandLine,
         {"cdrdao", "read-cd", "--device", "0,1,0", "--paranoia-mode", "0", "--driver", "generic-mmc", "--datafile",
          "./-x\x01.bin", "my \"best\"\tcd.toc"}},
        {"an absolute name keeps its dash inside", [](JobSettings& s) { s.writeTocFile = "/-/a b.toc"; },
         ShowTocJobCommandLine, {"cdrdao", "show-toc", "/-/a b.toc"}},
        {"toc2mp3 folder and toc",
         [](JobSettings& s) {
             s.tocToolsFile = "-b 320.toc";
             s.mp3Folder = "-d";
         },
         Toc2Mp3JobCommandLine, {"toc2mp3", "-d", "./-d", "-b", "128", "./-b 320.toc"}},
        {"cddb folder", [](JobSettings& s) {
             WithServers(s);
             s.cddbDirectory = "--eject";
         },
         ReadCddbJobCommandLine,
         {"cdrdao", "read-cddb", "--cddb-servers", "192.0.2.10:888,198.51.100.7:80:/cddb.cgi", "--cddb-timeout", "10",
          "--cddb-directory", "./--eject", "C:/cd/disc.toc"}},
    };
    for (const Typed& c : cases) {
        JobSettings s = Base();
        c.set(s);
        EXPECT_EQ(c.build(s).Words(), c.expected) << c.name;
    }
}

// Number fields take digits only, in the range cdrdao takes; an empty one
// would hand the next option over as the number.
TEST(Commands, NumberFieldsTakeNumbersOnly)
{
    const ToolPresence all{true, true, true};
    using CheckFn = std::string (*)(const JobSettings&, const ToolPresence&);
    const CheckFn read = CheckReadJob, write = CheckWriteJob, copy = CheckCopyJob, mp3 = CheckToc2Mp3Job;
    const CheckFn cddb = [](const JobSettings& s, const ToolPresence&) { return CheckReadCddbJob(s); };
    auto withCddb = [](JobSettings& s) {
        s.retrieveCddb = true;
        WithServers(s);
    };
    const std::string buffers = NumberRefusal("Buffers", 10, 9999);
    const std::string session = NumberRefusal("Select Session", 1, 99);
    const std::string timeout = NumberRefusal("CDDB timeout", 1, 999);
    const std::string bitrate =
        "\"Bitrate\" takes one of 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256 and 320. Please correct it.";
    struct Refusal {
        const char* name;
        CheckFn check;
        std::function<void(JobSettings&)> set;
        std::string message;
    };
    const std::vector<Refusal> cases = {
        {"write: empty buffers", write, [](JobSettings& s) { s.buffers = ""; }, buffers},
        {"write: buffers with a word", write, [](JobSettings& s) { s.buffers = "64 --speed 1"; }, buffers},
        {"write: buffers below cdrdao's least", write, [](JobSettings& s) { s.buffers = "9"; }, buffers},
        {"write: buffers at the least", write, [](JobSettings& s) { s.buffers = "10"; }, ""},
        {"copy: signed buffers", copy, [](JobSettings& s) { s.buffers = "-64"; }, buffers},
        {"write: speed from a settings file", write, [](JobSettings& s) { s.speed = "8x --eject"; },
         NumberRefusal("Speed", 1, 999)},
        {"read: paranoia", read, [](JobSettings& s) { s.paranoiaMode = "3 --eject"; },
         NumberRefusal("Paranoia Mode", 0, 3)},
        {"read: empty session", read,
         [](JobSettings& s) {
             s.readSelectSession = true;
             s.readSession = "";
         },
         session},
        {"read: session not passed", read, [](JobSettings& s) { s.readSession = ""; }, ""},
        {"copy: session with options", copy,
         [](JobSettings& s) {
             s.copySelectSession = true;
             s.copySession = "1 --device 0,6,0 --driver generic-mmc:0x3";
         },
         session},
        {"copy: session with a tab", copy,
         [](JobSettings& s) {
             s.copySelectSession = true;
             s.copySession = "1\t";
         },
         session},
        {"copy: session 0", copy,
         [](JobSettings& s) {
             s.copySelectSession = true;
             s.copySession = "0";
         },
         session},
        {"read: time-out", read,
         [&](JobSettings& s) {
             withCddb(s);
             s.cddbTimeout = "30 -v 9";
         },
         timeout},
        {"read: time-out without servers: the empty list is told", read,
         [](JobSettings& s) {
             s.retrieveCddb = true;
             s.cddbTimeout = "";
         },
         "CDDB server list is empty"},
        {"read: time-out without a lookup is not passed", read, [](JobSettings& s) { s.cddbTimeout = ""; }, ""},
        {"read-cddb: time-out", cddb,
         [](JobSettings& s) {
             WithServers(s);
             s.cddbTimeout = "";
         },
         timeout},
        {"toc2mp3: typed bitrate", mp3,
         [](JobSettings& s) {
             s.tocToolsFile = "a.toc";
             s.bitrate = "192 -d /elsewhere";
         },
         bitrate},
        {"toc2mp3: empty bitrate", mp3,
         [](JobSettings& s) {
             s.tocToolsFile = "a.toc";
             s.bitrate = "";
         },
         bitrate},
        {"toc2mp3: a bitrate MP3 has not", mp3,
         [](JobSettings& s) {
             s.tocToolsFile = "a.toc";
             s.bitrate = "100";
         },
         bitrate},
        {"toc2mp3: bitrate 0", mp3,
         [](JobSettings& s) {
             s.tocToolsFile = "a.toc";
             s.bitrate = "0";
         },
         ""},
    };
    for (const Refusal& c : cases) {
        JobSettings s = Base();
        c.set(s);
        EXPECT_EQ(c.check(s, all), c.message) << c.name;
    }
}

// A FIFO or a folder chosen as the image is refused before anything opens
// it; the track count reads nothing from it (a blocking open of a FIFO
// would hold the window for good).
TEST(Commands, AnImageThatIsNoRegularFileIsRefused)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "quillmoor-fifo-image";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "image.toc").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    JobSettings s = Base();
    s.writeTocFile = fifo;
    const ToolPresence all{true, true, true};
    const std::string refusal = "The file in \"Write Image From\" is a FIFO, not a regular file. Please choose a file.";
    EXPECT_EQ(CheckWriteJob(s, all), refusal);
    EXPECT_EQ(CheckShowTocJob(s), refusal);
    EXPECT_EQ(CheckReadCddbJob(s), refusal);
    EXPECT_EQ(TracksInImageFile(fifo), 0);
    s.tocToolsFile = dir.string();
    s.cueFile = "x.cue";
    EXPECT_EQ(CheckToc2CueJob(s, all),
              "The file in \"TOC to use\" is a folder, not a regular file. Please choose a file.");

    std::ofstream(dir / "real.toc") << "CD_DA\nTRACK AUDIO\nTRACK AUDIO\n";
    s.writeTocFile = (dir / "real.toc").string();
    EXPECT_EQ(CheckWriteJob(s, all), "");
    EXPECT_EQ(TracksInImageFile(s.writeTocFile), 2);
    s.writeTocFile = (dir / "missing.toc").string(); // cdrdao says so itself
    EXPECT_EQ(CheckWriteJob(s, all), "");
    std::filesystem::remove_all(dir);
}

TEST(DriverOptions, ValuesAndRules)
{
    const auto reader = Flags(ReaderDriverOptionTable());
    const auto writer = Flags(WriterDriverOptionTable());
    EXPECT_EQ(DriverOptionValue(reader, Checked(10, {})), "0x00000000");
    EXPECT_EQ(DriverOptionValue(reader, Checked(10, {0, 9})), "0x00200020");
    EXPECT_EQ(DriverOptionValue(reader, Checked(10, {1, 3})), "0x00000009");
    EXPECT_EQ(DriverOptionValue(reader, Checked(10, {0, 1, 2, 3, 4, 5, 6, 7, 9})), "0x002E002F");
    EXPECT_EQ(DriverOptionValue(reader, Checked(10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})), "0x003E002F");
    EXPECT_EQ(DriverOptionValue(writer, Checked(3, {0, 1, 2})), "0x000000D0");
    EXPECT_EQ(DriverOptionValue(writer, Checked(3, {0, 1})), "0x00000050");
    EXPECT_EQ(DriverWithOptions(false, "0x00000000"), "generic-mmc");
    EXPECT_EQ(DriverWithOptions(true, "0x00000050"), "generic-mmc-raw:0x00000050");

    struct Rule {
        std::vector<bool> before, after;
    } rules[] = {
        {Checked(10, {2}), Checked(10, {1, 2})},
        {Checked(10, {7, 8}), Checked(10, {7})},
        {Checked(10, {8}), Checked(10, {8})},
    };
    for (auto& r : rules) {
        ApplyReaderOptionRules(r.before);
        EXPECT_EQ(r.before, r.after);
    }
}

// After a scan without a drive line: cdrdao's error lines, the group hint.
TEST(NoDriveNoticeTest, SaysWhatCdrdaoSaidAndWhichGroupToJoin)
{
    const std::string banner = "Cdrdao version 1.2.4 - (C) Andreas\r\n";
    const std::string sysfs = "ERROR: Unable to access sysfs filesystem at /sys/bus/scsi/devices";
    struct Notice {
        std::string output;
        std::vector<DeniedDevice> denied;
        std::string expected;
    } cases[] = {
        {"", {}, "No drive found."},
        {banner, {}, "No drive found."},
        {banner + sysfs + "\n", {}, "No drive found. cdrdao said: \"" + sysfs + "\"."},
        // Several errors, any line end, leading blanks dropped; warnings and
        // a mid-line "ERROR:" are not errors of the scan.
        {"  ERROR: one\rWARNING: two\r\nnot an ERROR: three\nERROR: four", {},
         "No drive found. cdrdao said: \"ERROR: one\" \"ERROR: four\"."},
        {banner, {{"/dev/sr0", "cdrom"}, {"/dev/sr1", "cdrom"}},
         "No drive found. You may not open /dev/sr0, /dev/sr1: join the group \"cdrom\" and log in again."},
        {sysfs, {{"/dev/sr0", "cdrom"}},
         "No drive found. cdrdao said: \"" + sysfs + "\". You may not open /dev/sr0: join the group \"cdrom\" and log in again."},
    };
    for (const Notice& c : cases)
        EXPECT_EQ(NoDriveNotice(c.output, c.denied), c.expected) << c.output;
}

TEST(NoDriveNoticeTest, OnlyOpticalDrivesCountAsDriveDevices)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qm-devices-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    for (const char* name : {"sr10", "sr0", "sr2", "sda", "sg0", "srx", "sr1p1", "sr"})
        std::ofstream(dir / name).put('x');
    SetDeviceDirForTesting(dir.string());
    const std::vector<std::string> expected{(dir / "sr0").string(), (dir / "sr2").string(), (dir / "sr10").string()};
    EXPECT_EQ(DriveDeviceFiles(), expected);
    SetDeviceDirForTesting("");
    fs::remove_all(dir);
}

// A drive line is read once, in both forms the scan prints.
TEST(Drive, FromEitherScanLineOnce)
{
    const Drive device("/dev/sr1 : ACME    , Burner 52x     , 2.00  ");
    EXPECT_EQ(device.address, "/dev/sr1");
    EXPECT_EQ(device.deviceFile, "/dev/sr1");
    EXPECT_EQ(device.vendor, "ACME");
    EXPECT_EQ(device.model, "Burner 52x");
    EXPECT_EQ(device.line, "/dev/sr1 : ACME    , Burner 52x     , 2.00  ") << "kept untrimmed";
    const Drive bus("1,10,0: PLEXTOR  DVDR   PX-716A  1.11");
    EXPECT_EQ(bus.address, "1,10,0");
    EXPECT_EQ(bus.deviceFile, "") << "eject needs a device file";
    EXPECT_EQ(bus.vendor, "PLEXTOR");
    EXPECT_TRUE(Drive("").empty());
}

// A TOC with CD-Text carries the writer's CD-Text flag to its write, from
// the Write tab as from the Audio CD page, for that write only; the raw
// driver writes the text without it, and a CUE sheet has none.
TEST(Plan, ATocWithCdTextIsWrittenWithTheCdTextFlag)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qm-cdtext-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string withText = "CD_DA\nCD_TEXT {\n  LANGUAGE_MAP { 0 : EN }\n  LANGUAGE 0 { TITLE \"Album\" }\n}\n"
                                 "TRACK AUDIO\nCD_TEXT { LANGUAGE 0 { TITLE \"One\" } }\nFILE \"audio.wav\" 0 00:05:00\n";
    const std::string withoutText = "CD_DA\n// CD_TEXT { } in a comment\nTRACK AUDIO\nISRC \"CD_TEXT {\"\n"
                                    "FILE \"audio.wav\" 0 00:05:00\n";
    std::ofstream(dir / "text.toc") << withText;
    std::ofstream(dir / "plain.toc") << withoutText;
    std::ofstream(dir / "text.cue") << "FILE \"audio.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"CD_TEXT {\"\n";
    EXPECT_TRUE(TocHoldsCdText(withText));
    EXPECT_FALSE(TocHoldsCdText(withoutText)) << "not in a comment or a string";

    const ToolPresence tools{true, true, true, true};
    struct Write {
        const char* toc;
        bool raw;
        std::vector<bool> checked; // the writer's options the user ticked
        const char* driver;
    } cases[] = {
        {"text.toc", false, {}, "generic-mmc:0x00000010"},
        {"text.toc", false, {false, true, false}, "generic-mmc:0x00000050"},
        {"text.toc", false, {true, false, false}, "generic-mmc:0x00000010"},
        {"text.toc", true, {}, "generic-mmc-raw"},
        {"plain.toc", false, {}, "generic-mmc"},
        {"text.cue", false, {}, "generic-mmc"},
        {"missing.toc", false, {}, "generic-mmc"},
    };
    for (const Write& c : cases) {
        for (const JobKind kind : {JobKind::WriteImage, JobKind::WriteAudioCd}) {
            SCOPED_TRACE(std::string(c.toc) + (c.raw ? " raw" : "") + " " + JobDisplayName(kind));
            JobSettings s = Base();
            s.writeTocFile = (dir / c.toc).string();
            s.writerRaw = c.raw;
            if (!c.checked.empty()) {
                s.writerChecks = c.checked;
                std::vector<uint32_t> flags;
                for (const DriverOption& o : WriterDriverOptionTable())
                    flags.push_back(o.flag);
                s.writerOptions = DriverOptionValue(flags, s.writerChecks);
            }
            const std::string ticked = s.writerOptions;
            const JobLaunch l = LaunchOf(kind, s);
            const std::vector<std::string>& words = l.command.Words();
            const auto driver = std::find(words.begin(), words.end(), "--driver");
            ASSERT_NE(driver, words.end());
            EXPECT_EQ(*(driver + 1), c.driver);
            EXPECT_EQ(s.writerOptions, ticked) << "the user's options stay as they were";
        }
    }
    fs::remove_all(dir);
}

// The plan keeps the facts the window needs: no one reads them back out of
// the words or the banner.
TEST(Plan, CarriesTheJobsFactsOrTheRefusal)
{
    const ToolPresence tools{true, true, true, true};
    JobSettings s = Base();
    s.writer = "/dev/sr1 : ACME, Burner, 2.0";
    const PlannedJob write = Plan(JobKind::WriteImage, s, tools);
    ASSERT_FALSE(write.Refused()) << write.refusal;
    EXPECT_EQ(write.launch.kind, JobKind::WriteImage);
    EXPECT_EQ(write.launch.name, "Writing a cd from an image");
    EXPECT_EQ(write.launch.banner, "Quillmoor: Writing a cd from an image...");
    EXPECT_TRUE(write.launch.writesDisc);
    EXPECT_EQ(write.launch.fold, OutputFold::Write);
    EXPECT_EQ(write.launch.writer.address, "/dev/sr1");
    EXPECT_TRUE(write.launch.reader.empty()) << "a write uses no reader";
    EXPECT_EQ(write.launch.command, WriteJobCommandLine(s));

    const PlannedJob info = Plan(JobKind::MediumInfo, s, tools);
    EXPECT_TRUE(info.launch.parsers.discCapacity);
    EXPECT_FALSE(info.launch.writesDisc);

    s.buffers = "5";
    EXPECT_EQ(Plan(JobKind::WriteImage, s, tools).refusal, "\"Buffers\" takes a whole number from 10 to 9999. Please correct it.");

    // The unlock after a failed write is the plan's writer's, built once.
    const PlannedJob unlock = UnlockAfter(write.launch);
    ASSERT_FALSE(unlock.Refused());
    EXPECT_EQ(unlock.launch.command.Words(), (std::vector<std::string>{"cdrdao", "unlock", "--device", "/dev/sr1"}));
    EXPECT_EQ(unlock.launch.banner, "Quillmoor: Unlocking the writer...");
    EXPECT_FALSE(unlock.launch.clearPane);
    EXPECT_TRUE(UnlockAfter(JobLaunch()).Refused()) << "no writer, no unlock";
}

// A compare runs our verifier with the reader's device file (or an image read
// as a disc) and the chosen image, each one word; it is refused before it
// could read nothing.
TEST(Plan, ComparesTheReadersDiscWithTheChosenImage)
{
    ToolPresence tools{true, true, true, true};
    tools.verifier = true;
    JobSettings s = Base();
    s.reader = "/dev/sr0 : ACME, Reader, 1.0";
    PlanExtras compare;
    compare.verifyImage = "-my disc.toc";
    const PlannedJob planned = Plan(JobKind::Verify, s, tools, compare);
    ASSERT_FALSE(planned.Refused()) << planned.refusal;
    const JobLaunch& l = planned.launch;
    EXPECT_EQ(l.command.Words(), (std::vector<std::string>{"quillmoor-verify", "/dev/sr0", "./-my disc.toc"}));
    EXPECT_EQ(l.name, "Verifying a disc");
    EXPECT_EQ(JobDisplayName(JobKind::Verify), "Verifying a disc");
    EXPECT_FALSE(l.writesDisc) << "stopped without a question, run at idle priority";
    EXPECT_EQ(l.reader.deviceFile, "/dev/sr0");
    EXPECT_TRUE(l.writer.empty());
    EXPECT_TRUE(l.parsers.summary);
    EXPECT_FALSE(l.parsers.prompts);

    PlanExtras images = compare;
    images.verifySource = "rip.cue";
    const PlannedJob fromImage = Plan(JobKind::Verify, JobSettings(), tools, images);
    ASSERT_FALSE(fromImage.Refused()) << fromImage.refusal;
    EXPECT_EQ(fromImage.launch.command.Words(), (std::vector<std::string>{"quillmoor-verify", "rip.cue", "./-my disc.toc"}));
    EXPECT_TRUE(fromImage.launch.reader.empty());

    JobSettings busOnly = s;
    busOnly.reader = "1,0,0: ACME Reader 1.0";
    const struct {
        const char* what;
        JobSettings settings;
        PlanExtras extras;
        bool verifier;
        std::string refusal;
    } refused[] = {
        {"no image chosen", s, PlanExtras(), true, "Please choose the image (a TOC or CUE file) to compare the disc with."},
        {"no drive", JobSettings(), compare, true, "Reader is not specified under Settings!"},
        {"a bus address libcdio cannot open", busOnly, compare, true,
         "Compare needs the reader's device file (such as /dev/sr0); this cdrdao names it by a bus address."},
        {"no verifier", s, compare, false, "quillmoor-verify not found!"},
    };
    for (const auto& c : refused) {
        ToolPresence t = tools;
        t.verifier = c.verifier;
        EXPECT_EQ(Plan(JobKind::Verify, c.settings, t, c.extras).refusal, c.refusal) << c.what;
    }
}

// The corner's result of a compare: the report's summary where the exit
// status bears it out.
TEST(Plan, ACompareEndsWithItsSummary)
{
    EXPECT_EQ(VerifyResult(0, false, "Verified"), "Verified");
    EXPECT_EQ(VerifyResult(1, false, "Verify failed: tracks 7 and 9\n"), "Verify failed: tracks 7 and 9");
    EXPECT_EQ(VerifyResult(1, false, "Track 9: unreadable from 4:01.12"), "Verify failed") << "not a summary";
    EXPECT_EQ(VerifyResult(2, false, "Verify failed: cannot read /dev/sr0"), "Verify failed: cannot read /dev/sr0");
    EXPECT_EQ(VerifyResult(2, false, "Usage: quillmoor --verify SOURCE IMAGE"), "Verify failed: cannot read");
    EXPECT_EQ(VerifyResult(0, false, "Verify failed: track 2"), "Verified") << "the status decides";
    EXPECT_EQ(VerifyResult(1, true, "Verify failed: track 2"), "Stopped");
    EXPECT_EQ(VerifyResult(-1, false, ""), "Verify failed");
    EXPECT_NE(VerifyResult(139, false, "Verified"), "Verified") << "a crash is never a success";
}

// The ranges the arrows are made with are the ones the checks hold values to.
TEST(SettingsFields, RangesAndListsAreTheChecks)
{
    using S = JobSettings;
    const struct {
        std::string S::*member;
        long low, high;
    } numbers[] = {{&S::readSession, 1, 99}, {&S::copySession, 1, 99}, {&S::buffers, 10, 9999}, {&S::cddbTimeout, 1, 999}};
    for (const auto& n : numbers) {
        const SettingsField* f = FieldOf(n.member);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->low, n.low);
        EXPECT_EQ(f->high, n.high);
        EXPECT_EQ(RefuseFieldValue(*f, std::to_string(n.low)), "");
        EXPECT_EQ(RefuseFieldValue(*f, std::to_string(n.high)), "");
        EXPECT_NE(RefuseFieldValue(*f, std::to_string(n.low - 1)), "");
        EXPECT_NE(RefuseFieldValue(*f, std::to_string(n.high + 1)), "");
    }
    const SettingsField* bitrate = FieldOf(&S::bitrate);
    for (const char* item : bitrate->items)
        EXPECT_EQ(RefuseFieldValue(*bitrate, item), "") << item;
    EXPECT_NE(RefuseFieldValue(*bitrate, "100"), "");
    for (const SettingsField& f : AllFields())
        EXPECT_EQ(FieldOf(&S::bitrate) == &f, f.text == &S::bitrate) << "one row a member";
}

} // namespace
} // namespace qm
