#pragma once
// One thread that runs the Audio CD page's slow work (reading folders,
// probing and composing files) in the order it was handed in, so that the
// window never waits on a disk or a decoder. A task hands its result back
// to the user-interface thread itself, with a queued call.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qm {

class AudioCdWorker {
public:
    // The task sees the worker's stop flag: set, it should end soon.
    using Task = std::function<void(const std::atomic<bool>& stop)>;

    AudioCdWorker() = default;
    // Stops the running task, drops the waiting ones and joins the thread.
    ~AudioCdWorker()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
            tasks_.clear();
        }
        stop_ = true;
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }
    AudioCdWorker(const AudioCdWorker&) = delete;
    AudioCdWorker& operator=(const AudioCdWorker&) = delete;

    void Post(Task task)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        // Started on the first task, so that a page nobody uses costs no thread.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
    }

private:
    void Run()
    {
        for (;;) {
            Task task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
                if (ending_)
                    return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task(stop_);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool ending_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace qm
