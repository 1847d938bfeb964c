#include "jobs/ConsoleLines.h"

namespace qm {

void ConsoleLines::Add(std::string line)
{
    Touch(lines_.size());
    lines_.push_back(std::move(line));
}

void ConsoleLines::Replace(size_t i, std::string line)
{
    Touch(i);
    lines_[i] = std::move(line);
}

void ConsoleLines::Clear()
{
    Touch(0);
    lines_.clear();
}

} // namespace qm
