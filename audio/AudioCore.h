#pragma once
// The half of the composer that needs the codec libraries (libsndfile with
// its codecs, libsoxr, TagLib): Probe.h's ProbeFile and Compose.h's Compose.
// The program builds it as a module of its own and opens it when the Audio
// CD page is first used, so that a start pays nothing for those libraries;
// in the program those two functions call into the module
// (AudioCoreLoader.cpp). Tests, tools and benchmarks link the code itself
// (quillmoor_audio).
#include "audio/AudioPlan.h"
#include "audio/Compose.h"

#include <atomic>
#include <string>

namespace qm {

// What crosses the module's edge: no exception does, an error comes back
// as its text.
class AudioCore {
public:
    virtual ProbeResult ProbeFile(const std::string& path) const = 0;
    // Compose's result; error is empty, else the text Compose raised.
    virtual ComposeResult Compose(const AlbumPlan& plan, const std::string& folder, const ComposeProgress& progress,
                                  const std::atomic<bool>* cancel, std::string& error) const = 0;

protected:
    ~AudioCore() = default;
};

// The module, and its one exported function: the core for this version of
// the interface, null for another (a module left from another build).
constexpr char kAudioCoreModule[] = "audio";
constexpr char kAudioCoreEntry[] = "quillmoor_audio_core";
constexpr int kAudioCoreVersion = 1;
using AudioCoreEntry = const AudioCore* (*)(int version);

// The program's side. Opens the module the first time (from any thread;
// later calls return at once): empty when the core is there, else why not,
// said for the user.
std::string LoadAudioCore();

// Tests make the next LoadAudioCore look again (SetModuleDirForTesting
// says where).
void ForgetAudioCoreForTesting();

} // namespace qm
