// The program's ProbeFile and Compose: the module's (AudioCore.h), opened
// on the first call.
#include "audio/AudioCore.h"

#include "audio/Probe.h"
#include "platform/Error.h"
#include "platform/Module.h"

#include <mutex>

namespace qm {
namespace {

// coreMutex guards the three variables below. It is held while the module opens, so a second
// thread waits for that outcome, and released before any probing or composing.
std::mutex coreMutex;
bool tried = false;
const AudioCore* core = nullptr;
std::string problem;

// The core, or null with problem set.
const AudioCore* Core()
{
    std::lock_guard<std::mutex> lock(coreMutex);
    // A failure is remembered too: nothing looks for the module again until
    // ForgetAudioCoreForTesting clears tried.
    if (tried)
        return core;
    tried = true;
    std::string why;
    if (const ModuleFunction entry = OpenModuleEntry(kAudioCoreModule, kAudioCoreEntry, why)) {
        core = reinterpret_cast<AudioCoreEntry>(entry)(kAudioCoreVersion);
        if (!core)
            why = std::string(kAudioCoreModule) + kModuleSuffix + " is from another build of Quillmoor";
    }
    if (!core)
        problem = "Quillmoor's audio part cannot be loaded, so music files cannot be read or composed. " + why +
                  ". Installing Quillmoor again brings it back.";
    return core;
}

} // namespace

std::string LoadAudioCore()
{
    // Core takes the same mutex, which is not recursive, so the lock here may come only after Core
    // has returned.
    Core();
    std::lock_guard<std::mutex> lock(coreMutex);
    return core ? std::string() : problem;
}

void ForgetAudioCoreForTesting()
{
    std::lock_guard<std::mutex> lock(coreMutex);
    tried = false;
    core = nullptr;
    problem.clear();
}

ProbeResult ProbeFile(const std::string& path)
{
    if (const AudioCore* c = Core())
        return c->ProbeFile(path);
    ProbeResult r;
    r.path = path;
    // Core has failed at this point, so this hands back the stored problem; decodable keeps its
    // default, false.
    r.reason = LoadAudioCore();
    return r;
}

ComposeResult Compose(const AlbumPlan& plan, const std::string& folder, const ComposeProgress& progress,
                      const std::atomic<bool>* cancel)
{
    const AudioCore* c = Core();
    if (!c)
        RaiseError(LoadAudioCore());
    std::string error;
    ComposeResult r = c->Compose(plan, folder, progress, cancel, error);
    // The module reports failure as text, which becomes an exception again on this side of the
    // edge.
    if (!error.empty())
        RaiseError(error);
    return r;
}

} // namespace qm
