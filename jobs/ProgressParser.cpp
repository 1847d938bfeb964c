#include "jobs/ProgressParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qm {
namespace {

// Longer lines are none of cdrdao's progress lines; only their end is kept
// so that a flood without line ends cannot grow the carry-over.
constexpr size_t kLongestLine = 1024;

const char kWriting[] = "Writing";
const char kReading[] = "Reading";
const char kVerifying[] = "Verifying";

bool Eat(std::string_view& s, std::string_view prefix)
{
    if (s.substr(0, prefix.size()) != prefix)
        return false;
    s.remove_prefix(prefix.size());
    return true;
}

bool Starts(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool Ends(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A decimal number after optional blanks (printf's %3d pads with them).
bool Number(std::string_view& s, long& value)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    size_t i = 0;
    long v = 0;
    // Held at INT_MAX: counts end up in ints, and a tool's line may say anything.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = std::min<long>(v * 10 + (s[i++] - '0'), std::numeric_limits<int>::max());
    }
    if (i == 0)
        return false;
    s.remove_prefix(i);
    value = v;
    return true;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// "mm:ss:ff" as whole seconds of disc time.
bool DiscTime(std::string_view& s, long& seconds)
{
    if (s.size() < 8 || !Digit(s[0]) || !Digit(s[1]) || s[2] != ':' || !Digit(s[3]) || !Digit(s[4]) || s[5] != ':' ||
        !Digit(s[6]) || !Digit(s[7]))
        return false;
    seconds = ((s[0] - '0') * 10 + (s[1] - '0')) * 60 + (s[3] - '0') * 10 + (s[4] - '0');
    s.remove_prefix(8);
    return true;
}

// " (Buffers 100%  98%)." / " (Buffer 100%)." / "." after the MB figures.
void Buffers(std::string_view s, JobProgress& p)
{
    long fifo = 0, drive = 0;
    if (Eat(s, " (Buffers ") && Number(s, fifo) && Eat(s, "%") && Number(s, drive) && Eat(s, "%)")) {
        p.fifo = static_cast<int>(fifo);
        p.drive = static_cast<int>(drive);
    } else if (Eat(s, " (Buffer ") && Number(s, fifo) && Eat(s, "%)")) {
        p.fifo = static_cast<int>(fifo);
    }
}

} // namespace

double JobProgress::Fraction() const
{
    if (total <= 0)
        return 0;
    return std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
}

int JobProgress::Percent() const { return static_cast<int>(Fraction() * 100.0); }

void ProgressParser::Start(Clock::time_point now)
{
    progress_ = JobProgress();
    progress_.state = JobProgress::State::Running;
    carry_.clear();
    overlong_ = false;
    trackVerb_ = nullptr;
    simulation_ = false;
    last_.clear();
    rangeStart_ = 0;
    rateStarted_ = false;
    started_ = ended_ = now;
}

void ProgressParser::Feed(const char* data, size_t size, Clock::time_point now)
{
    const char* p = data;
    const char* end = data + size;
    // memchr finds line ends far faster than a byte loop, and repeats of the
    // last line are stepped over without a search: a flood of progress lines
    // must not cost the pane its speed.
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', size));
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', size));
    for (;;) {
        if (carry_.empty() && !overlong_ && !last_.empty()) {
            const size_t n = last_.size();
            while (static_cast<size_t>(end - p) > n && (p[n] == '\r' || p[n] == '\n') &&
                   std::memcmp(p, last_.data(), n) == 0)
                p += n + 1;
        }
        if (cr && cr < p)
            cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
        if (lf && lf < p)
            lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!cr && !lf)
            break;
        const char* eol = !cr ? lf : !lf ? cr : std::min(cr, lf);
        if (carry_.empty() && !overlong_) {
            Line(std::string_view(p, static_cast<size_t>(eol - p)), now);
        } else {
            carry_.append(p, static_cast<size_t>(eol - p));
            if (!overlong_ && carry_.size() <= kLongestLine)
                Line(carry_, now);
            carry_.clear();
            overlong_ = false;
        }
        p = eol + 1;
    }
    if (p < end) {
        carry_.append(p, static_cast<size_t>(end - p));
        if (carry_.size() > kLongestLine) {
            carry_.erase(0, carry_.size() - kLongestLine);
            overlong_ = true;
        }
    }
}

void ProgressParser::Finish(bool succeeded, const std::string& result, Clock::time_point now)
{
    if (!carry_.empty() && !overlong_)
        Line(carry_, now);
    carry_.clear();
    overlong_ = false;
    progress_.state = succeeded ? JobProgress::State::Succeeded : JobProgress::State::Failed;
    progress_.result = result;
    progress_.secondsLeft = -1;
    ended_ = now;
}

void ProgressParser::SetTrackCount(int tracks)
{
    progress_.tracks = tracks;
    if (trackVerb_ && progress_.track > 0)
        TrackPhase(trackVerb_);
}

ProgressParser::Clock::duration ProgressParser::Elapsed(Clock::time_point now) const
{
    return (progress_.state == JobProgress::State::Running ? now : ended_) - started_;
}

void ProgressParser::Phase(std::string phase)
{
    if (progress_.phase != phase)
        progress_.phase = std::move(phase);
}

void ProgressParser::Writes()
{
    if (!simulation_)
        progress_.writingStarted = true;
}

void ProgressParser::TrackPhase(const char* verb)
{
    trackVerb_ = verb;
    std::string phase = std::string(verb) + " track " + std::to_string(progress_.track);
    if (progress_.tracks >= progress_.track)
        phase += " of " + std::to_string(progress_.tracks);
    Phase(std::move(phase));
}

void ProgressParser::Figures(JobProgress::Unit unit, long done, long total, Clock::time_point now)
{
    JobProgress& p = progress_;
    if (unit != p.unit || total != p.total)
        rateStarted_ = false;
    p.unit = unit;
    p.done = done;
    p.total = total;
    const double fraction = p.Fraction();
    if (!rateStarted_) {
        rateStarted_ = true;
        rateSince_ = now;
        rateFrom_ = fraction;
        p.secondsLeft = -1;
        return;
    }
    const double seconds = std::chrono::duration<double>(now - rateSince_).count();
    if (now - rateSince_ >= kRateWindow && fraction > rateFrom_)
        p.secondsLeft = std::lround((1.0 - fraction) * seconds / (fraction - rateFrom_));
}

// "start 00:02:00, length 45:12:34 ..." of a track range being read.
bool ProgressParser::ReadRange(std::string_view rest, Clock::time_point now)
{
    const size_t at = rest.find("start ");
    if (at == std::string_view::npos)
        return false;
    rest.remove_prefix(at + 6);
    long start = 0, length = 0;
    if (!DiscTime(rest, start) || !Eat(rest, ", length ") || !DiscTime(rest, length))
        return false;
    rangeStart_ = start;
    rateStarted_ = false;
    progress_.unit = JobProgress::Unit::None; // a new measure
    Figures(JobProgress::Unit::Seconds, 0, length, now);
    return true;
}

void ProgressParser::Line(std::string_view s, Clock::time_point now)
{
    // cdrdao repeats a progress line while its figures stand still; the
    // repeat changes nothing, and a flood of them must cost next to nothing.
    if (s.empty() || (s.size() == last_.size() && std::memcmp(s.data(), last_.data(), s.size()) == 0))
        return;
    last_.assign(s.data(), s.size());
    JobProgress& p = progress_;
    long a = 0, b = 0;
    std::string_view r = s;
    switch (s.front()) {
    case 'W':
        if (Eat(r, "Wrote ") && Number(r, a) && Eat(r, " of ") && Number(r, b) && Eat(r, " MB")) {
            if (trackVerb_ != kWriting && p.phase != kWriting)
                Phase("Writing");
            Writes();
            Figures(JobProgress::Unit::Megabytes, a, b, now);
            Buffers(r, p);
            return;
        }
        if (r = s, Eat(r, "Writing track ") && Number(r, a)) {
            p.track = static_cast<int>(a);
            Writes();
            return TrackPhase(kWriting);
        }
        if (Starts(s, "Writing lead-in") || Starts(s, "Writing CD-TEXT lead-in")) {
            Writes();
            return Phase("Writing lead-in");
        }
        if (Starts(s, "Writing lead-out")) {
            Writes();
            return Phase("Writing lead-out");
        }
        break;
    case 'R':
        if (Eat(r, "Read ") && Number(r, a) && Eat(r, " of ") && Number(r, b) && Eat(r, " MB")) {
            if (p.phase.empty() || p.unit != JobProgress::Unit::Megabytes)
                Phase("Reading");
            Figures(JobProgress::Unit::Megabytes, a, b, now);
            Buffers(r, p);
            return;
        }
        if (Starts(s, "Reading toc"))
            return Phase("Reading TOC");
        if (Starts(s, "Reading..."))
            return Phase("Reading");
        break;
    case 'C':
        if (Eat(r, "Copying audio tracks ") && Number(r, a) && Eat(r, "-") && Number(r, b)) {
            p.track = static_cast<int>(a);
            p.tracks = std::max(p.tracks, static_cast<int>(b));
            TrackPhase(kReading);
            ReadRange(r, now);
            return;
        }
        if (r = s, Eat(r, "Copying data track ") && Number(r, a)) {
            p.track = static_cast<int>(a);
            TrackPhase(kReading);
            ReadRange(r, now);
            return;
        }
        break;
    case 'A':
        if (Eat(r, "Analyzing track ") && Number(r, a)) {
            p.track = static_cast<int>(a);
            Phase("Analyzing track " + std::to_string(a));
            ReadRange(r, now);
            return;
        }
        if (Starts(s, "Analyzing..."))
            return Phase("Analyzing");
        break;
    case 'T':
        // "Track 3..." while a range of audio tracks is read.
        if (trackVerb_ == kReading && Eat(r, "Track ") && Number(r, a) && r == "...") {
            p.track = static_cast<int>(a);
            return TrackPhase(kReading);
        }
        break;
    case 'V':
        // Our verifier: "Verifying track 3 of 12".
        if (Eat(r, "Verifying track ") && Number(r, a) && Eat(r, " of ") && Number(r, b)) {
            p.track = static_cast<int>(a);
            p.tracks = static_cast<int>(b);
            return TrackPhase(kVerifying);
        }
        break;
    case 'S':
        if (Starts(s, "Starting write simulation")) {
            simulation_ = true;
            return Phase("Starting simulation");
        }
        if (Starts(s, "Starting write"))
            return Phase("Starting write");
        if (Starts(s, "Starting on-the-fly CD copy") || Starts(s, "Starting CD copy"))
            return Phase("Starting copy");
        if (Starts(s, "Starting read test"))
            return Phase("Read test");
        break;
    case 'E':
    case 'P':
        if (Starts(s, "Executing power calibration") || Starts(s, "Performing optimum power calibration"))
            return Phase("Power calibration");
        break;
    case 'F':
        if (Starts(s, "Flushing cache")) {
            Phase("Flushing cache");
            p.secondsLeft = -1;
            return;
        }
        break;
    case 'B':
        if (Starts(s, "Blanking disk")) {
            Writes();
            return Phase("Blanking disk");
        }
        break;
    default:
        // The position while a range is read: the short lines the pane folds.
        if (Digit(s.front()) && s.size() <= 8 && DiscTime(r, a) && r.empty()) {
            if (p.unit == JobProgress::Unit::Seconds)
                Figures(JobProgress::Unit::Seconds, std::clamp(a - rangeStart_, 0L, p.total), p.total, now);
            return;
        }
        break;
    }
    if (Ends(s, " finished successfully.")) {
        Phase("Finished");
        p.secondsLeft = -1;
        return;
    }
    // "data.toc: 12 tracks, length 45:12:34, 203345 blocks, 456 MB"
    const size_t at = s.find(" tracks, length ");
    if (at != std::string_view::npos) {
        const size_t colon = s.rfind(": ", at);
        std::string_view n = s.substr(colon == std::string_view::npos ? 0 : colon + 2);
        if (Number(n, a) && Starts(n, " tracks, length "))
            SetTrackCount(static_cast<int>(a));
    }
}

} // namespace qm
