#pragma once
// The user-interface thread for tests without Qt: a small poll() loop over
// the descriptors that runners watch, run on the test's own thread when the
// test asks, as the program's event loop would run it.
#include "platform/UiThread.h"

#include <algorithm>
#include <chrono>
#include <vector>
#include <poll.h>

namespace qm::test {

class TestUiThread : public IUiThread {
public:
    TestUiThread() { SetUiThread(this); }
    ~TestUiThread() override { SetUiThread(nullptr); }

    std::unique_ptr<IPipeWatch> WatchPipes(int out, int err, int end, TPipesReady ready) override
    {
        return std::make_unique<PollWatch>(*this, out, err, end, std::move(ready));
    }

    // Runs the loop until done() holds; false if limit passed first. The
    // limit only bounds a broken test: the loop sleeps until a descriptor
    // wakes it.
    template <class Pred>
    bool RunUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + limit;
        while (!done()) {
            const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
            if (left <= 0)
                return false;
            RunOnce(static_cast<int>(left));
        }
        return true;
    }

    // One turn: waits up to timeoutMs for a watched descriptor (not at all
    // when a watch asked to be called again), then makes the calls, one per
    // ready descriptor, as Qt's notifiers do.
    void RunOnce(int timeoutMs)
    {
        std::vector<pollfd> fds;
        std::vector<std::pair<long, int>> whose; // watch id, which descriptor
        std::vector<long> again;
        for (PollWatch* w : watches_) {
            if (w->again) {
                again.push_back(w->id);
                w->again = false;
            }
            for (int i = 0; i < 3; ++i) {
                if (w->on[i]) {
                    fds.push_back({w->fd[i], POLLIN, 0});
                    whose.emplace_back(w->id, i);
                }
            }
        }
        const int rc = ::poll(fds.data(), fds.size(), again.empty() ? timeoutMs : 0);
        for (size_t k = 0; rc > 0 && k < fds.size(); ++k) {
            if (fds[k].revents)
                Call(whose[k].first, whose[k].second);
        }
        for (long id : again)
            Call(id, -1);
    }

    // Calls the loop has made so far.
    long Calls() const { return calls_; }

private:
    struct PollWatch : IPipeWatch {
        PollWatch(TestUiThread& loop, int out, int err, int end, TPipesReady call)
            : ui(loop), id(++loop.lastId_), fd{out, err, end}, ready(std::move(call))
        {
            ui.watches_.push_back(this);
        }
        ~PollWatch() override { ui.watches_.erase(std::find(ui.watches_.begin(), ui.watches_.end(), this)); }
        void Watch(bool out, bool err, bool end) override
        {
            on[0] = out;
            on[1] = err;
            on[2] = end;
        }
        void CallAgain() override { again = true; }

        TestUiThread& ui;
        const long id;
        int fd[3];
        bool on[3] = {true, true, true};
        bool again = false;
        TPipesReady ready;
    };

    // Only a watch that still exists, for a descriptor still watched: an
    // earlier call of this turn may have changed either.
    void Call(long id, int which)
    {
        auto it = std::find_if(watches_.begin(), watches_.end(), [id](PollWatch* w) { return w->id == id; });
        if (it == watches_.end() || (which >= 0 && !(*it)->on[which]))
            return;
        ++calls_;
        const TPipesReady call = (*it)->ready; // the call may destroy the watch
        call(which == 0, which == 1, which == 2);
    }

    std::vector<PollWatch*> watches_;
    long lastId_ = 0;
    long calls_ = 0;
};

} // namespace qm::test
