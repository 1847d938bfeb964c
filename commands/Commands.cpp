#include "commands/Commands.h"

#include "commands/DriveLine.h"
#include "commands/DriverOptions.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace qm {
namespace {

const char kNoToc[] = "Please select a TOC file first";
const char kNoBin[] = "Please select a BIN file first";
const char kServerListCaption[] = "CDDB server list";

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The first field (caption, text) whose text holds a double quote, as a
// refusal; "" when there is none. A field passed as nullptr is not on this
// job's command line. Every word of the line is checked, not only the
// quoted names: one double quote anywhere shifts how the rest is split.
std::string RefuseQuotes(std::initializer_list<std::pair<const char*, const std::string*>> fields)
{
    for (const auto& [caption, text] : fields) {
        if (text && text->find('"') != std::string::npos)
            return QuoteRefusal(caption);
    }
    return {};
}

bool AnyQuote(const std::vector<std::string>& entries)
{
    for (const std::string& e : entries)
        if (e.find('"') != std::string::npos)
            return true;
    return false;
}

// The CDDB words (servers, time-out, directory) when the job passes them.
std::string RefuseCddbQuotes(const JobSettings& s, bool used)
{
    if (!used)
        return {};
    if (AnyQuote(s.cddbServers))
        return QuoteRefusal(kServerListCaption);
    return RefuseQuotes({{"CDDB timeout", &s.cddbTimeout}, {"CDDB Directory", &s.cddbDirectory}});
}

std::string JoinedServers(const JobSettings& s)
{
    std::string joined;
    for (size_t i = 0; i < s.cddbServers.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += s.cddbServers[i];
    }
    return joined;
}

// The server, time-out and directory options, without " --with-cddb".
std::string CddbServerOptions(const JobSettings& s)
{
    std::string options = " --cddb-servers " + JoinedServers(s) + " --cddb-timeout " + s.cddbTimeout;
    if (!s.cddbDirectory.empty())
        options += " --cddb-directory " + Quoted(s.cddbDirectory);
    return options;
}

// Read and copy pass the CDDB options only with "Retrieve CDDB" and a server.
bool UsesCddb(const JobSettings& s) { return s.retrieveCddb && !s.cddbServers.empty(); }

std::string SpeedOption(const JobSettings& s)
{
    if (s.speed == "MAX")
        return {};
    return " --speed " + s.speed.substr(0, s.speed.empty() ? 0 : s.speed.size() - 1);
}

// The option groups that write and copy share, in the order both give them:
// the writer (after a simulation flag), and the buffers with the speed.
std::string WriterOptions(const JobSettings& s)
{
    std::string words = s.simulate ? " --simulate" : "";
    words += " --device " + DriveAddress(s.writerLine);
    words += " --driver " + DriverWithOptions(s.writerRaw, s.writerOptions);
    return words;
}

std::string BufferOptions(const JobSettings& s) { return " --buffers " + s.buffers + SpeedOption(s); }

} // namespace

std::string QuoteRefusal(const std::string& field)
{
    return "The name in \"" + field +
           "\" contains a double quote, which cannot be passed to the tool. Please choose another name.";
}

std::string VerifySettings(int mode, const JobSettings& s, const ToolPresence& tools)
{
    if (!tools.cdrdao)
        return "cdrdao not found!";
    if ((mode == kVerifyReader || mode == kVerifyBoth) && s.readerLine.empty())
        return "Reader is not specified under Settings!";
    if ((mode == kVerifyWriter || mode == kVerifyBoth) && s.writerLine.empty())
        return "Writer is not specified under Settings!";
    return {};
}

std::string CDDBstring(const JobSettings& s)
{
    if (s.cddbServers.empty())
        return {};
    return " --with-cddb" + CddbServerOptions(s);
}

// --- Read ---------------------------------------------------------------

std::string CheckReadJob(const JobSettings& s, const ToolPresence& tools)
{
    if (std::string m = VerifySettings(kVerifyReader, s, tools); !m.empty())
        return m;
    if (s.readTocFile.empty())
        return kNoToc;
    if (s.readBinFile.empty())
        return kNoBin;
    if (s.readTocFile == s.readBinFile)
        return "Toc and Bin filenames cannot be the same!";
    if (std::string m = RefuseQuotes({{"Save TOC As", &s.readTocFile},
                                      {"Save BIN As", &s.readBinFile},
                                      {"Select Session", s.readSelectSession ? &s.readSession : nullptr}});
        !m.empty())
        return m;
    return RefuseCddbQuotes(s, UsesCddb(s));
}

std::string ReadJobCommandLine(const JobSettings& s)
{
    std::string line = s.tocOnly ? "cdrdao read-toc --device " : "cdrdao read-cd --device ";
    line += DriveAddress(s.readerLine);
    if (s.readFastToc)
        line += " --fast-toc";
    if (s.readSelectSession)
        line += " --session " + s.readSession;
    line += " --paranoia-mode " + s.paranoiaMode;
    line += " --driver " + DriverWithOptions(s.readerRaw, s.readerOptions);
    line += " --datafile " + Quoted(s.readBinFile);
    if (s.retrieveCddb)
        line += CDDBstring(s);
    line += (s.rawRead ? " --read-raw " : " ") + Quoted(s.readTocFile);
    return line;
}

// --- Write --------------------------------------------------------------

