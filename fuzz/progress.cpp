// cdrdao's lines read for the progress: the same bytes give the same
// progress however the pipe cut them into deliveries, and the figures stay
// within their ranges.
#include "Check.h"
#include "jobs/ProgressParser.h"

#include <string>

using namespace qm;

namespace {

bool Same(const JobProgress& a, const JobProgress& b)
{
    return a.state == b.state && a.phase == b.phase && a.track == b.track && a.tracks == b.tracks &&
           a.unit == b.unit && a.done == b.done && a.total == b.total && a.fifo == b.fifo && a.drive == b.drive &&
           a.secondsLeft == b.secondsLeft && a.result == b.result;
}

void CheckRanges(const JobProgress& p)
{
    FUZZ_CHECK(p.Percent() >= 0 && p.Percent() <= 100);
    FUZZ_CHECK(p.Fraction() >= 0.0 && p.Fraction() <= 1.0);
    FUZZ_CHECK(p.track >= 0 && p.tracks >= 0);
    FUZZ_CHECK(p.fifo >= -1 && p.drive >= -1);
    FUZZ_CHECK(p.secondsLeft >= -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte: the track count told beforehand, and how the rest is cut.
    const int known = data[0] % 16;
    const unsigned cut = data[0] / 16 + 1;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;

    const auto t0 = ProgressParser::Clock::time_point{} + std::chrono::hours(1);
    ProgressParser whole, pieces, timed;
    for (ProgressParser* p : {&whole, &pieces, &timed}) {
        p->Start(t0);
        if (known)
            p->SetTrackCount(known);
    }
    whole.Feed(text, length, t0);
    // Pieces of 1 to 16 bytes, as a slow pipe gives them.
    size_t at = 0;
    for (unsigned n = 0; at < length; ++n) {
        const size_t piece = std::min<size_t>(length - at, (cut * (n + 3) * 7) % 16 + 1);
        pieces.Feed(text + at, piece, t0);
        timed.Feed(text + at, piece, t0 + std::chrono::seconds(n));
        CheckRanges(timed.Progress());
        at += piece;
    }
    FUZZ_CHECK(Same(whole.Progress(), pieces.Progress()));
    CheckRanges(whole.Progress());

    whole.Finish(true, "Done", t0);
    pieces.Finish(true, "Done", t0);
    timed.Finish(false, "Failed (exit status 1)", t0 + std::chrono::hours(1));
    FUZZ_CHECK(Same(whole.Progress(), pieces.Progress()));
    CheckRanges(timed.Progress());
    FUZZ_CHECK(timed.Progress().secondsLeft == -1);
    return 0;
}
