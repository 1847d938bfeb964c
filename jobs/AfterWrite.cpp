#include "jobs/AfterWrite.h"

#include <cctype>
#include <utility>

namespace qm {
namespace {

// The verifier's exit status when it could not read the source or the image.
constexpr int kCannotRead = 2;

std::string CopyOf(int copy, int copies) { return "copy " + std::to_string(copy) + " of " + std::to_string(copies); }

} // namespace

AfterWrite::AfterWrite(JobLaunch write) : write_(std::move(write)), f_(write_.after)
{
    write_.observer.reset();
    outcome_.verifyChosen = f_.verify;
}

AfterWrite::Step AfterWrite::Launch(Phase phase, JobLaunch launch, std::vector<std::string> notes)
{
    phase_ = phase;
    Step s;
    s.kind = StepKind::Launch;
    s.launch = std::move(launch);
    s.notes = std::move(notes);
    return s;
}

AfterWrite::Step AfterWrite::Ask(Phase phase, std::string question, std::vector<std::string> notes)
{
    phase_ = phase;
    Step s;
    s.kind = StepKind::Ask;
    s.question = std::move(question);
    s.notes = std::move(notes);
    return s;
}

AfterWrite::Step AfterWrite::Finish(std::vector<std::string> notes)
{
    phase_ = Phase::Done;
    outcome_.verified = f_.verify && outcome_.copiesWritten > 0 && verifiedCopies_ == outcome_.copiesWritten;
    Step s;
    s.notes = std::move(notes);
    return s;
}

AfterWrite::Step AfterWrite::JobEnded(int exitStatus, bool stopped, const std::string& result)
{
    const Phase ended = phase_;
    if (stopped) {
        outcome_.stopped = true;
        if (ended == Phase::Writing)
            outcome_.exitStatus = exitStatus;
        return Finish();
    }
    switch (ended) {
    case Phase::Writing:
        outcome_.exitStatus = exitStatus;
        if (exitStatus != 0)
            return Finish();
        if (f_.simulated) {
            std::vector<std::string> notes;
            if (f_.verify)
                notes.push_back("Not verified: a simulation writes nothing.");
            if (f_.copies > 1)
                notes.push_back("A simulation runs once, not for each copy.");
            return Finish(std::move(notes));
        }
        ++outcome_.copiesWritten;
        return Written();
    case Phase::ClosingTray:
        if (exitStatus == 0) {
            discInTray_ = true;
            return Launch(Phase::Verifying, VerifyAfter(write_));
        }
        // A drive that cannot close its tray (a slot or a laptop's) still
        // holds the disc unless it was ejected.
        if (f_.ejects)
            return Ask(Phase::AskDisc, "Put the written disc back into the writer and press Continue to verify it.");
        return Launch(Phase::Verifying, VerifyAfter(write_));
    case Phase::Verifying:
        // The written disc could not be read: not there, or not yet.
        if (exitStatus == kCannotRead && result == "Verify failed: cannot read " + write_.writer.deviceFile)
            return Ask(Phase::AskDisc, "The written disc could not be read. Put it back into the writer and press "
                                       "Continue to verify it again.");
        verifiedCopies_ += exitStatus == 0;
        outcome_.verifyFailed += exitStatus != 0;
        outcome_.verifyResult = result;
        return NextCopy();
    case Phase::Ejecting:
        discInTray_ = false;
        return Ask(Phase::AskBlank, "Insert a blank disc for " + CopyOf(copy_ + 1, f_.copies) + " and press Continue.");
    case Phase::AskDisc:
    case Phase::AskBlank:
    case Phase::Done: break;
    }
    return Finish();
}

AfterWrite::Step AfterWrite::Written()
{
    discInTray_ = !f_.ejects;
    if (!f_.verify)
        return NextCopy();
    if (!f_.cannotVerify.empty())
        return NextCopy({"Not verified: " + f_.cannotVerify});
    if (f_.trayTool)
        return Launch(Phase::ClosingTray, CloseTrayAfter(write_));
    if (f_.ejects)
        return Ask(Phase::AskDisc, "Put the written disc back into the writer and press Continue to verify it.");
    return Launch(Phase::Verifying, VerifyAfter(write_));
}

AfterWrite::Step AfterWrite::NextCopy(std::vector<std::string> notes)
{
    if (copy_ >= f_.copies)
        return Finish(std::move(notes));
    // The written disc comes out for the blank one.
    if (discInTray_ && f_.trayTool)
        return Launch(Phase::Ejecting, EjectAfter(write_), std::move(notes));
    std::string question = "Insert a blank disc for " + CopyOf(copy_ + 1, f_.copies) + " and press Continue.";
    return Ask(Phase::AskBlank, std::move(question), std::move(notes));
}

AfterWrite::Step AfterWrite::Stopped()
{
    if (phase_ == Phase::Done)
        return Finish();
    outcome_.stopped = true;
    return Finish({"Stopped."});
}

AfterWrite::Step AfterWrite::Answered(bool goOn)
{
    const Phase asked = phase_;
    if (asked != Phase::AskDisc && asked != Phase::AskBlank)
        return {StepKind::Done, {}, {}, {}};
    if (!goOn) {
        outcome_.stopped = true;
        return Finish({asked == Phase::AskBlank ? "Stopped before " + CopyOf(copy_ + 1, f_.copies) + "."
                                                : "Not verified: stopped."});
    }
    if (asked == Phase::AskDisc)
        return Launch(Phase::Verifying, VerifyAfter(write_));
    ++copy_;
    return Launch(Phase::Writing, WriteAgain(write_));
}

} // namespace qm

namespace qm {

std::string AfterWrite::Summary(const Outcome& o)
{
    const std::string status = "cdrdao exit status " + std::to_string(o.exitStatus);
    if (o.copiesWritten == 0) {
        if (o.stopped)
            return "Writing stopped.";
        if (o.exitStatus != 0)
            return "Writing failed (" + status + ").";
        return "Simulated; nothing was written.";
    }
    std::string text = o.copiesWritten == 1 ? "Written" : std::to_string(o.copiesWritten) + " copies written";
    if (o.verified) {
        text += " and verified";
    } else if (o.verifyFailed > 0) {
        if (o.copiesWritten == 1 && !o.verifyResult.empty()) {
            std::string result = o.verifyResult;
            result[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[0])));
            text += "; " + result;
        } else {
            text += "; " + std::to_string(o.verifyFailed) + " failed the verify";
        }
    } else if (o.verifyChosen) {
        text += "; not verified";
    }
    if (o.stopped)
        text += "; then stopped";
    else if (o.exitStatus != 0)
        text += "; the next copy failed (" + status + ")";
    return text + ".";
}

} // namespace qm
