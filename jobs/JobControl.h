#pragma once
// The window's jobs: the current (or last) job, and the reaper for the
// runners of jobs that nobody waits for any more. One job runs at a time;
// launching replaces the last one.
#include "jobs/Job.h"
#include "runner/Reaper.h"

#include <chrono>
#include <memory>
#include <string>

namespace qm {

class JobControl {
public:
    explicit JobControl(IJobView& view) : view_(view) {}
    // Ends a tool that still runs, without a further event, and waits
    // (boundedly) until it has.
    ~JobControl() { EndAll(); }
    JobControl(const JobControl&) = delete;
    JobControl& operator=(const JobControl&) = delete;

    // Replaces the last job with a new one and launches it (see
    // Job::Launch for what a failure leaves behind).
    Job& Launch(JobLaunch launch);

    // The current or last job; nullptr before the first launch.
    Job* Current() { return current_.get(); }
    const Job* Current() const { return current_.get(); }
    // A tool runs.
    bool Active() const { return current_ && current_->Active(); }
    // Nothing runs: no tool of this or an earlier job, and no event of one
    // on the stack.
    bool Idle();

    // The keys of a running job; nothing when none runs.
    void Terminate();
    void SendText(const std::string& text);

    // At close: no event of the job reaches the window any more, and a tool
    // that still runs is ended off this thread (SIGTERM, SIGKILL after
    // grace) and reaped; the control's end waits for that, boundedly.
    void EndAll(std::chrono::milliseconds grace = kCloseGrace);

    // How long a tool may take to stop after SIGTERM when the window closes.
    static constexpr std::chrono::milliseconds kCloseGrace{1500};

private:
    IJobView& view_;
    std::unique_ptr<Job> current_;
    Reaper reaper_;
};

} // namespace qm