std::string CheckWriteJob(const JobSettings& s, const ToolPresence& tools)
{
    if (std::string m = VerifySettings(kVerifyWriter, s, tools); !m.empty())
        return m;
    if (s.writeTocFile.empty())
        return kNoToc;
    return RefuseQuotes({{"Write Image From", &s.writeTocFile}, {"Buffers", &s.buffers}});
}

std::string WriteJobCommandLine(const JobSettings& s)
{
    std::string line = "cdrdao write" + WriterOptions(s);
    if (s.overburn)
        line += " --overburn";
    if (s.eject)
        line += " --eject";
    if (s.multiSession)
        line += " --multi";
    line += BufferOptions(s);
    line += " " + Quoted(s.writeTocFile);
    return line;
}

// --- Copy ---------------------------------------------------------------

std::string CheckCopyJob(const JobSettings& s, const ToolPresence& tools)
{
    if (std::string m = VerifySettings(kVerifyBoth, s, tools); !m.empty())
        return m;
    if (s.keepImage && s.copyBinFile.empty())
        return kNoBin;
    if (std::string m = RefuseQuotes({{"Save BIN As", s.keepImage ? &s.copyBinFile : nullptr},
                                      {"Select Session", s.copySelectSession ? &s.copySession : nullptr},
                                      {"Buffers", &s.buffers}});
        !m.empty())
        return m;
    return RefuseCddbQuotes(s, UsesCddb(s));
}

std::string CopyJobCommandLine(const JobSettings& s)
{
    std::string line = "cdrdao copy" + WriterOptions(s);
    line += " --source-device " + DriveAddress(s.readerLine);
    line += " --source-driver " + DriverWithOptions(s.readerRaw, s.readerOptions);
    line += " --paranoia-mode " + s.paranoiaMode;
    if (s.copySelectSession)
        line += " --session " + s.copySession;
    if (s.copyFastToc)
        line += " --fast-toc";
    if (s.eject)
        line += " --eject";
    if (s.overburn)
        line += " --overburn";
    if (s.onTheFly)
        line += " --on-the-fly";
    line += BufferOptions(s);
    if (s.retrieveCddb)
        line += CDDBstring(s);
    if (s.keepImage)
        line += " --keepimage --datafile " + Quoted(s.copyBinFile) + " " + Quoted(s.copyTocFile);
    return line;
}

// --- CDDB ---------------------------------------------------------------

std::string CheckReadCddbJob(const JobSettings& s)
{
    if (s.writeTocFile.empty())
        return kNoToc;
    if (std::string m = RefuseQuotes({{"Write Image From", &s.writeTocFile}}); !m.empty())
        return m;
    return RefuseCddbQuotes(s, !s.cddbServers.empty());
}

std::string ReadCddbJobCommandLine(const JobSettings& s)
{
    std::string line = "cdrdao read-cddb";
    if (!s.cddbServers.empty())
        line += CddbServerOptions(s);
    line += " " + Quoted(s.writeTocFile);
    return line;
}

// --- Information --------------------------------------------------------

std::string CheckScanBusJob(const ToolPresence& tools) { return tools.cdrdao ? "" : "cdrdao not found!"; }

std::string ScanBusJobCommandLine() { return "cdrdao scanbus"; }

std::string CheckMediumInfoJob(const JobSettings& s, const ToolPresence& tools)
{
    return VerifySettings(kVerifyWriter, s, tools);
}

std::string MediumInfoJobCommandLine(const JobSettings& s)
{
    return std::string("cdrdao disk-info --driver ") + (s.rawRead ? "generic-mmc-raw" : "generic-mmc") +
           " --device " + DriveAddress(s.writerLine);
}

std::string CheckShowTocJob(const JobSettings& s)
{
    if (s.writeTocFile.empty())
        return kNoToc;
    return RefuseQuotes({{"Write Image From", &s.writeTocFile}});
}

std::string ShowTocJobCommandLine(const JobSettings& s) { return "cdrdao show-toc " + Quoted(s.writeTocFile); }

// --- TOC conversions ----------------------------------------------------

std::string CheckToc2CueJob(const JobSettings& s, const ToolPresence& tools)
{
    if (!tools.toc2cue)
        return "toc2cue not found!";
    if (s.tocToolsFile.empty())
        return kNoToc;
    if (s.cueFile.empty())
        return "Please select a CUE destination first";
    return RefuseQuotes({{"TOC to use", &s.tocToolsFile}, {"Save CUE As", &s.cueFile}});
}

std::string Toc2CueJobCommandLine(const JobSettings& s)
{
    return "toc2cue " + Quoted(s.tocToolsFile) + " " + Quoted(s.cueFile);
}

std::string CheckToc2Mp3Job(const JobSettings& s, const ToolPresence& tools)
{
    if (!tools.toc2mp3)
        return "toc2mp3 not found!";
    if (s.tocToolsFile.empty())
        return kNoToc;
    return RefuseQuotes(
        {{"TOC to use", &s.tocToolsFile}, {"Target Directory", &s.mp3Folder}, {"Bitrate", &s.bitrate}});
}

std::string Toc2Mp3JobCommandLine(const JobSettings& s)
{
    std::string line = "toc2mp3 ";
    if (!s.mp3Folder.empty())
        line += "-d " + Quoted(s.mp3Folder);
    if (s.appendCdTitle)
        line += " -c";
    line += " -b " + s.bitrate;
    line += " " + Quoted(s.tocToolsFile);
    return line;
}

} // namespace qm
