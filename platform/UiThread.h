#pragma once
// The user-interface thread's event loop, as the runner needs it: a watch on
// a tool's two output pipes and on its end.
#include <functional>
#include <memory>

namespace qm {

// The event loop waiting on a tool's descriptors. Destroying the watch stops
// it at once, also from within its own call.
class IPipeWatch {
public:
    virtual ~IPipeWatch() = default;
    // Which of the descriptors wake the loop.
    virtual void Watch(bool out, bool err, bool end) = 0;
    // Calls back once more from the event loop, whether a descriptor is
    // ready or not: for what is left of a read after the loop's own events.
    virtual void CallAgain() = 0;
};
// What woke the loop; all false on CallAgain.
using TPipesReady = std::function<void(bool outReady, bool errReady, bool ended)>;

class IUiThread {
public:
    virtual ~IUiThread() = default;
    // Called on the user-interface thread: has its event loop call ready
    // when a pipe can be read or end becomes readable (the tool has ended),
    // until the watch is destroyed. The descriptors must outlive the watch.
    virtual std::unique_ptr<IPipeWatch> WatchPipes(int out, int err, int end, TPipesReady ready) = 0;
};

IUiThread& UiThread();
void SetUiThread(IUiThread* uiThread);

} // namespace qm
