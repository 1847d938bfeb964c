#include "commands/JobPlan.h"

#include "commands/DriverOptions.h"
#include "formats/TocCdText.h"

#include <algorithm>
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
    {JobKind::CloseTray, "Closing the writer's tray", OutputFold::Plain, false, true, false},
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
    case JobKind::Eject:
    case JobKind::CloseTray: return CheckEjectJob(s, tools);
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
    case JobKind::CloseTray: return CloseTrayJobCommandLine(s);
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

// Why a write cannot be read back; "" when it can.
std::string CannotVerify(JobKind kind, const JobSettings& s, const ToolPresence& tools)
{
    if (!tools.verifier)
        return "quillmoor-verify not found!";
    // libcdio opens a device file, not a bus address.
    if (s.writer.deviceFile.empty())
        return "the verify needs the writer's device file (such as /dev/sr1); this cdrdao names it by a bus address.";
    if (kind != JobKind::CopyCd)
        return {};
    // The copy is compared with its source, which must still be in a drive
    // of its own (cdrdao's kept image is a BIN without its TOC).
    if (s.reader == s.writer || (!s.reader.deviceFile.empty() && s.reader.deviceFile == s.writer.deviceFile))
        return "a copy made in one drive leaves no source disc to compare it with; copy from a second drive to verify.";
    if (s.reader.deviceFile.empty())
        return "the verify needs the reader's device file (such as /dev/sr0); this cdrdao names it by a bus address.";
    return {};
}

FollowUps FollowUpsOf(JobKind kind, const JobSettings& s, const ToolPresence& tools, const PlanExtras& extras)
{
    FollowUps f;
    if (kind != JobKind::WriteImage && kind != JobKind::WriteAudioCd && kind != JobKind::CopyCd)
        return f;
    const bool copy = kind == JobKind::CopyCd;
    f.verify = extras.verify.value_or(copy ? s.verifyCopy : s.verifyWrite);
    if (f.verify)
        f.cannotVerify = CannotVerify(kind, s, tools);
    f.imageFile = copy ? std::string() : s.writeTocFile;
    f.verifyImage = copy ? s.reader.deviceFile : s.writeTocFile;
    f.ejects = s.eject;
    f.simulated = s.simulate;
    // eject takes a device file: with a bus address it would open the
    // system's default drive instead.
    f.trayTool = tools.eject && !s.writer.deviceFile.empty();
    f.copies = std::max(1, extras.copies);
    return f;
}

} // namespace

PlannedJob Plan(JobKind kind, const JobSettings& settings, const ToolPresence& tools, const PlanExtras& extras)
{
    PlannedJob planned;
    const JobSettings chosen = WithChoices(settings, extras);
    planned.refusal = CheckOf(kind, chosen, tools, extras);
    if (!planned.Refused()) {
        planned.launch = LaunchOf(kind, settings, extras);
        planned.launch.after = FollowUpsOf(kind, chosen, tools, extras);
    }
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

namespace {

JobSettings WriterOnly(const JobLaunch& write)
{
    JobSettings s;
    s.writer = write.writer;
    return s;
}

// A job after the write, planned as any job of its kind on the write's
// writer, below what the pane holds.
JobLaunch AfterTheWrite(JobKind kind, const JobLaunch& write, const PlanExtras& extras = {})
{
    JobLaunch l = LaunchOf(kind, WriterOnly(write), extras);
    l.writer = write.writer;
    l.clearPane = false;
    return l;
}

} // namespace

JobLaunch VerifyAfter(const JobLaunch& write)
{
    PlanExtras disc;
    disc.verifySource = write.writer.deviceFile;
    disc.verifyImage = write.after.verifyImage;
    JobLaunch l = AfterTheWrite(JobKind::Verify, write, disc);
    // A drive that has just closed its tray takes a moment to read the disc.
    l.command = VerifyJobCommandLine(disc.verifySource, disc.verifyImage, kVerifyWaitForDiscSeconds);
    l.name = "Verifying the written disc";
    l.banner = BannerOf(l.name);
    return l;
}

JobLaunch CloseTrayAfter(const JobLaunch& write) { return AfterTheWrite(JobKind::CloseTray, write); }

JobLaunch EjectAfter(const JobLaunch& write) { return AfterTheWrite(JobKind::Eject, write); }

JobLaunch WriteAgain(const JobLaunch& write)
{
    JobLaunch l = write;
    l.observer.reset();
    l.clearPane = false;
    l.bannerShown = false;
    return l;
}

PlannedJob UnlockAfter(const JobLaunch& failedWrite)
{
    PlannedJob planned;
    if (failedWrite.writer.empty()) {
        planned.refusal = "Writer is not specified under Settings!";
        return planned;
    }
    planned.launch = AfterTheWrite(JobKind::Unlock, failedWrite);
    return planned;
}

} // namespace qm
