#pragma once
// How a job's output becomes lines of the console pane. Three handlers fold:
// a short line (at most 8 bytes) or a progress line carrying " (Buffer " can
// take the place of the pane's last line, and a pane of 82 lines or more is
// emptied before the next line. The plain handler adds every line.
#include "commands/JobPlan.h" // OutputFold
#include "jobs/ConsoleLines.h"
#include "platform/Text.h" // IsBlankLine

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

// The lines of one delivery: cut at the first zero byte, then at CR LF, a
// lone CR or a lone LF. A line end at the very end adds no empty line.
std::vector<std::string> SplitDelivery(const char* buffer, uint32_t size);

void PlaceLine(ConsoleLines& pane, const std::string& line, OutputFold fold);

// One delivery: every non-blank line placed in order; placed(line) follows
// each placement (the log copy).
void ShowOutput(ConsoleLines& pane, const char* buffer, uint32_t size, OutputFold fold,
                const std::function<void(const std::string&)>& placed);

} // namespace qm
