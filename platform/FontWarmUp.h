#pragma once
// Reads the system's font configuration on another core while the
// application starts. Whatever first draws text reads it otherwise, on the
// user-interface thread, before the window can show: its files are parsed
// and its caches loaded once per process. Made before the QApplication, and
// waited for once it exists, before anything measures text.
#include <thread>

namespace qm {

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp() { Wait(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void Wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

} // namespace qm
