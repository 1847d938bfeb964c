#pragma once
// The one owner of runners that nobody waits for any more: the runner of a
// job that has been replaced, and at close the runner of a job that still
// runs. A tool still running is ended (SIGTERM, SIGKILL after grace) and
// reaped; a runner whose tool has ended is kept until its pump is gone.
#include "runner/Redirector.h"

#include <chrono>
#include <memory>
#include <vector>

namespace qm {

class Reaper {
public:
    Reaper() = default;
    ~Reaper();
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;

    // Takes runner; returns once its tool, if it still ran, has ended.
    void Take(std::unique_ptr<TRedirector> runner, std::chrono::milliseconds grace);
    // Runners whose pumps have not finished yet.
    size_t Held();

private:
    void Collect();

    std::vector<std::unique_ptr<TRedirector>> runners_;
};

} // namespace qm
