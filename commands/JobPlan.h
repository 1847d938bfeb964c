#pragma once
// A job as the window asks for it, decided once from the settings: what it
// is, the drives it uses, its name and words, whether it writes a disc and
// how its output is read. The window and the progress corner take these
// facts from the plan and never read them back out of the words.
#include "commands/Command.h"
#include "commands/Commands.h"
#include "commands/DriveLine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class JobObserver; // jobs/Job.h: follows a running job

// How a job's output is folded into the pane (see jobs/OutputFolding.h).
enum class OutputFold { Read, Write, Copy, Plain };

// The jobs by what they do.
enum class JobKind {
    WriteImage,   // a TOC or CUE image from the Write tab
    WriteAudioCd, // a compilation from the Audio CD page
    ReadCd,
    CopyCd,
    BlankCdRw,     // minimal blanking
    BlankCdRwFull, // the whole disc
    ScanBus,
    MediumInfo,
    CheckToc,
    CddbInfo,
    Unlock,
    Eject,
    TocToCue,
    TocToMp3,
    DriveScan, // the scan that fills the drive lists, apart from the pane
    Other,     // a tool run as given (tests)
    Verify,    // a disc (or an image read as one) compared with an image
    CloseTray, // the writer's tray closed, so that the drive reads the disc again
};

// What reads the job's lines beside the pane.
struct LineParsers {
    bool progress = true;      // the corner's figures
    bool prompts = true;       // the tool's questions
    bool discCapacity = false; // the room left on the disc (Medium Info)
    bool summary = false;      // the last line is the result (a compare's report)
};

// What follows a write, a copy or an audio CD once cdrdao has ended well:
// the disc read back and compared with what was meant, and further copies
// (jobs/AfterWrite.h runs them). Decided when the write is planned.
struct FollowUps {
    bool verify = false;      // chosen, for this write
    std::string cannotVerify; // chosen but impossible: why ("" when it can run)
    // What the disc is compared with: the TOC or CUE written, or for a
    // copy the source disc's device file.
    std::string verifyImage;
    bool ejects = false;    // cdrdao ejects the disc once written
    bool simulated = false; // nothing is written, so nothing follows
    bool trayTool = false;  // eject is there to close and open the writer's tray (by its device file)
    int copies = 1;         // the same image on this many discs, one after the other
    std::string imageFile;  // the TOC or CUE written ("" for a copy)
};

struct JobLaunch {
    JobKind kind = JobKind::Other;
    std::string name;   // shown beside the tabs: "Writing a cd from an image"
    std::string banner; // the pane's first line
    Command command;    // the tool and its words, passed as they are
    OutputFold fold = OutputFold::Plain;
    LineParsers parsers;
    Drive reader, writer; // the drives the job uses; empty where none
    bool writesDisc = false; // stopping it may spoil the disc: the window asks first
    bool toPane = true;      // false: the output goes to the observer only
    bool openLog = true;
    bool clearPane = true;
    bool bannerShown = false; // the banner and its line are in the pane already
    FollowUps after;          // a write's: what follows it
    // The pane says after "Task completed" how a tool that did not end well
    // ended; false: whoever follows the job says it, once what follows the
    // job has run too.
    bool tellsEnd = true;
    std::shared_ptr<JobObserver> observer;
};

// The banner of the scans that fill the drive lists.
extern const char* const kDriveScanBanner;

// "Quillmoor: <name>..."
std::string BannerOf(const std::string& name);

// The jobs by what they do: their name in the corner, the notification and
// the pane's banner; "" for Other.
std::string JobDisplayName(JobKind kind); // "Writing an audio CD"
std::string JobBanner(JobKind kind);      // "Quillmoor: Writing an audio CD..."

// What a page may add to its job beyond the settings.
struct PlanExtras {
    // A compare: the TOC or CUE file chosen, and what is read as the disc
    // ("": the reader's device file).
    std::string verifyImage;
    std::string verifySource;
    // Choices made for this write only (the Write CD dialog's), in place
    // of the Settings tab's.
    std::optional<std::string> speed;
    std::optional<bool> simulate, eject, verify;
    int copies = 1;
};

struct PlannedJob {
    std::string refusal; // the first check that failed; "" when the job may start
    JobLaunch launch;    // only when not refused
    bool Refused() const { return !refusal.empty(); }
};

// The checks, then the launch of a job of this kind.
PlannedJob Plan(JobKind kind, const JobSettings& settings, const ToolPresence& tools, const PlanExtras& extras = {});

// The launch of a job of this kind without its checks (the drive scans,
// which check on their own).
JobLaunch LaunchOf(JobKind kind, const JobSettings& settings, const PlanExtras& extras = {});

// After a job that writes a disc failed or was stopped: cdrdao may leave
// the tray locked, so the writer it used is unlocked. Not planned (no
// launch) for a job without a writer.
PlannedJob UnlockAfter(const JobLaunch& failedWrite);

// What follows a write that ended well (its launch's `after`), each job
// keeping the pane: the verify of the disc in the writer, the writer's
// tray closed before it, and the disc ejected for the next copy. Only for
// a write whose writer has a device file (FollowUps::cannotVerify says so).
JobLaunch VerifyAfter(const JobLaunch& write);
JobLaunch CloseTrayAfter(const JobLaunch& write);
JobLaunch EjectAfter(const JobLaunch& write);
// The same write again, for the next copy: keeping the pane.
JobLaunch WriteAgain(const JobLaunch& write);

// How long the verify after a write waits for a drive that is still
// loading the disc it has just taken in.
constexpr int kVerifyWaitForDiscSeconds = 60;

} // namespace qm
