#pragma once
// Decodes an album plan into one continuous 44.1 kHz 16-bit stereo WAV and
// the TOC that cdrdao writes it from, and says where such files go.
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
    // Any CD-Text in the TOC (a CD_TEXT block): its write needs the
    // writer's CD-Text flag, which the write's plan adds.
    bool cdText = false;
    // Where each track starts (its pregap included) in the WAV, and the
    // WAV's length, in CD frames.
    std::vector<int64_t> trackStartFrames;
    int64_t totalFrames = 0;
};

// Writes <folder>/audio.wav and audio.toc; where either name is taken
// already, audio-2.wav and audio-2.toc, and so on: nothing that was there
// is replaced. Both files are written under temporary names and get their
// own only when whole; on an error (raised as qm::Error) or a cancel
// nothing is left behind. Codes that are not valid (see CleanIsrc and
// CleanCatalog) are refused with an error naming them. A track's audio
// pregap (TrackPlan) is marked as its pregap (START in the TOC) and kept.
// A track boundary falls on the CD frame nearest to where the audio
// changes tracks: nothing is inserted there, so gapless stays gapless.
// cancel may be null; progress may be empty.
ComposeResult Compose(const AlbumPlan& plan, const std::string& folder, const ComposeProgress& progress,
                      const std::atomic<bool>* cancel);

// Where composed audio goes: the user's cache folder for us,
// $XDG_CACHE_HOME/quillmoor, else ~/.cache/quillmoor (an XDG_CACHE_HOME
// that is not an absolute path counts as unset). Nothing is created.
std::string ComposeCacheDir();

// A new, empty folder of its own for one write, made (with the cache
// folder, if need be) readable by the user alone: <base>/write-<n>. Raises
// qm::Error when it cannot be made.
std::string NewComposeFolder(const std::string& base = ComposeCacheDir());

// Removes what Compose made (its WAV and TOC, nothing else), then the
// folder, if that is empty now and was made by NewComposeFolder. Call it
// after the last copy has been written, unless the user keeps the audio.
// Empty when done, else what could not be removed.
std::string RemoveComposed(const ComposeResult& composed);

} // namespace qm
