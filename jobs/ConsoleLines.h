#pragma once
// The console pane as the output handlers see it: a list of lines of bytes.
// The window shows it; it remembers the lowest line changed since the view
// last caught up, so that the view redraws only what changed, and what the
// changed lines held until then, so that the view can tell what left it.
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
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
    void MarkShown();
    // Line i as it was at the last MarkShown (i below the count then).
    const std::string& Shown(size_t i) const;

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
    // Since the last MarkShown: the lines that were there then, as they
    // were, once replaced or cleared.
    size_t shownCount_ = 0;
    std::vector<std::pair<size_t, std::string>> replaced_;
    std::deque<std::string> cleared_;
    bool wasCleared_ = false;
};

} // namespace qm
