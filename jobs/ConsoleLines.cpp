#include "jobs/ConsoleLines.h"

#include <algorithm>

namespace qm {

void ConsoleLines::Add(std::string line)
{
    Touch(lines_.size());
    lines_.push_back(std::move(line));
}

void ConsoleLines::Replace(size_t i, std::string line)
{
    Touch(i);
    // The line as shown is kept the first time it changes.
    const bool keep = !wasCleared_ && i < shownCount_ &&
                      std::none_of(replaced_.begin(), replaced_.end(), [i](const auto& r) { return r.first == i; });
    if (keep)
        replaced_.emplace_back(i, std::exchange(lines_[i], std::move(line)));
    else
        lines_[i] = std::move(line);
}

void ConsoleLines::Clear()
{
    Touch(0);
    // Once: a second clear takes only lines that were never shown.
    if (!wasCleared_ && shownCount_ > 0)
        cleared_.swap(lines_);
    wasCleared_ = true;
    lines_.clear();
}

void ConsoleLines::MarkShown()
{
    firstChanged_ = kNone;
    shownCount_ = lines_.size();
    replaced_.clear();
    cleared_.clear();
    wasCleared_ = false;
}

const std::string& ConsoleLines::Shown(size_t i) const
{
    for (const auto& r : replaced_)
        if (r.first == i)
            return r.second;
    if (wasCleared_)
        return cleared_[i];
    return lines_[i];
}

} // namespace qm
