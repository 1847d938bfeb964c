#pragma once
// The desktop outside our window: the job's progress on our taskbar or dock
// entry, and a notification when a long job ends unseen. Calls never wait;
// where the desktop offers neither, nothing is shown and nothing is said.
#include <string>

namespace qm {

// How a notification asks to be seen: a failure stays until it is read.
enum class NoticeUrgency { Normal, Critical };

class IDesktopProgress {
public:
    virtual ~IDesktopProgress() = default;
    // fraction 0..1 on our launcher entry; visible false takes it away.
    virtual void ShowProgress(double fraction, bool visible) = 0;
    virtual void Notify(const std::string& summary, const std::string& body, NoticeUrgency urgency) = 0;
    // Our entry asks for attention (a question waits) or no longer does.
    virtual void SetUrgent(bool urgent) { (void)urgent; }
};

IDesktopProgress& DesktopProgress();
// nullptr restores the default, which shows nothing.
void SetDesktopProgress(IDesktopProgress* desktop);

} // namespace qm
