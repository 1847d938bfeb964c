#pragma once
// One job from its launch to its completion: the runner and its settings,
// the banner, the output into the pane, the log session, the undo of a
// launch whose tool could not start, and the completion. It reaches the
// window only through IJobView.
#include "commands/Command.h"
#include "commands/JobPlan.h"
#include "jobs/JobView.h"
#include "jobs/OutputFolding.h"
#include "jobs/SessionLog.h"
#include "runner/Redirector.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

// Follows one job beside the pane; state kept per job (a progress parser,
// the drive list of the start-up scan) lives here, as long as the job.
// Called on the user-interface thread.
class JobObserver {
public:
    virtual ~JobObserver() = default;
    // Every delivery as the tool wrote it, before folding.
    virtual void Output(const char* /*bytes*/, uint32_t /*size*/) {}
    // Every line that the delivery placed in the pane, in order.
    virtual void LinePlaced(const std::string& /*line*/) {}
    // After the pane, the tabs and the log have been completed.
    virtual void Completed(int /*exitStatus*/) {}
    // The same, also telling whether the user stopped the tool.
    virtual void Finished(int exitStatus, bool /*stopped*/) { Completed(exitStatus); }
};

class Job {
public:
    Job(IJobView& view, JobLaunch launch);
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // Opens the log, locks the tabs, shows the banner and starts the tool.
    // A failure is raised; what was done by then is undone first (tabs
    // unlocked, log session ended), except for a log that could not be
    // opened, which stops the launch before anything else.
    void Launch();

    bool Active() const { return runner_ && runner_->Active(); }
    bool Completed() const { return completed_; }
    // The runner's pump has ended too: nothing of this job runs any more.
    bool Finished() const { return !runner_ || runner_->PumpFinished(); }
    int ExitStatus() const { return runner_ ? runner_->ExitStatus() : -1; }
    const JobLaunch& Launched() const { return launch_; }
    // The runner while the job owns it; nullptr before the launch.
    const TRedirector* Runner() const { return runner_.get(); }

    // Escape: SIGTERM first, SIGKILL on a second call. Nothing when idle.
    void Terminate();
    // The user has asked the tool to stop (it may not have ended yet).
    bool Stopping() const { return stopped_; }
    // Keys for the tool's prompts. Nothing when idle.
    void SendText(const std::string& text);

    // One delivery of the tool's output: to the observer, then folded into
    // the pane (as fold says, else as launched) and copied to the log.
    void ShowOutput(const char* bytes, uint32_t size) { ShowOutput(bytes, size, launch_.fold); }
    void ShowOutput(const char* bytes, uint32_t size, OutputFold fold);
    // The tool has ended: the closing lines, the tabs, the log's footer,
    // then the observer.
    void Complete();

    void LogInitialize();
    void LogFinalize();

    // The runner, for whoever outlives the job (see runner/Reaper.h); its events no
    // longer reach this job.
    std::unique_ptr<TRedirector> ReleaseRunner();

private:
    void AddPaneLine(const std::string& line);

    IJobView& view_;
    JobLaunch launch_;
    std::unique_ptr<TRedirector> runner_;
    SessionLog log_;
    bool completed_ = false;
    bool stopped_ = false;
};

} // namespace qm
