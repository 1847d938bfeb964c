#pragma once
// The lines with which a tool waits for the user: cdrdao's "hit enter" (or
// "hit return") questions and its numbered choice among CDDB matches.
#include <optional>
#include <string>

namespace qm {

struct ToolPrompt {
    std::string question; // the tool's line, trimmed
    int lastChoice = -1;  // numbered answers 0..lastChoice; -1: Enter alone
};

std::optional<ToolPrompt> PromptIn(const std::string& line);

// The line the pane adds after "Task completed" when the tool did not end
// well: "Stopped." when the user stopped it, "Failed: cdrdao ended with exit
// status 3." when it failed; "" when it ended with 0.
std::string EndNote(const std::string& tool, int exitStatus, bool stopped);

} // namespace qm
