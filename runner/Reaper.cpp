/*
 * Detaches each runner on the calling thread, ends a tool still active on a thread of its own, and
 * keeps the runner listed until a later Reap or Held sweeps it out.
 */
#include "runner/Reaper.h"

#include <system_error>

namespace qm {

Reaper::~Reaper()
{
    for (Ending& e : endings_) {
        if (e.thread.joinable())
            e.thread.join();
    }
}

void Reaper::Reap(std::unique_ptr<TRedirector> runner, std::chrono::milliseconds grace)
{
    if (runner) {
        runner->Detach();
        Ending e;
        e.runner = std::move(runner);
        if (e.runner->Active()) {
            // Stays valid when e moves into the list: only the owning pointer moves, not the
            // runner.
            TRedirector* r = e.runner.get();
            try {
                e.thread = std::thread([r, grace, done = e.done] {
                    qm::Reap(*r, grace);
                    // Set last, since Collect may destroy the runner after this.
                    done->store(true);
                });
            } catch (const std::system_error&) {
                // No thread to spare: ending it here beats leaving it.
                qm::Reap(*r, grace);
                e.done->store(true);
            }
        } else {
            e.done->store(true);
        }
        endings_.push_back(std::move(e));
    }
    Collect();
}

size_t Reaper::Held()
{
    Collect();
    return endings_.size();
}

void Reaper::Collect()
{
    for (auto it = endings_.begin(); it != endings_.end();) {
        // A runner whose own handler led here still has depth_ above 0 and must outlive that call.
        if (it->done->load() && it->runner->PumpFinished()) {
            if (it->thread.joinable())
                it->thread.join();
            it = endings_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace qm
