#include "jobs/Reaper.h"

#include <algorithm>

namespace qm {

Reaper::~Reaper()
{
    // Every tool here has ended; what is left are pumps finishing their
    // last pass, which the runners' destructors join.
    runners_.clear();
}

void Reaper::Take(std::unique_ptr<TRedirector> runner, std::chrono::milliseconds grace)
{
    if (runner) {
        if (runner->Active())
            runner->Abandon(grace);
        runners_.push_back(std::move(runner));
    }
    Collect();
}

size_t Reaper::Held()
{
    Collect();
    return runners_.size();
}

void Reaper::Collect()
{
    runners_.erase(std::remove_if(runners_.begin(), runners_.end(), [](const auto& r) { return r->PumpFinished(); }),
                   runners_.end());
}

} // namespace qm
