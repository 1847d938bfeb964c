#pragma once
// A user-interface thread for tests without Qt: the test's own thread runs
// the steps that workers hand over, when the test asks it to.
#include "platform/UiThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

namespace qm::test {

class TestUiThread : public IUiThread {
public:
    TestUiThread() { SetUiThread(this); }
    ~TestUiThread() override { SetUiThread(nullptr); }

    void RunAndWait(const std::function<void()>& step) override
    {
        Item item{&step, false, nullptr};
        std::unique_lock<std::mutex> lock(mutex_);
        queue_.push_back(&item);
        cv_.notify_all();
        cv_.wait(lock, [&] { return item.done; });
        if (item.failure)
            std::rethrow_exception(item.failure);
    }

    void RunPending() override
    {
        std::deque<Item*> items;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            items.swap(queue_);
        }
        for (Item* item : items) {
            try {
                (*item->step)();
            } catch (...) {
                item->failure = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mutex_);
            item->done = true;
            cv_.notify_all();
        }
    }

    // Runs handed-over steps until done() holds; false if limit passed
    // first. The limit only bounds a broken test: steps wake the wait.
    template <class Pred>
    bool RunUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            RunPending();
            if (done())
                return true;
            std::unique_lock<std::mutex> lock(mutex_);
            if (!cv_.wait_until(lock, deadline, [&] { return !queue_.empty(); }))
                return done();
        }
    }

    // Blocks until a worker has handed a step over, without running it.
    bool WaitForPending(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, limit, [&] { return !queue_.empty(); });
    }

private:
    struct Item {
        const std::function<void()>* step;
        bool done = false;
        std::exception_ptr failure;
    };
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Item*> queue_;
};

} // namespace qm::test
