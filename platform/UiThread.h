#pragma once
// The hand-over of a step from a worker thread to the user-interface thread.
#include <functional>

namespace qm {

class IUiThread {
public:
    virtual ~IUiThread() = default;
    // Called on a worker: runs step on the user-interface thread and blocks
    // until it has run. An exception thrown by step is thrown again here.
    virtual void RunAndWait(const std::function<void()>& step) = 0;
    // Called on the user-interface thread: runs the steps already handed
    // over. Lets the user-interface thread wait for a worker that may itself
    // be waiting in RunAndWait.
    virtual void RunPending() = 0;
};

IUiThread& UiThread();
void SetUiThread(IUiThread* uiThread);

} // namespace qm
