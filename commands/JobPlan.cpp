#include "commands/JobPlan.h"

#include "commands/DriverOptions.h"

#include <cstdlib>

namespace qm {
namespace {

// An option value ("0x00000010") with more flags set.
std::string WithExtraFlags(const std::string& optionValue, uint32_t extra)
{
    const uint32_t word = static_cast<uint32_t>(std::strtoul(optionValue.c_str(), nullptr, 16)) | extra;
    return DriverOptionValue({word}, {true});
}

struct KindFacts {
    const char* name;
    OutputFold fold;
    bool reader, writer, writesDisc;
};

KindFacts FactsOf(JobKind kind)
{
    switch (kind) {
    case JobKind::ReadCd: return {"Reading a cd into an image", OutputFold::Read, true, false, false};
    case JobKind::WriteImage:
    case JobKind::WriteAudioCd: return {"Writing a cd from an image", OutputFold::Write, false, true, true};
    case JobKind::CopyCd: return {"Copying a cd", OutputFold::Copy, true, true, true};
    case JobKind::ScanBus: return {"Scanning bus", OutputFold::Plain, false, false, false};
    case JobKind::MediumInfo: return {"Getting Medium Info", OutputFold::Plain, false, true, false};
    case JobKind::CddbInfo: return {"Getting CDDB Info", OutputFold::Plain, false, false, false};
    case JobKind::CheckToc: return {"Checking TOC structure", OutputFold::Plain, false, false, false};
    case JobKind::BlankCdRw:
    case JobKind::BlankCdRwFull: return {"Blanking a CD-RW", OutputFold::Write, false, true, true};
    case JobKind::Unlock: return {"Unlocking the writer", OutputFold::Plain, false, true, false};
    case JobKind::Eject: return {"Ejecting the disc", OutputFold::Plain, false, true, false};
    case JobKind::TocToCue: return {"Converting TOC to CUE", OutputFold::Plain, false, false, false};
    case JobKind::TocToMp3: return {"Converting TOC to MP3", OutputFold::Plain, false, false, false};
    case JobKind::DriveScan: return {"Scanning for devices", OutputFold::Plain, false, false, false};
    case JobKind::Other: break;
    }
    return {"", OutputFold::Plain, false, false, false};
}

std::string CheckOf(JobKind kind, const JobSettings& s, const ToolPresence& tools)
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
    }
    return {};
}

Command CommandOf(JobKind kind, const JobSettings& s)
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
    }
    return {};
}

} // namespace

const char* const kDriveScanBanner = "Quillmoor scanning for devices...";

std::string BannerOf(const std::string& name) { return "Quillmoor: " + name + "..."; }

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
    planned.refusal = CheckOf(kind, WithChoices(settings, extras), tools);
    if (!planned.Refused())
        planned.launch = LaunchOf(kind, settings, extras);
    return planned;
}

JobLaunch LaunchOf(JobKind kind, const JobSettings& settings, const PlanExtras& extras)
{
    JobSettings s = WithChoices(settings, extras);
    if (extras.writerFlags)
        s.writerOptions = WithExtraFlags(s.writerOptions, extras.writerFlags);
    const KindFacts facts = FactsOf(kind);
    JobLaunch l;
    l.kind = kind;
    l.name = facts.name;
    l.banner = BannerOf(facts.name);
    l.command = CommandOf(kind, s);
    l.fold = facts.fold;
    l.writesDisc = facts.writesDisc;
    l.parsers.discCapacity = kind == JobKind::MediumInfo;
    if (kind == JobKind::DriveScan) {
        // It fills the drive lists: its output goes to them, below what the
        // pane holds, without a log.
        l.banner = kDriveScanBanner;
        l.toPane = false;
        l.openLog = false;
        l.clearPane = false;
        l.parsers = {false, false, false};
    }
    if (facts.reader)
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
    l.name = FactsOf(JobKind::Unlock).name;
    l.banner = BannerOf(l.name);
    l.command = UnlockJobCommandLine(s);
    l.writer = failedWrite.writer;
    l.clearPane = false;
    return planned;
}

} // namespace qm
