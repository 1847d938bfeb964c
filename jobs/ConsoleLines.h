#pragma once
// The console pane as the output handlers see it: a list of lines of bytes.
// The window shows it; it remembers the lowest line changed since the view
// last caught up, so that the view redraws only what changed.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace qm {

class ConsoleLines {
public:
    size_t Count() const { return lines_.size(); }
    const std::string& Line(size_t i) const { return lines_[i]; }
    // A copy: for checks and tests.
    std::vector<std::string> Lines() const { return {lines_.begin(), lines_.end()}; }

    void Add(std::string line);
    void Replace(size_t i, std::string line);
    void Clear();

    // Lines from this index on may differ from what the view shows.
    size_t FirstChanged() const { return firstChanged_; }
    bool HasChanges() const { return firstChanged_ != kNone; }
    void MarkShown() { firstChanged_ = kNone; }

    static constexpr size_t kNone = static_cast<size_t>(-1);

private:
    void Touch(size_t i)
    {
        if (i < firstChanged_)
            firstChanged_ = i;
    }

    // A deque: a flood of lines never moves the lines already held.
    std::deque<std::string> lines_;
    size_t firstChanged_ = kNone;
};

} // namespace qm
