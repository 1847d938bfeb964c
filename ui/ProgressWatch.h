#pragma once
// Follows a job for the user: every delivery goes through the progress
// parser; the corner of the tab row, the launcher entry and, for a long job
// that ends while the window is not looked at, a notification show it.
#include "jobs/Job.h"
#include "jobs/JobResult.h"
#include "jobs/ProgressParser.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

class ProgressCorner;

class ProgressWatch {
public:
    using Clock = ProgressParser::Clock;
    // A job that ran longer than this tells its end by a notification.
    static constexpr std::chrono::seconds kNotifyAfter{10};

    ProgressWatch(ProgressCorner* corner, std::function<bool()> windowActive);

    // What a job launched with it sends here: its deliveries and its end.
    std::shared_ptr<JobObserver> Follower();
    void JobStarted(const std::string& jobName);
    void Output(const char* data, size_t size);
    // exitStatus as the runner tells it: 0 for success, -1 when unknown;
    // stopped: the user ended the tool; result: the job's own words for
    // its end ("" for the exit status's).
    void JobEnded(int exitStatus, bool stopped = false, const std::string& result = {});
    // The same, told once the jobs after it have run too: its result, and
    // a failure's hint in the notification.
    void JobEnded(const JobOutcome& outcome);
    // A job that follows the one shown runs (the unlock after a failed
    // write): the corner names it until JobEnded.
    void FollowUp(const std::string& name);
    // The tool waits for the user: the corner says so, the taskbar entry
    // asks for attention and, unseen, a notification tells the question.
    void Waiting(const std::string& question);
    void Answered();
    bool IsWaiting() const { return waiting_; }
    // When the tracks are known before the tool says it (a write's TOC).
    void SetTrackCount(int tracks);

    const JobProgress& Progress() const { return parser_.Progress(); }
    // Tests set the clock.
    std::function<Clock::time_point()> Now = [] { return Clock::now(); };

private:
    void Show();

    ProgressCorner* corner_;
    std::function<bool()> windowActive_;
    ProgressParser parser_;
    std::string jobName_;
    bool running_ = false;
    bool waiting_ = false;
    std::string followUp_; // the job after it that runs now
    // What was shown last: a flood of unchanged figures redraws nothing.
    struct Shown {
        std::string phase;
        int permille = -1, fifo = -1, drive = -1;
        long secondsLeft = -1, done = -1, total = -1;
        bool operator==(const Shown& o) const
        {
            return phase == o.phase && permille == o.permille && fifo == o.fifo && drive == o.drive &&
                   secondsLeft == o.secondsLeft && done == o.done && total == o.total;
        }
    } shown_;
    int launcherPercent_ = -1;
};

} // namespace qm
