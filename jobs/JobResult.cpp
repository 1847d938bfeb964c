#include "jobs/JobResult.h"

#include "platform/Text.h"

#include <algorithm>
#include <cctype>

namespace qm {
namespace {

bool Mentions(const std::vector<std::string>& lines, const char* const needles[], size_t count)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return std::any_of(needles, needles + count,
                           [&](const char* n) { return line.find(n) != std::string::npos; });
    });
}

// cdrdao's own texts (its messages as the program holds them), by the
// failure they tell of. The first group that matches gives the hint: a
// missing disc also makes the write fail, and is the cause.
struct HintRule {
    std::vector<const char*> texts;
    const char* hint;
};
const HintRule kHints[] = {
    {{"Unit not ready", "Medium not present", "Cannot determine disk status", "Cannot get disk information",
      "Cannot read CD-R capacity"},
     "Is there a disc in the writer? Insert a blank CD-R or CD-RW, close the tray and try again."},
    {{"not empty and not appendable", "Inserted medium is not appendable", "Disk seems to be written"},
     "The disc in the writer is not blank: insert a blank CD-R, or blank the CD-RW first."},
    {{"exceeds capacity", "Please use option '--overburn'", "Disk full", "Write past end of medium"},
     "The music is longer than the disc holds: remove tracks, use a longer disc, or choose Overburn."},
    {{"Write data failed", "Writing failed", "buffer under run", "Writing of data failed", "power calibration failed",
      "Power calibration failed", "Write error"},
     "Try a lower writing speed, or another disc: some discs do not take the drive's highest speed."},
};

} // namespace

void ToolErrors::AddLine(const std::string& line)
{
    const std::string text = TrimmedText(line);
    static const char* const kErrorMarks[] = {"FATAL ERROR: ", "INTERNAL ERROR: ", "ERROR: "};
    for (const char* mark : kErrorMarks) {
        const std::string m = mark;
        if (text.compare(0, m.size(), m) == 0) {
            const std::string what = TrimmedText(text.substr(m.size()));
            if (!what.empty() && std::find(errors_.begin(), errors_.end(), what) == errors_.end())
                errors_.push_back(what);
            return;
        }
    }
    const std::string warning = "WARNING: ";
    if (text.compare(0, warning.size(), warning) == 0) {
        const std::string what = TrimmedText(text.substr(warning.size()));
        if (!what.empty() && std::find(warnings_.begin(), warnings_.end(), what) == warnings_.end())
            warnings_.push_back(what);
    }
}

std::string ResultLine(const std::string& tool, int exitStatus, bool stopped, const ToolErrors& errors)
{
    if (stopped)
        return "Stopped.";
    if (exitStatus == 0)
        return {};
    if (errors.Errors().empty()) {
        if (exitStatus < 0)
            return "Failed: " + tool + " ended without telling how.";
        return "Failed: " + tool + " ended with exit status " + std::to_string(exitStatus) + ".";
    }
    std::string reason = errors.Errors().front();
    while (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    const std::string status = exitStatus < 0 ? tool : tool + " exit status " + std::to_string(exitStatus);
    return "Failed: " + reason + " (" + status + ").";
}

std::string VerifyResult(int exitStatus, bool stopped, const std::string& lastLine)
{
    if (stopped)
        return "Stopped";
    const std::string summary = TrimmedText(lastLine);
    const auto says = [&summary](const std::string& start) { return summary.compare(0, start.size(), start) == 0; };
    switch (exitStatus) {
    case 0: return "Verified";
    case 1: return says("Verify failed: ") && !says("Verify failed: cannot read") ? summary : "Verify failed";
    case 2: return says("Verify failed: cannot read") ? summary : "Verify failed: cannot read";
    default: return exitStatus < 0 ? "Verify failed" : "Verify failed (exit status " + std::to_string(exitStatus) + ")";
    }
}

std::string FailureHint(const ToolErrors& errors)
{
    // The errors first: a drive slow to spin up warns "Unit not ready"
    // before a write that fails for another reason.
    for (const std::vector<std::string>* lines : {&errors.Errors(), &errors.Warnings()})
        for (const HintRule& rule : kHints)
            if (Mentions(*lines, rule.texts.data(), rule.texts.size()))
                return rule.hint;
    return {};
}

namespace {

std::string WithoutPeriod(std::string text)
{
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

JobOutcome OutcomeOf(const std::string& tool, int exitStatus, bool stopped, const ToolErrors& errors)
{
    JobOutcome outcome;
    outcome.line = ResultLine(tool, exitStatus, stopped, errors);
    outcome.failed = !stopped && exitStatus != 0;
    outcome.stopped = stopped;
    outcome.result = outcome.line.empty() ? "Done" : WithoutPeriod(outcome.line);
    if (outcome.failed)
        outcome.hint = FailureHint(errors);
    return outcome;
}

JobOutcome VerifyOutcome(int exitStatus, bool stopped, const std::string& summaryLine)
{
    JobOutcome outcome;
    outcome.result = VerifyResult(exitStatus, stopped, summaryLine);
    outcome.failed = !stopped && exitStatus != 0;
    outcome.stopped = stopped;
    if (stopped || outcome.failed)
        outcome.line = outcome.result + ".";
    return outcome;
}

} // namespace qm
