#include "ui/ProgressWatch.h"

#include "jobs/ProgressText.h"
#include "platform/DesktopProgress.h"
#include "ui/ProgressCorner.h"

namespace qm {
namespace {

class WatchedJob : public JobObserver {
public:
    explicit WatchedJob(ProgressWatch& watch) : watch_(watch) {}
    void Output(const char* bytes, uint32_t size) override { watch_.Output(bytes, size); }
    void Finished(int exitStatus, bool stopped) override { watch_.JobEnded(exitStatus, stopped); }

private:
    ProgressWatch& watch_;
};

} // namespace

ProgressWatch::ProgressWatch(ProgressCorner* corner, std::function<bool()> windowActive)
    : corner_(corner), windowActive_(std::move(windowActive))
{
}

std::shared_ptr<JobObserver> ProgressWatch::Follower() { return std::make_shared<WatchedJob>(*this); }

void ProgressWatch::JobStarted(const std::string& jobName)
{
    jobName_ = jobName;
    parser_.Start(Now());
    running_ = true;
    followUp_.clear();
    shown_ = Shown();
    launcherPercent_ = -1;
    corner_->Show(jobName_, parser_.Progress());
}

void ProgressWatch::Output(const char* data, size_t size)
{
    if (!running_)
        return;
    parser_.Feed(data, size, Now());
    Show();
}

void ProgressWatch::SetTrackCount(int tracks)
{
    if (!running_)
        return;
    parser_.SetTrackCount(tracks);
    Show();
}

void ProgressWatch::Waiting(const std::string& question)
{
    if (!running_ || waiting_)
        return;
    waiting_ = true;
    Show();
    DesktopProgress().SetUrgent(true);
    if (!(windowActive_ && windowActive_()))
        DesktopProgress().Notify(jobName_ + ": waiting for you", question, NoticeUrgency::Normal);
}

void ProgressWatch::Answered()
{
    if (!waiting_)
        return;
    waiting_ = false;
    DesktopProgress().SetUrgent(false);
    Show();
}

void ProgressWatch::JobEnded(int exitStatus, bool stopped, const std::string& ownResult)
{
    JobOutcome outcome;
    outcome.result = !ownResult.empty() ? ownResult : stopped ? "Stopped" : ExitResult(exitStatus);
    outcome.failed = !stopped && exitStatus != 0;
    outcome.stopped = stopped;
    JobEnded(outcome);
}

void ProgressWatch::JobEnded(const JobOutcome& outcome)
{
    if (!running_)
        return;
    Answered();
    running_ = false;
    followUp_.clear();
    const Clock::time_point now = Now();
    parser_.Finish(!outcome.failed && !outcome.stopped, outcome.result, now);
    corner_->Show(jobName_, parser_.Progress());
    if (launcherPercent_ >= 0)
        DesktopProgress().ShowProgress(0, false);
    launcherPercent_ = -1;
    if (parser_.Elapsed(now) > kNotifyAfter && !(windowActive_ && windowActive_()))
        DesktopProgress().Notify(jobName_, outcome.hint.empty() ? outcome.result : outcome.result + "\n" + outcome.hint,
                                 outcome.failed ? NoticeUrgency::Critical : NoticeUrgency::Normal);
}

void ProgressWatch::FollowUp(const std::string& name)
{
    if (!running_)
        return;
    Answered();
    followUp_ = name;
    Show();
}

void ProgressWatch::Show()
{
    JobProgress p = parser_.Progress();
    if (waiting_)
        p.phase = "Waiting for you";
    if (!followUp_.empty()) {
        // The figures were the job's own; the one after it has none.
        p = JobProgress();
        p.state = JobProgress::State::Running;
        p.phase = followUp_;
    }
    Shown now{p.phase,
              p.HasFigures() ? static_cast<int>(p.Fraction() * 1000) : -1,
              p.fifo,
              p.drive,
              p.secondsLeft,
              p.done,
              p.total};
    if (now == shown_)
        return;
    shown_ = std::move(now);
    corner_->Show(jobName_, p);
    // The launcher entry moves in whole percents: a signal on the bus per
    // progress line would be a flood of its own.
    if (p.HasFigures() && p.Percent() != launcherPercent_) {
        launcherPercent_ = p.Percent();
        DesktopProgress().ShowProgress(p.Fraction(), true);
    }
}

} // namespace qm
