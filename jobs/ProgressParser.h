#pragma once
// Reads cdrdao's own lines for what a user wants at a glance: the phase, how
// far the job is, the buffer fill while writing and the time left. It is fed
// every delivery as the tool wrote it and keeps its own partial line, so it
// sees each line whole, also the ones that the pane folds away or splits.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

struct JobProgress {
    enum class State { Idle, Running, Succeeded, Failed };
    // What done and total count: MB written or read, or seconds of disc time
    // while reading a track range.
    enum class Unit { None, Megabytes, Seconds };

    State state = State::Idle;
    std::string phase;   // "Writing track 3 of 12", "Reading", "Flushing cache"; may be empty
    int track = 0;       // the track being written or read, 0: none yet
    int tracks = 0;      // how many there are, 0: not known
    Unit unit = Unit::None;
    long done = 0, total = 0;
    int fifo = -1, drive = -1; // buffer fill in percent, -1: not told
    long secondsLeft = -1;     // -1 until the rate is known
    std::string result;        // at the end: "Done", or "Failed (exit status 1)"
    // The tool has begun to change the disc (its lead-in, a track, the
    // blanking): stopping it now spoils the disc. A simulation never does.
    bool writingStarted = false;

    bool HasFigures() const { return unit != Unit::None && total > 0; }
    // 0..1; only meaningful with figures.
    double Fraction() const;
    int Percent() const;
};

class ProgressParser {
public:
    using Clock = std::chrono::steady_clock;
    // How long the figures must run before a rate is trusted.
    static constexpr std::chrono::seconds kRateWindow{5};

    // A new job: everything of the last one is forgotten.
    void Start(Clock::time_point now);
    void Feed(const char* data, size_t size, Clock::time_point now);
    // The job has ended; the partial line left over is read as a whole one.
    void Finish(bool succeeded, const std::string& result, Clock::time_point now);
    // The number of tracks, when it is known before the tool says it.
    void SetTrackCount(int tracks);

    const JobProgress& Progress() const { return progress_; }
    // How long the job has run (until Finish).
    Clock::duration Elapsed(Clock::time_point now) const;

private:
    void Line(std::string_view line, Clock::time_point now);
    void Figures(JobProgress::Unit unit, long done, long total, Clock::time_point now);
    void Phase(std::string phase);
    void TrackPhase(const char* verb);
    void Writes();
    bool ReadRange(std::string_view rest, Clock::time_point now);

    JobProgress progress_;
    std::string carry_;
    bool overlong_ = false; // the carried line is too long to be one of cdrdao's
    const char* trackVerb_ = nullptr; // "Writing" or "Reading" while tracks are counted
    bool simulation_ = false;         // "Starting write simulation": nothing reaches the disc
    std::string last_;                // the last line read, whole
    // Reading: where the current range starts, in seconds of disc time.
    long rangeStart_ = 0;
    // The rate is measured from the first figures of the current measure.
    bool rateStarted_ = false;
    Clock::time_point rateSince_{};
    double rateFrom_ = 0;
    Clock::time_point started_{}, ended_{};
};

} // namespace qm
