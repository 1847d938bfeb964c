// The module's side of AudioCore.h: the one function it exports.
#include "audio/AudioCore.h"

#include "audio/Probe.h"

#include <exception>

namespace qm {
namespace {

class LinkedAudioCore final : public AudioCore {
public:
    ProbeResult ProbeFile(const std::string& path) const override
    {
        try {
            // The qualified name reaches the free function; without it the method would call
            // itself.
            return qm::ProbeFile(path);
        } catch (const std::exception& e) {
            // decodable keeps its default, false, so a raised error looks like any other file that
            // cannot be decoded.
            ProbeResult r;
            r.path = path;
            r.reason = e.what();
            return r;
        }
    }

    ComposeResult Compose(const AlbumPlan& plan, const std::string& folder, const ComposeProgress& progress,
                          const std::atomic<bool>* cancel, std::string& error) const override
    {
        try {
            return qm::Compose(plan, folder, progress, cancel);
        } catch (const std::exception& e) {
            error = e.what();
            // The caller takes an empty error for success, so an exception without text needs
            // words of its own.
            if (error.empty())
                error = "Composing failed.";
        }
        return {};
    }
};

} // namespace
} // namespace qm

extern "C" const qm::AudioCore* quillmoor_audio_core(int version)
{
    // One instance serves every caller; they get a plain pointer and, the interface's destructor
    // being protected, cannot delete it.
    static const qm::LinkedAudioCore core;
    return version == qm::kAudioCoreVersion ? &core : nullptr;
}
