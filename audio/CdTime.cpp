/*
 * Converts counts in integers, to the nearest sample: 1 frame at 48000 Hz gives 640.
 */
#include "audio/CdTime.h"

namespace qm {

int64_t FramesToSamples(int64_t frames, int rate) { return (frames * rate + 37) / 75; }

int64_t ToCdSamples(int64_t samples, int rate)
{
    return rate == kCdRate ? samples : (samples * kCdRate + rate / 2) / rate;
}

} // namespace qm
