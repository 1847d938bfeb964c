#include "commands/JobPlan.h"

#include "commands/DriverOptions.h"
#include "formats/TocCdText.h"

#include <cstdlib>

namespace qm {
namespace {

// An option value ("0x00000010") with more flags set.
std::string WithExtraFlags(const std::string& optionValue, uint32_t extra)
{
    const uint32_t word = static_cast<uint32_t>(std::strtoul(optionValue.c_str(), nullptr, 16)) | extra;
    return DriverOptionValue({word}, {true});
}

// One row per kind: its name (in the corner, the notification and the
// pane's banner), how its output is folded, the drives it uses, and whether
// it writes a disc.
struct KindFacts {
    JobKind kind;
    const char* name;
    OutputFold fold;
    bool reader, writer, writesDisc;
};
const KindFacts kKinds[] = {
    {JobKind::WriteImage, "Writing a cd from an image", OutputFold::Write, false, true, true},
    {JobKind::WriteAudioCd, "Writing an audio CD", OutputFold::Write, false, true, true},
    {JobKind::ReadCd, "Reading a cd into an image", OutputFold::Read, true, false, false},
    {JobKind::CopyCd, "Copying a cd", OutputFold::Copy, true, true, true},
    {JobKind::BlankCdRw, "Blanking a CD-RW", OutputFold::Write, false, true, true},
    {JobKind::BlankCdRwFull, "Blanking a CD-RW", OutputFold::Write, false, true, true},
    {JobKind::ScanBus, "Scanning bus", OutputFold::Plain, false, false, false},
    {JobKind::MediumInfo, "Getting Medium Info", OutputFold::Plain, false, true, false},
    {JobKind::CheckToc, "Checking TOC structure", OutputFold::Plain, false, false, false},
    {JobKind::CddbInfo, "Getting CDDB Info", OutputFold::Plain, false, false, false},
    {JobKind::Unlock, "Unlocking the writer", OutputFold::Plain, false, true, false},
    {JobKind::Eject, "Ejecting the disc", OutputFold::Plain, false, true, false},
    {JobKind::TocToCue, "Converting TOC to CUE", OutputFold::Plain, false, false, false},
    {JobKind::TocToMp3, "Converting TOC to MP3", OutputFold::Plain, false, false, false},
    {JobKind::DriveScan, "Scanning for devices", OutputFold::Plain, false, false, false},
    {JobKind::Verify, "Verifying a disc", OutputFold::Plain, true, false, false},
};

KindFacts FactsOf(JobKind kind)
{
    for (const KindFacts& f : kKinds) {
        if (f.kind == kind)
            return f;
    }
    return {kind, "", OutputFold::Plain, false, false, false};
}

// What a compare reads as the disc: the image given, else the reader's
// device file, which libcdio opens (a bus address it cannot).
std::string VerifySourceOf(const JobSettings& s, const PlanExtras& extras)
{
    return extras.verifySource.empty() ? s.reader.deviceFile : extras.verifySource;
}

std::string CheckOf(JobKind kind, const JobSettings& s, const ToolPresence& tools, const PlanExtras& extras)
{
    switch (kind) {
    case JobKind::ReadCd: return CheckReadJob(s, tools);
    case JobKind::WriteImage:
    case JobKind::WriteAudioCd: return CheckWriteJob(s, tools);
    case JobKind::CopyCd: return CheckCopyJob(s, tools);
    case JobKind::ScanBus:
    case JobKind::DriveScan: return CheckScanBusJob(tools);
    case JobKind::MediumInfo: return CheckMediumInfoJob(s, tools);
    case JobKind::CddbInfo: return CheckReadCddbJob(s);
    case JobKind::CheckToc: return CheckShowTocJob(s);
    case JobKind::BlankCdRw:
    case JobKind::BlankCdRwFull: return CheckBlankJob(s, tools);
    case JobKind::Unlock: return CheckUnlockJob(s, tools);
    case JobKind::Eject: return CheckEjectJob(s, tools);
    case JobKind::TocToCue: return CheckToc2CueJob(s, tools);
    case JobKind::TocToMp3: return CheckToc2Mp3Job(s, tools);
    case JobKind::Other: break;
    case JobKind::Verify:
        if (extras.verifySource.empty() && !s.reader.empty() && s.reader.deviceFile.empty())
            return "Compare needs the reader's device file (such as /dev/sr0); this cdrdao names it by a bus address.";
        return CheckVerifyJob(VerifySourceOf(s, extras), extras.verifyImage, tools);
    }
    return {};
}

Command CommandOf(JobKind kind, const JobSettings& s, const PlanExtras& extras)
{
    switch (kind) {
    case JobKind::ReadCd: return ReadJobCommandLine(s);
    case JobKind::WriteImage:
    case JobKind::WriteAudioCd: return WriteJobCommandLine(s);
    case JobKind::CopyCd: return CopyJobCommandLine(s);
    case JobKind::ScanBus:
    case JobKind::DriveScan: return ScanBusJobCommandLine();
    case JobKind::MediumInfo: return MediumInfoJobCommandLine(s);
    case JobKind::CddbInfo: return ReadCddbJobCommandLine(s);
    case JobKind::CheckToc: return ShowTocJobCommandLine(s);
    case JobKind::BlankCdRw: return BlankJobCommandLine(s, BlankMode::Minimal);
    case JobKind::BlankCdRwFull: return BlankJobCommandLine(s, BlankMode::Full);
    case JobKind::Unlock: return UnlockJobCommandLine(s);
    case JobKind::Eject: return EjectJobCommandLine(s);
    case JobKind::TocToCue: return Toc2CueJobCommandLine(s);
    case JobKind::TocToMp3: return Toc2Mp3JobCommandLine(s);
    case JobKind::Other: break;
    case JobKind::Verify: return VerifyJobCommandLine(VerifySourceOf(s, extras), extras.verifyImage);
    }
    return {};
}

} // namespace

const char* const kDriveScanBanner = "Quillmoor scanning for devices...";

std::string BannerOf(const std::string& name) { return "Quillmoor: " + name + "..."; }

std::string JobDisplayName(JobKind kind) { return FactsOf(kind).name; }

std::string JobBanner(JobKind kind) { return BannerOf(JobDisplayName(kind)); }

namespace {

JobSettings WithChoices(const JobSettings& settings, const PlanExtras& extras)
{
    JobSettings s = settings;
    if (extras.speed)
        s.speed = *extras.speed;
    if (extras.simulate)
        s.simulate = *extras.simulate;
    if (extras.eject)
        s.eject = *extras.eject;
    return s;
}

} // namespace

PlannedJob Plan(JobKind kind, const JobSettings& settings, const ToolPresence& tools, const PlanExtras& extras)
{
    PlannedJob planned;
    planned.refusal = CheckOf(kind, WithChoices(settings, extras), tools, extras);
    if (!planned.Refused())
        planned.launch = LaunchOf(kind, settings, extras);
    return planned;
}

JobLaunch LaunchOf(JobKind kind, const JobSettings& settings, const PlanExtras& extras)
{
    JobSettings s = WithChoices(settings, extras);
    // A TOC with CD-Text carries what its write needs, whichever page
    // started it: the generic-mmc driver writes the text only with its flag
    // (the raw driver writes the lead-in itself), which is added for this
    // write only, never to the options the user ticked.
    const bool writesToc = kind == JobKind::WriteImage || kind == JobKind::WriteAudioCd;
    if (writesToc && !s.writerRaw && TocFileHoldsCdText(s.writeTocFile))
        s.writerOptions = WithExtraFlags(s.writerOptions, WriterCdTextFlag());
    const KindFacts facts = FactsOf(kind);
    JobLaunch l;
    l.kind = kind;
    l.name = facts.name;
    l.banner = BannerOf(facts.name);
    l.command = CommandOf(kind, s, extras);
    l.fold = facts.fold;
    l.writesDisc = facts.writesDisc;
    l.parsers.discCapacity = kind == JobKind::MediumInfo;
    l.parsers.summary = kind == JobKind::Verify;
    // The verifier asks nothing: its lines are never questions.
    if (kind == JobKind::Verify)
        l.parsers.prompts = false;
    if (kind == JobKind::DriveScan) {
        // It fills the drive lists: its output goes to them, below what the
        // pane holds, without a log.
        l.banner = kDriveScanBanner;
        l.toPane = false;
        l.openLog = false;
        l.clearPane = false;
        l.parsers = {false, false, false};
    }
    if (facts.reader && extras.verifySource.empty())
        l.reader = s.reader;
    if (facts.writer)
        l.writer = s.writer;
    return l;
}

PlannedJob UnlockAfter(const JobLaunch& failedWrite)
{
    PlannedJob planned;
    if (failedWrite.writer.empty()) {
        planned.refusal = "Writer is not specified under Settings!";
        return planned;
    }
    JobSettings s;
    s.writer = failedWrite.writer;
    JobLaunch& l = planned.launch;
    l.kind = JobKind::Unlock;
    l.name = JobDisplayName(JobKind::Unlock);
    l.banner = BannerOf(l.name);
    l.command = UnlockJobCommandLine(s);
    l.writer = failedWrite.writer;
    l.clearPane = false;
    return planned;
}

} // namespace qm
