#pragma once
// Counts of samples at a file's own rate and at the CD's, from CD frames.
#include "audio/AudioPlan.h"

#include <cstdint>

namespace qm {

// Source samples at rate for a count of CD frames (1/75 s).
int64_t FramesToSamples(int64_t frames, int rate);
// 44.1 kHz samples for source samples at rate.
int64_t ToCdSamples(int64_t samples, int rate);

} // namespace qm
