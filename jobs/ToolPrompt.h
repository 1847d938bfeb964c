#pragma once
// The lines with which a tool waits for the user: cdrdao's "hit enter" (or
// "hit return") questions and its numbered choice among CDDB matches.
#include <cstddef>
#include <optional>
#include <string>

namespace qm {

struct ToolPrompt {
    std::string question; // the tool's line, trimmed
    int lastChoice = -1;  // numbered answers 0..lastChoice; -1: Enter alone
};

std::optional<ToolPrompt> PromptIn(const std::string& line);

// The keys that answer: "2\n" for choice 2 of a numbered question, "\n"
// for Enter (choice is ignored then, and clamped to 0..lastChoice else).
std::string AnswerKeys(const ToolPrompt& prompt, int choice);

// Follows one job's output for its questions. A question may come in
// pieces ("Select match, 0 for " then "none [0-3]?"), and cdrdao asks
// without a line end, so the watch joins what arrives until a line ends.
// Each question is told once; once answered, nothing is told until the
// tool asks again (the same question asked again counts).
class PromptWatch {
public:
    // Each delivery of the tool's output, as it came
    // (JobObserver::Output). The question it completed, if any.
    std::optional<ToolPrompt> Output(const char* bytes, size_t size);

    // A question is told and not yet answered: the strip stays up.
    bool Asking() const { return asking_.has_value(); }
    const std::optional<ToolPrompt>& Question() const { return asking_; }

    // The user's answer: the keys to send to the tool, once; nothing when
    // no question is open (a second click, or a question the tool has gone
    // past). The strip goes either way.
    std::optional<std::string> Answer(int choice);

    // The tool has gone on without an answer, or the job has ended: the
    // question is no longer open.
    void Dismiss() { asking_.reset(); }

private:
    std::string pending_;    // output since the last line end
    bool pendingTold_ = false; // pending_ is a question told already
    std::optional<ToolPrompt> asking_;
};

// The line the pane adds after "Task completed" when the tool did not end
// well (for a job that tells its own end, JobLaunch::tellsEnd): "Stopped."
// when the user stopped it, "Failed: cdrdao ended with exit status 3." when
// it failed; "" when it ended with 0. The window's followed jobs say
// ResultLine's (JobResult.h) instead, quoting the tool's own error, once the
// jobs after them have run.
std::string EndNote(const std::string& tool, int exitStatus, bool stopped);

} // namespace qm
