#pragma once
// How a job ended, in the tool's own words: cdrdao's ERROR lines picked
// from its output, the result line that quotes them, a hint for the
// failures people meet most.
#include "commands/JobPlan.h" // JobDisplayName, for those who show a result

#include <string>
#include <vector>

namespace qm {

// Gathers a job's error lines as its output is placed, line by line (pass
// every line the pane gets: JobObserver::LinePlaced). cdrdao marks its own
// with "ERROR: ", "FATAL ERROR: " or "INTERNAL ERROR: "; its warnings
// ("WARNING: ") are kept apart, since some failures are told there first.
class ToolErrors {
public:
    void AddLine(const std::string& line);
    // The texts after the marker, trimmed, in order; the same text once.
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    std::vector<std::string> errors_, warnings_;
};

// The last line of the pane and the corner's text once everything after the
// job (the unlock included) is done: "" for a success, "Stopped." when the
// user stopped it, "Failed: Write data failed (cdrdao exit status 1)."
// quoting the tool's first error, else "Failed: cdrdao ended with exit
// status 1." (exitStatus -1: "Failed: cdrdao ended without telling how.").
std::string ResultLine(const std::string& tool, int exitStatus, bool stopped, const ToolErrors& errors);

// A compare's result, from its report's last line (the summary) and its
// exit status (0 all match, 1 something differs, 2 cannot read): "Verified",
// "Verify failed: tracks 7 and 9", "Verify failed: cannot read …",
// "Stopped". A summary that does not fit the status is not believed.
std::string VerifyResult(int exitStatus, bool stopped, const std::string& lastLine);

// What to try, for the failures users meet most, chosen by cdrdao's own
// texts in errors and warnings: no disc, a disc that is not blank, a write
// that failed on the way (a lower speed, another disc), music longer than
// the disc; "" for anything else.
std::string FailureHint(const ToolErrors& errors);

// How a job ended, as the window tells it once everything after the job has
// run: the pane's last line, the corner's text and the notification's.
struct JobOutcome {
    // The pane's last line (ResultLine's): "" for a success (the pane ends
    // "Task completed"), "Stopped.", "Failed: Write data failed (cdrdao
    // exit status 1)."; the hint comes on the lines before it.
    std::string line;
    // The corner's text and the notification's: "Done", "Stopped",
    // "Failed: Write data failed (cdrdao exit status 1)".
    std::string result;
    std::string hint; // FailureHint's, for a failure
    bool failed = false;  // ended badly without being stopped
    bool stopped = false; // the user stopped it
};

JobOutcome OutcomeOf(const std::string& tool, int exitStatus, bool stopped, const ToolErrors& errors);
// A compare's, from its report's summary (see VerifyResult).
JobOutcome VerifyOutcome(int exitStatus, bool stopped, const std::string& summaryLine);

} // namespace qm
