#include "platform/UiThread.h"
#include "platform/Error.h"

#include <atomic>

namespace qm {
namespace {
std::atomic<IUiThread*> current{nullptr};
}

IUiThread& UiThread()
{
    IUiThread* ui = current.load();
    if (!ui)
        RaiseError("No user-interface thread installed");
    return *ui;
}

void SetUiThread(IUiThread* uiThread) { current.store(uiThread); }

} // namespace qm
