#pragma once
// The hand-over of a step from a worker thread to the user-interface thread.
#include <functional>
#include <memory>

namespace qm {

// The user-interface thread waiting on a tool's output pipes itself.
class IPipeWatch {
public:
    virtual ~IPipeWatch() = default;
    // Which of the two pipes wake the thread; none while a pass runs, so
    // that an event loop inside a handler cannot turn on a pipe still ready.
    virtual void Watch(bool out, bool err) = 0;
    // Calls back once more from the event loop, whether a pipe is ready or
    // not: for what is left of a read after the thread's own events.
    virtual void CallAgain() = 0;
};
// outReady/errReady: the pipe that woke the thread; both false on CallAgain.
using TPipesReady = std::function<void(bool outReady, bool errReady)>;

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
    // Called on the user-interface thread: has its event loop call ready
    // when one of the pipes can be read, until the watch is destroyed. The
    // pipes must outlive the watch. Null where the loop cannot wait on a
    // pipe: a worker then reads and hands each read over.
    virtual std::unique_ptr<IPipeWatch> WatchPipes(int /*out*/, int /*err*/, TPipesReady /*ready*/) { return nullptr; }
};

IUiThread& UiThread();
void SetUiThread(IUiThread* uiThread);

} // namespace qm
