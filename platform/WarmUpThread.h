#pragma once
// Work done ahead on another core while the application starts, waited for
// once (or when the holder goes). Without a thread to spare the work is
// left undone: whatever needs it does it when it comes to it.
#include <system_error>
#include <thread>
#include <utility>

namespace qm {

class WarmUpThread {
public:
    WarmUpThread() = default;
    ~WarmUpThread() { Wait(); }
    WarmUpThread(const WarmUpThread&) = delete;
    WarmUpThread& operator=(const WarmUpThread&) = delete;

    template <typename Work>
    void Start(Work&& work)
    {
        try {
            thread_ = std::thread(std::forward<Work>(work));
        } catch (const std::system_error&) {
        }
    }

    void Wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

} // namespace qm
