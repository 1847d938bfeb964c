#pragma once
// What follows a write once cdrdao has ended well, as its plan says
// (FollowUps, commands/JobPlan.h): the disc read back in the writer and
// compared with what was meant, then each further copy on a blank disc the
// user puts in. It only decides the steps; the window runs them (launches
// the jobs, asks the questions) and tells it how each one ended.
//
//   AfterWrite after(writeLaunch);
//   Step s = after.JobEnded(0, false);      // the write went well
//   // s: Launch "eject -t /dev/sr1", then Launch the verify, ...
//
// Before the verify the drive must read the disc again: the tray is closed
// (where cdrdao ejected the disc, or the drive did on its own); where the
// drive cannot close it, the user is asked to put the disc back.
#include "commands/JobPlan.h"

#include <string>
#include <vector>

namespace qm {

class AfterWrite {
public:
    enum class StepKind {
        Launch, // run the job, then tell JobEnded
        Ask,    // ask the user, Continue or Stop, then tell Answered
        Done,   // nothing follows
    };
    struct Step {
        StepKind kind = StepKind::Done;
        JobLaunch launch;               // Launch
        std::string question;           // Ask
        std::vector<std::string> notes; // for the pane, before the step
    };
    // How it went, once done.
    struct Outcome {
        int exitStatus = 0;        // the last write's
        bool stopped = false;      // the user stopped a job or answered Stop
        int copiesWritten = 0;     // discs cdrdao wrote (a simulation writes none)
        bool verifyChosen = false; // a verify was asked for
        bool verified = false;     // every copy written was verified
        int verifyFailed = 0;      // copies whose verify found a difference
        std::string verifyResult;  // the last verify's result, "" when none ended
    };
    // The outcome in a few words, for the page that asked for the write:
    // "Written and verified.", "Written; verify failed: track 2.",
    // "Written; not verified.", "2 copies written; then stopped.",
    // "Writing failed (cdrdao exit status 1)."
    static std::string Summary(const Outcome& outcome);

    explicit AfterWrite(JobLaunch write);

    // The job of the last Launch step ended, the first time the write
    // itself; result is the corner's for it ("Verified", "Verify failed:
    // track 2"), which the verify's end needs.
    Step JobEnded(int exitStatus, bool stopped, const std::string& result = {});
    // The user's answer to the last Ask step: Continue, or Stop.
    Step Answered(bool goOn);
    // Stopped between two jobs (Escape before the next one started).
    Step Stopped();

    bool Asking() const { return phase_ == Phase::AskDisc || phase_ == Phase::AskBlank; }
    bool Done() const { return phase_ == Phase::Done; }
    int Copy() const { return copy_; } // 1-based: the disc being written
    const Outcome& Result() const { return outcome_; }
    const JobLaunch& Write() const { return write_; }

private:
    enum class Phase { Writing, ClosingTray, Verifying, AskDisc, Ejecting, AskBlank, Done };

    Step Launch(Phase phase, JobLaunch launch, std::vector<std::string> notes = {});
    Step Ask(Phase phase, std::string question, std::vector<std::string> notes = {});
    Step Finish(std::vector<std::string> notes = {});
    Step Written();
    Step NextCopy(std::vector<std::string> notes = {});

    JobLaunch write_;
    FollowUps f_; // the write's
    Phase phase_ = Phase::Writing;
    int copy_ = 1;
    bool discInTray_ = false; // the written disc is in the closed drive
    int verifiedCopies_ = 0;  // copies whose verify said "Verified"
    Outcome outcome_;
};

} // namespace qm
