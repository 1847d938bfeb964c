#include "jobs/JobControl.h"

namespace qm {

Job& JobControl::Launch(JobLaunch launch)
{
    if (current_)
        reaper_.Reap(current_->ReleaseRunner(), kCloseGrace);
    current_ = std::make_unique<Job>(view_, std::move(launch));
    current_->Launch();
    return *current_;
}

bool JobControl::Idle() { return (!current_ || current_->Finished()) && reaper_.Held() == 0; }

void JobControl::Terminate()
{
    if (current_)
        current_->Terminate();
}

void JobControl::SendText(const std::string& text)
{
    if (current_)
        current_->SendText(text);
}

void JobControl::EndAll(std::chrono::milliseconds grace)
{
    if (current_)
        reaper_.Reap(current_->ReleaseRunner(), grace);
}

} // namespace qm
