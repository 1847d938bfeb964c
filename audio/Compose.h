#pragma once
// Decodes an album plan into one continuous 44.1 kHz 16-bit stereo WAV and
// the TOC that cdrdao writes it from: <folder>/audio.wav and audio.toc.
// Meant for a worker thread; it touches no window.
#include "audio/AudioPlan.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qm {

// fraction of the whole in [0, 1], and the index of the track being made.
using ComposeProgress = std::function<void(double fraction, size_t track)>;

struct ComposeResult {
    bool completed = false; // false: cancelled, and nothing was left behind
    std::string wavPath, tocPath;
    // Any CD-Text in the TOC: the write then needs driver option 0x10.
    bool cdText = false;
    // Where each track starts (its pregap included) in the WAV, and the
    // WAV's length, in CD frames.
    std::vector<int64_t> trackStartFrames;
    int64_t totalFrames = 0;
};

// Both files are written under temporary names and renamed only when
// whole; on an error (raised as qm::Error) or a cancel they are removed.
// A track boundary falls on the CD frame nearest to where the audio
// changes tracks: nothing is inserted there, so gapless stays gapless.
// cancel may be null; progress may be empty.
ComposeResult Compose(const AlbumPlan& plan, const std::string& folder, const ComposeProgress& progress,
                      const std::atomic<bool>* cancel);

} // namespace qm
