#include "platform/DesktopProgress.h"

#include <atomic>

namespace qm {
namespace {

class NoDesktopProgress : public IDesktopProgress {
public:
    void ShowProgress(double, bool) override {}
    void Notify(const std::string&, const std::string&, NoticeUrgency) override {}
};

NoDesktopProgress none;
std::atomic<IDesktopProgress*> current{&none};

} // namespace

IDesktopProgress& DesktopProgress() { return *current.load(); }

void SetDesktopProgress(IDesktopProgress* desktop) { current.store(desktop ? desktop : &none); }

} // namespace qm
