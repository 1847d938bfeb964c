// The command builders: any settings give each value as exactly one word of
// the tool's argv. The words are compared with those of the same settings
// whose values are plain stand-ins of the same kind ("@"): the count is
// the same, and every word that is not a value is the same word in the same
// place, so no value can add, drop or move an option.
#include "Check.h"
#include "commands/Commands.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <string>
#include <vector>

using namespace qm;

namespace {

using S = JobSettings;
const std::vector<std::string S::*> kTexts = {
    &S::readerOptions, &S::writerOptions, &S::paranoiaMode, &S::buffers,
    &S::speed, &S::readTocFile, &S::readBinFile, &S::readSession, &S::writeTocFile, &S::copyBinFile,
    &S::copyTocFile, &S::copySession, &S::cddbTimeout, &S::cddbDirectory, &S::tocToolsFile, &S::cueFile,
    &S::mp3Folder, &S::bitrate};
const std::vector<bool S::*> kFlags = {
    &S::readerRaw, &S::writerRaw, &S::simulate, &S::overburn, &S::eject, &S::multiSession, &S::retrieveCddb,
    &S::keepLog, &S::tocOnly, &S::readFastToc, &S::readSelectSession, &S::rawRead, &S::keepImage,
    &S::copySelectSession, &S::copyFastToc, &S::onTheFly, &S::appendCdTitle};

// A value that the builders treat alike: the values they look at kept,
// any other one as "@" (with the speed list's "x" when it ends so).
std::string StandIn(const std::string& value)
{
    if (value.empty() || value == "MAX" || value == "0x00000000")
        return value;
    return value.back() == 'x' ? "@x" : "@";
}

void CheckSameShape(const Command& fuzzed, const Command& plain)
{
    const auto& got = fuzzed.Words();
    const auto& want = plain.Words();
    FUZZ_CHECK(got.size() == want.size());
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i].find('@') == std::string::npos)
            FUZZ_CHECK(got[i] == want[i]);
    (void)fuzzed.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    JobSettings s;
    for (bool S::*flag : kFlags)
        s.*flag = in.ConsumeBool();
    const size_t servers = in.ConsumeIntegralInRange<size_t>(0, 3);
    for (size_t i = 0; i < servers; ++i)
        s.cddbServers.push_back(in.ConsumeRandomLengthString(24));
    for (std::string S::*text : kTexts)
        s.*text = in.ConsumeRandomLengthString(24);

    const std::string readerLine = in.ConsumeRandomLengthString(24);
    const std::string writerLine = in.ConsumeRandomLengthString(24);
    s.reader = readerLine;
    s.writer = writerLine;

    JobSettings p = s;
    for (std::string S::*text : kTexts)
        p.*text = StandIn(s.*text);
    p.reader = StandIn(readerLine);
    p.writer = StandIn(writerLine);
    for (std::string& server : p.cddbServers)
        server = StandIn(server);

    const std::vector<std::function<Command(const JobSettings&)>> builders = {
        ReadJobCommandLine,   WriteJobCommandLine,      CopyJobCommandLine,      ReadCddbJobCommandLine,
        CddbOptions,           MediumInfoJobCommandLine, ShowTocJobCommandLine,   Toc2CueJobCommandLine,
        Toc2Mp3JobCommandLine};
    for (const auto& build : builders)
        CheckSameShape(build(s), build(p));

    // The checks take any settings; an accepted number field is digits only.
    const ToolPresence tools{true, true, true};
    const std::string write = CheckWriteJob(s, tools);
    if (write.empty())
        FUZZ_CHECK(s.buffers.find_first_not_of("0123456789") == std::string::npos);
    (void)CheckReadJob(s, tools);
    if (CheckCopyJob(s, tools).empty())
        FUZZ_CHECK(s.paranoiaMode.find_first_not_of("0123") == std::string::npos);
    (void)CheckReadCddbJob(s);
    (void)CheckMediumInfoJob(s, tools);
    (void)CheckShowTocJob(s);
    (void)CheckToc2CueJob(s, tools);
    (void)CheckToc2Mp3Job(s, tools);
    return 0;
}
