#pragma once
// The one owner of runners that nobody waits for any more: the runner of a
// job that has been replaced, and at close the runner of a job that still
// runs. No event of a runner taken reaches anyone again. A tool still running
// is ended by Reap (runner/Redirector.h) on a thread of its own, so that the
// user-interface thread never waits for a tool that does not stop.
#include "runner/Redirector.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace qm {

class Reaper {
public:
    Reaper() = default;
    // Waits until every tool taken has ended, or its bounded wait (grace and
    // a few seconds after SIGKILL) has passed: the program leaves no tool
    // behind, and no zombie.
    ~Reaper();
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;

    // Takes runner and returns at once.
    void Reap(std::unique_ptr<TRedirector> runner, std::chrono::milliseconds grace);
    // Runners whose tools are still being ended, or with an event of theirs
    // still on the stack.
    size_t Held();

private:
    struct Ending {
        std::unique_ptr<TRedirector> runner;
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    };
    void Collect();

    std::vector<Ending> endings_;
};

} // namespace qm
