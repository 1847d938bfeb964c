#pragma once
// What stopping a job asks first. Only a tool that has begun to change the
// disc asks: before that (waiting for a disc or at its prompt, reading,
// its pause before writing) nothing is lost, and the job stops unasked.
#include "commands/JobPlan.h"
#include "jobs/ProgressParser.h"

#include <string>
#include <vector>

namespace qm {

struct StopQuestion {
    std::string text; // "" when the job stops unasked
    std::vector<std::string> buttons; // Stop first, then the one that goes on (the safe answer)
    bool Asks() const { return !text.empty(); }
};

// toolWaits: the tool waits for the user (its question is up).
StopQuestion StopQuestionFor(const JobLaunch& job, const JobProgress& progress, bool toolWaits);

} // namespace qm
