#include "commands/Commands.h"

#include "commands/SettingsFields.h"
#include "commands/DriverOptions.h"
#include "platform/Devices.h"
#include "platform/Files.h"

#include <algorithm>

#include <initializer_list>
#include <utility>
#include <vector>

namespace qm {
namespace {

const char kNoToc[] = "Please select a TOC file first";
const char kNoBin[] = "Please select a BIN file first";
const char kEmptyServerList[] = "CDDB server list is empty";

using S = JobSettings;

// The refusal of the first field whose value is outside its range or list
// (the field table's); fields passed as nullptr are not on this job's
// command line.
std::string RefuseNumbers(std::initializer_list<std::pair<const SettingsField*, const std::string*>> fields)
{
    for (const auto& [field, text] : fields) {
        if (!field || !text)
            continue;
        if (std::string m = RefuseFieldValue(*field, *text); !m.empty())
            return m;
    }
    return {};
}

const SettingsField* kSession(bool read) { return FieldOf(read ? &S::readSession : &S::copySession); }

// The speed list holds "MAX" and "<n>x".
std::string SpeedDigits(const std::string& speed)
{
    return !speed.empty() && speed.back() == 'x' ? speed.substr(0, speed.size() - 1) : speed;
}

std::string RefuseSpeed(const JobSettings& s) { return RefuseNumbers({{FieldOf(&S::speed), &s.speed}}); }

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

// The server, time-out and directory options, without --with-cddb. cdrdao
// takes the whole list as one word.
Command CddbServerOptions(const JobSettings& s)
{
    Command words;
    words.Add("--cddb-servers");
    words.Add(JoinedServers(s));
    words.Add("--cddb-timeout");
    words.Add(s.cddbTimeout);
    if (!s.cddbDirectory.empty()) {
        words.Add("--cddb-directory");
        words.AddName(s.cddbDirectory);
    }
    return words;
}

// Read and copy pass the CDDB options only with "Retrieve CDDB" and a server.
bool UsesCddb(const JobSettings& s) { return s.retrieveCddb && !s.cddbServers.empty(); }

// Without a server of ours cdrdao asks its built-in one, which has been
// closed for years: the lookup could only fail, after the whole read.
std::string RefuseEmptyServerList(const JobSettings& s, bool lookup)
{
    return lookup && s.cddbServers.empty() ? kEmptyServerList : std::string();
}

std::string RefuseCddbNumbers(const JobSettings& s, bool used)
{
    return used ? RefuseNumbers({{FieldOf(&S::cddbTimeout), &s.cddbTimeout}}) : std::string();
}

// The option groups that write and copy share, in the order both give them:
// the writer (after a simulation flag), and the buffers with the speed.
void AddWriterOptions(Command& c, const JobSettings& s)
{
    if (s.simulate)
        c.Add("--simulate");
    c.Add("--device");
    c.Add(s.writer.address);
    c.Add("--driver");
    c.Add(DriverWithOptions(s.writerRaw, s.writerOptions));
}

void AddBufferOptions(Command& c, const JobSettings& s)
{
    c.Add("--buffers");
    c.Add(s.buffers);
    if (s.speed != "MAX") {
        c.Add("--speed");
        c.Add(SpeedDigits(s.speed));
    }
}

std::string RefuseBufferOptions(const JobSettings& s)
{
    if (std::string m = RefuseNumbers({{FieldOf(&S::buffers), &s.buffers}}); !m.empty())
        return m;
    return RefuseSpeed(s);
}

// Before any work: a writer unplugged since the scan, or never found by
// it, would only fail once the job has started.
std::string RefuseAbsentWriter(const Drive& writer, const ToolPresence& tools)
{
    if (!tools.drivesFound)
        return {};
    const std::vector<Drive>& found = *tools.drivesFound;
    const std::string name = "The writer " + DriveName(writer);
    if (std::find(found.begin(), found.end(), writer) == found.end())
        return name + " was not found by the last scan for drives. Connect it, press \"Scan for devices\" on "
                      "the Tools tab, and choose it under Settings.";
    if (!writer.deviceFile.empty() && !DeviceFileExists(writer.deviceFile))
        return name + " is not connected: " + writer.deviceFile + " is gone. Connect it, then press \"Scan for "
                      "devices\" on the Tools tab.";
    return {};
}

} // namespace

std::string CheckRegularFile(const std::string& caption, const std::string& path)
{
    const std::string kind = NotRegularFileKind(path);
    if (kind.empty())
        return {};
    return "The file in \"" + caption + "\" is " + kind + ", not a regular file. Please choose a file.";
}

std::string VerifySettings(int mode, const JobSettings& s, const ToolPresence& tools)
{
    if (!tools.cdrdao)
        return "cdrdao not found!";
    if ((mode == kVerifyReader || mode == kVerifyBoth) && s.reader.empty())
        return "Reader is not specified under Settings!";
    if ((mode == kVerifyWriter || mode == kVerifyBoth) && s.writer.empty())
        return "Writer is not specified under Settings!";
    if (mode == kVerifyWriter || mode == kVerifyBoth)
        return RefuseAbsentWriter(s.writer, tools);
    return {};
}

Command CddbOptions(const JobSettings& s)
{
    Command words;
    if (s.cddbServers.empty())
        return words;
    words.Add("--with-cddb");
    words.Append(CddbServerOptions(s));
    return words;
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
    if (std::string m = RefuseNumbers({{s.readSelectSession ? kSession(true) : nullptr, &s.readSession},
                                       {FieldOf(&S::paranoiaMode), &s.paranoiaMode}});
        !m.empty())
        return m;
    if (std::string m = RefuseEmptyServerList(s, s.retrieveCddb); !m.empty())
        return m;
    return RefuseCddbNumbers(s, UsesCddb(s));
}

Command ReadJobCommandLine(const JobSettings& s)
{
    Command c("cdrdao");
    c.Add(s.tocOnly ? "read-toc" : "read-cd");
    c.Add("--device");
    c.Add(s.reader.address);
    if (s.readFastToc)
        c.Add("--fast-toc");
    if (s.readSelectSession) {
        c.Add("--session");
        c.Add(s.readSession);
    }
    c.Add("--paranoia-mode");
    c.Add(s.paranoiaMode);
    c.Add("--driver");
    c.Add(DriverWithOptions(s.readerRaw, s.readerOptions));
    c.Add("--datafile");
    c.AddName(s.readBinFile);
    if (s.retrieveCddb)
        c.Append(CddbOptions(s));
    if (s.rawRead)
        c.Add("--read-raw");
    c.AddName(s.readTocFile);
    return c;
}

// --- Write --------------------------------------------------------------

std::string CheckWriteJob(const JobSettings& s, const ToolPresence& tools)
{
    if (std::string m = VerifySettings(kVerifyWriter, s, tools); !m.empty())
        return m;
    if (s.writeTocFile.empty())
        return kNoToc;
    if (std::string m = CheckRegularFile("Write Image From", s.writeTocFile); !m.empty())
        return m;
    return RefuseBufferOptions(s);
}

Command WriteJobCommandLine(const JobSettings& s)
{
    Command c("cdrdao");
    c.Add("write");
    AddWriterOptions(c, s);
    if (s.overburn)
        c.Add("--overburn");
    if (s.eject)
        c.Add("--eject");
    if (s.multiSession)
        c.Add("--multi");
    AddBufferOptions(c, s);
    c.AddName(s.writeTocFile);
    return c;
}

// --- Copy ---------------------------------------------------------------

std::string CheckCopyJob(const JobSettings& s, const ToolPresence& tools)
{
    if (std::string m = VerifySettings(kVerifyBoth, s, tools); !m.empty())
        return m;
    if (s.keepImage && s.copyBinFile.empty())
        return kNoBin;
    if (std::string m = RefuseNumbers({{FieldOf(&S::paranoiaMode), &s.paranoiaMode},
                                       {s.copySelectSession ? kSession(false) : nullptr, &s.copySession}});
        !m.empty())
        return m;
    if (std::string m = RefuseBufferOptions(s); !m.empty())
        return m;
    if (std::string m = RefuseEmptyServerList(s, s.retrieveCddb); !m.empty())
        return m;
    return RefuseCddbNumbers(s, UsesCddb(s));
}

Command CopyJobCommandLine(const JobSettings& s)
{
    Command c("cdrdao");
    c.Add("copy");
    AddWriterOptions(c, s);
    c.Add("--source-device");
    c.Add(s.reader.address);
    c.Add("--source-driver");
    c.Add(DriverWithOptions(s.readerRaw, s.readerOptions));
    c.Add("--paranoia-mode");
    c.Add(s.paranoiaMode);
    if (s.copySelectSession) {
        c.Add("--session");
        c.Add(s.copySession);
    }
    if (s.copyFastToc)
        c.Add("--fast-toc");
    if (s.eject)
        c.Add("--eject");
    if (s.overburn)
        c.Add("--overburn");
    if (s.onTheFly)
        c.Add("--on-the-fly");
    AddBufferOptions(c, s);
    if (s.retrieveCddb)
        c.Append(CddbOptions(s));
    if (s.keepImage) {
        c.Add("--keepimage");
        c.Add("--datafile");
        c.AddName(s.copyBinFile);
        c.AddName(s.copyTocFile);
    }
    return c;
}

// --- CDDB ---------------------------------------------------------------

std::string CheckReadCddbJob(const JobSettings& s)
{
    if (s.writeTocFile.empty())
        return kNoToc;
    if (std::string m = CheckRegularFile("Write Image From", s.writeTocFile); !m.empty())
        return m;
    if (std::string m = RefuseEmptyServerList(s, true); !m.empty())
        return m;
    return RefuseCddbNumbers(s, true);
}

Command ReadCddbJobCommandLine(const JobSettings& s)
{
    Command c("cdrdao");
    c.Add("read-cddb");
    if (!s.cddbServers.empty())
        c.Append(CddbServerOptions(s));
    c.AddName(s.writeTocFile);
    return c;
}

// --- Information --------------------------------------------------------

std::string CheckScanBusJob(const ToolPresence& tools) { return tools.cdrdao ? "" : "cdrdao not found!"; }

Command ScanBusJobCommandLine()
{
    Command c("cdrdao");
    c.Add("scanbus");
    return c;
}

std::string CheckMediumInfoJob(const JobSettings& s, const ToolPresence& tools)
{
    return VerifySettings(kVerifyWriter, s, tools);
}

Command MediumInfoJobCommandLine(const JobSettings& s)
{
    Command c("cdrdao");
    c.Add("disk-info");
    c.Add("--driver");
    c.Add(s.rawRead ? "generic-mmc-raw" : "generic-mmc");
    c.Add("--device");
    c.Add(s.writer.address);
    return c;
}

std::string CheckShowTocJob(const JobSettings& s)
{
    if (s.writeTocFile.empty())
        return kNoToc;
    return CheckRegularFile("Write Image From", s.writeTocFile);
}

Command ShowTocJobCommandLine(const JobSettings& s)
{
    Command c("cdrdao");
    c.Add("show-toc");
    c.AddName(s.writeTocFile);
    return c;
}

// --- The writer's care ----------------------------------------------------

std::string CheckBlankJob(const JobSettings& s, const ToolPresence& tools)
{
    if (std::string m = VerifySettings(kVerifyWriter, s, tools); !m.empty())
        return m;
    return RefuseSpeed(s);
}

// The speed too: the manual page says blanking may need a lower one.
Command BlankJobCommandLine(const JobSettings& s, BlankMode mode)
{
    Command c("cdrdao");
    c.Add("blank");
    c.Add("--device");
    c.Add(s.writer.address);
    c.Add("--driver");
    c.Add(DriverWithOptions(s.writerRaw, s.writerOptions));
    c.Add("--blank-mode");
    c.Add(mode == BlankMode::Full ? "full" : "minimal");
    if (s.speed != "MAX") {
        c.Add("--speed");
        c.Add(SpeedDigits(s.speed));
    }
    return c;
}

std::string CheckUnlockJob(const JobSettings& s, const ToolPresence& tools)
{
    return VerifySettings(kVerifyWriter, s, tools);
}

Command UnlockJobCommandLine(const JobSettings& s)
{
    Command c("cdrdao");
    c.Add("unlock");
    c.Add("--device");
    c.Add(s.writer.address);
    return c;
}

std::string CheckEjectJob(const JobSettings& s, const ToolPresence& tools)
{
    if (!tools.eject)
        return "eject not found!";
    if (s.writer.empty())
        return "Writer is not specified under Settings!";
    if (std::string m = RefuseAbsentWriter(s.writer, tools); !m.empty())
        return m;
    // eject takes a device file; a bus address means nothing to it.
    if (s.writer.deviceFile.empty())
        return "Eject needs the writer's device file (such as /dev/sr0); this cdrdao names it by a bus address.";
    return {};
}

Command EjectJobCommandLine(const JobSettings& s)
{
    Command c("eject");
    c.Add(s.writer.deviceFile);
    return c;
}

Command CloseTrayJobCommandLine(const JobSettings& s)
{
    Command c("eject");
    c.Add("-t");
    c.Add(s.writer.deviceFile);
    return c;
}

// --- TOC conversions ----------------------------------------------------

std::string CheckToc2CueJob(const JobSettings& s, const ToolPresence& tools)
{
    if (!tools.toc2cue)
        return "toc2cue not found!";
    if (s.tocToolsFile.empty())
        return kNoToc;
    if (s.cueFile.empty())
        return "Please select a CUE destination first";
    return CheckRegularFile("TOC to use", s.tocToolsFile);
}

Command Toc2CueJobCommandLine(const JobSettings& s)
{
    Command c("toc2cue");
    c.AddName(s.tocToolsFile);
    c.AddName(s.cueFile);
    return c;
}

std::string CheckToc2Mp3Job(const JobSettings& s, const ToolPresence& tools)
{
    if (!tools.toc2mp3)
        return "toc2mp3 not found!";
    if (s.tocToolsFile.empty())
        return kNoToc;
    if (std::string m = CheckRegularFile("TOC to use", s.tocToolsFile); !m.empty())
        return m;
    return RefuseNumbers({{FieldOf(&S::bitrate), &s.bitrate}});
}

Command Toc2Mp3JobCommandLine(const JobSettings& s)
{
    Command c("toc2mp3");
    if (!s.mp3Folder.empty()) {
        c.Add("-d");
        c.AddName(s.mp3Folder);
    }
    if (s.appendCdTitle)
        c.Add("-c");
    c.Add("-b");
    c.Add(s.bitrate);
    c.AddName(s.tocToolsFile);
    return c;
}

// --- Comparing a disc with an image ----------------------------------------

const char* const kChooseCompareImage = "Please choose the image (a TOC or CUE file) to compare the disc with.";

std::string CheckVerifyJob(const std::string& source, const std::string& image, const ToolPresence& tools)
{
    if (!tools.verifier)
        return "quillmoor-verify not found!";
    // The drive before the image: no file is picked for a compare that
    // cannot run.
    if (source.empty())
        return "Reader is not specified under Settings!";
    if (image.empty())
        return kChooseCompareImage;
    if (std::string m = CheckRegularFile("Image to compare with", image); !m.empty())
        return m;
    return {};
}

Command VerifyJobCommandLine(const std::string& source, const std::string& image, int waitForDisc)
{
    Command c("quillmoor-verify");
    if (waitForDisc > 0) {
        c.Add("--wait-for-disc");
        c.Add(std::to_string(waitForDisc));
    }
    c.AddName(source);
    c.AddName(image);
    return c;
}

} // namespace qm
