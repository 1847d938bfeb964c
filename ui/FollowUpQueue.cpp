#include "ui/FollowUpQueue.h"

#include "jobs/ImageTracks.h"
#include "platform/DesktopProgress.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/ProgressWatch.h"

#include <QTimer>

#include <utility>

namespace qm {

FollowUpQueue::FollowUpQueue(MainWindow& form) : QObject(&form), form_(form) {}

void FollowUpQueue::Begin(const JobLaunch& write)
{
    Abandon();
    chain_.emplace(write);
}

void FollowUpQueue::JobEnded(int exitStatus, bool stopped, const std::string& result)
{
    if (!chain_ || chain_->Asking())
        return;
    Run(chain_->JobEnded(exitStatus, stopped, result));
}

void FollowUpQueue::Answer(bool goOn)
{
    if (!Asking())
        return;
    form_.ToolWentOn();
    DesktopProgress().SetUrgent(false);
    Run(chain_->Answered(goOn));
}

void FollowUpQueue::Stop()
{
    if (!chain_)
        return;
    if (Asking()) {
        Answer(false);
        return;
    }
    // A job of it is on its way: it does not start.
    ++generation_;
    Run(chain_->Stopped());
}

void FollowUpQueue::Abandon()
{
    if (!chain_)
        return;
    if (Asking()) {
        form_.ToolWentOn();
        DesktopProgress().SetUrgent(false);
    }
    ++generation_;
    Finish();
}

void FollowUpQueue::Run(AfterWrite::Step step)
{
    for (const std::string& note : step.notes)
        form_.AddNote(note);
    switch (step.kind) {
    case AfterWrite::StepKind::Launch:
        // Nothing else starts in between.
        locked_ = true;
        form_.SetTabsEnabled(false);
        LaunchWhenIdle(std::move(step.launch), generation_);
        return;
    case AfterWrite::StepKind::Ask:
        locked_ = true;
        form_.SetTabsEnabled(false);
        form_.AskUser(step.question, [this](bool goOn) { Answer(goOn); });
        // As a tool's question: the taskbar entry asks for attention and,
        // unseen, a notification tells it.
        DesktopProgress().SetUrgent(true);
        if (!form_.isActiveWindow())
            DesktopProgress().Notify(chain_->Write().name + ": waiting for you", step.question, NoticeUrgency::Normal);
        return;
    case AfterWrite::StepKind::Done: Finish(); return;
    }
}

// From the event loop: the job that ended is still on the stack, and the
// unlock of a failed write or a rescan may hold the runner a moment.
void FollowUpQueue::LaunchWhenIdle(JobLaunch launch, int generation)
{
    QTimer::singleShot(0, this, [this, launch = std::move(launch), generation]() mutable {
        if (generation != generation_ || !chain_)
            return;
        if (!form_.Jobs.Idle()) {
            QTimer::singleShot(kIdleRetryMs, this, [this, launch = std::move(launch), generation]() mutable {
                LaunchWhenIdle(std::move(launch), generation);
            });
            return;
        }
        const std::string image = launch.writesDisc ? launch.after.imageFile : std::string();
        bool started = false;
        Guarded([&] {
            form_.LaunchFollowed(std::move(launch));
            started = true;
        });
        if (!started) {
            // Said by Guarded; the chain goes on as after a failed job.
            Run(chain_->JobEnded(-1, false, {}));
            return;
        }
        if (!image.empty())
            form_.Progress->SetTrackCount(TracksInImageFile(image));
    });
}

void FollowUpQueue::Finish()
{
    if (!chain_)
        return;
    const JobLaunch write = chain_->Write();
    const AfterWrite::Outcome outcome = chain_->Result();
    chain_.reset();
    if (std::exchange(locked_, false) && !form_.Jobs.Active())
        form_.SetTabsEnabled(true);
    if (Ended)
        Ended(write, outcome);
}

} // namespace qm
