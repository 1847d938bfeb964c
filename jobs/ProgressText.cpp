#include "jobs/ProgressText.h"

namespace qm {
namespace {

std::string Amount(const JobProgress& p, const char* between)
{
    if (p.unit == JobProgress::Unit::Seconds)
        return ClockText(p.done) + between + ClockText(p.total);
    return std::to_string(p.done) + between + std::to_string(p.total) + " MB";
}

std::string Percent(int value) { return std::to_string(value) + "%"; }

} // namespace

std::string ExitResult(int exitStatus)
{
    if (exitStatus == 0)
        return "Done";
    if (exitStatus < 0)
        return "Failed";
    return "Failed (exit status " + std::to_string(exitStatus) + ")";
}

std::string ClockText(long seconds)
{
    if (seconds < 0)
        seconds = 0;
    auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        return std::to_string(h) + ":" + two(m) + ":" + two(s);
    return std::to_string(m) + ":" + two(s);
}

std::vector<ProgressPart> ShortProgress(const JobProgress& p)
{
    std::vector<ProgressPart> parts;
    if (p.state == JobProgress::State::Succeeded || p.state == JobProgress::State::Failed) {
        parts.push_back({p.result, 5});
        return parts;
    }
    if (!p.phase.empty())
        parts.push_back({p.phase, 2});
    if (p.HasFigures()) {
        parts.push_back({Percent(p.Percent()), 5});
        parts.push_back({Amount(p, "/"), 1});
        if (p.secondsLeft >= 0)
            parts.push_back({ClockText(p.secondsLeft) + " left", 4});
    }
    if (p.fifo >= 0 && p.drive >= 0)
        parts.push_back({"buffers " + Percent(p.fifo) + " " + Percent(p.drive), 3});
    else if (p.fifo >= 0)
        parts.push_back({"buffer " + Percent(p.fifo), 3});
    return parts;
}

std::string ProgressDetail(const std::string& jobName, const JobProgress& p)
{
    std::string text = jobName;
    auto line = [&](const std::string& l) {
        if (!text.empty())
            text += "\n";
        text += l;
    };
    if (p.state == JobProgress::State::Succeeded || p.state == JobProgress::State::Failed) {
        line(p.result);
        return text;
    }
    if (!p.phase.empty())
        line(p.phase);
    if (p.HasFigures())
        line(Percent(p.Percent()) + " done: " + Amount(p, " of "));
    if (p.secondsLeft >= 0)
        line("About " + ClockText(p.secondsLeft) + " left");
    if (p.fifo >= 0 && p.drive >= 0)
        line("FIFO buffer " + Percent(p.fifo) + ", drive buffer " + Percent(p.drive));
    else if (p.fifo >= 0)
        line("Buffer " + Percent(p.fifo));
    return text;
}

} // namespace qm
