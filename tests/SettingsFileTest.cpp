// Quillmoor.ini and cddb.txt over bytes.
#include "jobs/SessionLog.h"
#include "settings/ServerList.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

TEST(SettingsFile, ReadingRules)
{
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const JobSettings&)> check;
    };
    const std::vector<Case> cases = {
        {"empty value checks", "[General]\r\nSimulate=\r\nOverburn=0\r\n",
         [](const JobSettings& v) {
             EXPECT_TRUE(v.simulate);
             EXPECT_FALSE(v.overburn);
             EXPECT_FALSE(v.eject) << "missing key";
         }},
        {"any other value checks", "[General]\r\nSimulate=yes\r\nEject=2\r\n",
         [](const JobSettings& v) { EXPECT_TRUE(v.simulate && v.eject); }},
        {"blank before = is another key", "[General]\r\nSimulate = 1\r\n",
         [](const JobSettings& v) { EXPECT_FALSE(v.simulate); }},
        {"lower-case section and key", "[general]\nsimulate=1\n",
         [](const JobSettings& v) { EXPECT_TRUE(v.simulate); }},
        {"first of two sections", "[General]\r\nSimulate=0\r\n[Writer]\r\n[General]\r\nSimulate=1\r\nEject=1\r\n",
         [](const JobSettings& v) {
             EXPECT_FALSE(v.simulate);
             EXPECT_FALSE(v.eject) << "the second section is never consulted";
         }},
        {"lines before the first section, comments and lone CR", "Simulate=1\r;Eject=1\r[General]\r;Eject=1\rEject=1",
         [](const JobSettings& v) {
             EXPECT_FALSE(v.simulate);
             EXPECT_TRUE(v.eject);
         }},
        {"values keep their blanks", "[Reader]\r\nDrive=0,1,0: ACME, READER, 1.0  \r\n",
         [](const JobSettings& v) { EXPECT_EQ(v.reader.line, "0,1,0: ACME, READER, 1.0  "); }},
        {"first = splits", "[General]\r\nCDDBDirectory=/a=b\r\n",
         [](const JobSettings& v) { EXPECT_EQ(v.cddbDirectory, "/a=b"); }},
        {"zero byte ends the text", "[General]\r\nSimulate=1\r\n\0Eject=1\r\n"s,
         [](const JobSettings& v) {
             EXPECT_TRUE(v.simulate);
             EXPECT_FALSE(v.eject);
         }},
        {"both raw TOC assumptions", "[Reader]\r\n" + std::string(ReaderDriverOptionTable()[7].key) + "=1\r\n" +
                                         ReaderDriverOptionTable()[8].key + "=1\r\n",
         [](const JobSettings& v) { EXPECT_TRUE(v.readerChecks[7] && v.readerChecks[8]); }},
        {"defaults of missing keys", "",
         [](const JobSettings& v) {
             EXPECT_EQ(v.paranoiaMode, "3");
             EXPECT_EQ(v.cddbTimeout, "30");
             EXPECT_EQ(v.bitrate, "192");
             EXPECT_EQ(v.speed, "MAX");
             EXPECT_EQ(v.buffers, "64");
             EXPECT_EQ(v.reader.line, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(ReadSettingsFile(IniReader(c.file)));
    }
}

TEST(SettingsFile, SpinValuesOutsideTheRangeOrNotNumbers)
{
    EXPECT_EQ(SpinPosition("30", 0, 999, 10), 30);
    EXPECT_EQ(SpinPosition("0512", 0, 512, 64), 512);
    EXPECT_EQ(SpinPosition("600", 0, 512, 64), 512);
    EXPECT_EQ(SpinPosition("-5", 0, 512, 64), 0);
    EXPECT_EQ(SpinPosition("99999999999999999999", 0, 512, 64), 512);
    EXPECT_EQ(SpinPosition("", 0, 512, 64), 64);
    EXPECT_EQ(SpinPosition("6x", 0, 512, 64), 64);
    EXPECT_EQ(SpinPosition(" 6", 0, 512, 64), 64);
}

TEST(SettingsFile, WrittenInTableOrderWithCrLf)
{
    JobSettings v;
    v.simulate = true;
    v.paranoiaMode = "0";
    v.cddbTimeout = "10";
    v.reader = "0,1,0: R  ";
    v.readerChecks[9] = true;
    v.writerChecks[0] = true;
    v.bitrate = "150";
    v.audioCdFolder = "/home/me/Audio CD";
    const std::string expected =
        "[General]\r\nSimulate=1\r\nOverburn=0\r\nEject=0\r\nLeaveSessionOpen=0\r\nKeepLog=0\r\nCDDBEnabled=0\r\n"
        "VerifyWrite=0\r\nVerifyCopy=0\r\nParanoiaMode=0\r\nCDDBTimeout=10\r\nCDDBDirectory=\r\n"
        "\r\n[Reader]\r\nDrive=0,1,0: R  \r\nRAW=0\r\nCannotReadSubHhannelDataAlongWithAudioData=0\r\n"
        "Read16bytesPQsubchannelInsteadof96byteRawPWsubchannelData=0\r\n"
        "PQsubchannelDataContainBCDinsteadOfHEXvalues=0\r\nRetrieveMediaCatalogNumberByScanningSubchannels=0\r\n"
        "DoNotTakeISRCcodeFromTheSubchannelData=0\r\nSwapByteOrderInAudioSamples=0\r\n"
        "DriveCannotReadAudioDataFromTheFirstTrackPregap=0\r\n"
        "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeBCD=0\r\n"
        "SuppressAutomaticDataTypeDetectionForTheRawTOCdataAssumeHEX=0\r\nDoNotTryToReadCDTEXTdata=1\r\n"
        "\r\n[Writer]\r\nDrive=\r\nRAW=0\r\nSpeed=MAX\r\nBuffers=64\r\nSupportsCDText=1\r\nNoBurnProof=0\r\n"
        "SupportsPlainRWSubchannels=0\r\n"
        "\r\n[TOCTools]\r\nBitrate=150\r\nAppendDirWithCDTitle=0\r\n"
        "\r\n[AudioCD]\r\nFolder=/home/me/Audio CD\r\n";
    EXPECT_EQ(SettingsFileText(v), expected);
    const JobSettings back = ReadSettingsFile(IniReader(expected));
    EXPECT_EQ(SettingsFileText(back), expected);
}

// A line break inside a value once put the rest of a folder name into the
// file as a line of its own, read back as another key (it set the bitrate);
// a zero byte ended the text there, and every later key read its default.
TEST(SettingsFile, NoLineBreakInsideAValue)
{
    for (const std::string& brk : {"\n"s, "\r"s, "\r\n"s, "\0"s}) {
        SCOPED_TRACE(::testing::PrintToString(brk));
        JobSettings v;
        v.cddbDirectory = std::string("/cddb") + brk + "[TOCTools]" + brk + "Bitrate=8";
        v.buffers = std::string("32") + brk;
        const std::string text = SettingsFileText(v);
        EXPECT_NE(text.find("\r\nCDDBDirectory=/cddb\r\n\r\n[Reader]\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\r\nBuffers=32\r\n"), std::string::npos) << text;
        const JobSettings back = ReadSettingsFile(IniReader(text));
        EXPECT_EQ(back.cddbDirectory, "/cddb");
        EXPECT_EQ(back.bitrate, v.bitrate) << "not the 8 of the second line";
    }
}

TEST(ServerList, LineEndsInAndOut)
{
    EXPECT_EQ(ParseServerList("a:888\n\nb:80:/cgi\n"), (Lines{"a:888", "", "b:80:/cgi"}));
    EXPECT_EQ(ParseServerList("a\rb\r\nc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(ParseServerList("a\r\nb\0c\r\n"s), (Lines{"a", "b"}));
    EXPECT_EQ(ParseServerList(""), Lines{});
    EXPECT_EQ(ServerListText({"a:888", "", " spaced "}), "a:888\r\n\r\n spaced \r\n");
    EXPECT_EQ(ServerListText({}), "");
}

TEST(SessionLogText, MessagesAndStamp)
{
    EXPECT_EQ(SessionLog::IoErrorMessage(EACCES), "File access denied");
    EXPECT_EQ(SessionLog::IoErrorMessage(EISDIR), "File access denied");
    EXPECT_EQ(SessionLog::IoErrorMessage(ENOSPC), "Disk full");
    EXPECT_EQ(SessionLog::IoErrorMessage(EMFILE), "Too many open files");
    EXPECT_EQ(SessionLog::IoErrorMessage(ENOENT), "Invalid filename");
    EXPECT_EQ(SessionLog::IoErrorMessage(EIO), "I/O error 5");
    EXPECT_EQ(SessionLog::Stamp("16/12/2026", "00:00:00 UTC", true), "16/12/2026");
    EXPECT_EQ(SessionLog::Stamp("16/12/2026", "00:00:01 UTC", false), "16/12/2026 00:00:01 UTC");
}

} // namespace
} // namespace qm
