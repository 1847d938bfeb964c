#pragma once
// Records what would have been shown in message boxes, so no test waits on
// a modal box.
#include "platform/Desktop.h"

#include <mutex>
#include <string>
#include <vector>

namespace qm::test {

class RecordingDesktop : public IDesktop {
public:
    RecordingDesktop() { SetDesktop(this); }
    ~RecordingDesktop() override { SetDesktop(nullptr); }

    void ShowMessage(const std::string& text) override { Add("message: " + text); }
    void ShowError(const std::string& text) override { Add("error: " + text); }

    std::vector<std::string> Shown()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_;
    }

private:
    void Add(const std::string& s)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.push_back(s);
    }
    std::mutex mutex_;
    std::vector<std::string> shown_;
};

} // namespace qm::test
