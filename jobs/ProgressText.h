#pragma once
// A job's progress in words: the short parts beside the tab row, the full
// detail for the tooltip and screen readers, and the result at the end.
#include "jobs/ProgressParser.h"

#include <string>
#include <vector>

namespace qm {

// From the tool's exit status (-1: unknown): "Done", "Failed (exit status
// 1)", "Failed".
std::string ExitResult(int exitStatus);

// "2:05", "1:02:03".
std::string ClockText(long seconds);

struct ProgressPart {
    std::string text;
    int keep; // where space is short, the lowest goes first
};

// In reading order: phase, percent, amount, time left, buffers.
std::vector<ProgressPart> ShortProgress(const JobProgress& progress);

// Everything known, one fact a line.
std::string ProgressDetail(const std::string& jobName, const JobProgress& progress);

} // namespace qm
