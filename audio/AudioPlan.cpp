#include "audio/AudioPlan.h"

#include <filesystem>

namespace qm {

AlbumPlan PlanFromProbes(const std::vector<ProbeResult>& probes)
{
    AlbumPlan plan;
    if (probes.empty())
        return plan;
    plan.title = probes.front().tags.album;
    std::string albumArtist = probes.front().tags.albumArtist, artist = probes.front().tags.artist;
    for (const ProbeResult& p : probes) {
        TrackPlan t;
        t.path = p.path;
        t.title = p.tags.title.empty() ? std::filesystem::path(p.path).stem().string() : p.tags.title;
        t.performer = p.tags.artist.empty() ? p.tags.albumArtist : p.tags.artist;
        t.gapSamples = plan.tracks.empty() ? 0 : kDefaultGapSamples;
        plan.tracks.push_back(t);
        if (p.tags.albumArtist != albumArtist)
            albumArtist.clear();
        if (p.tags.artist != artist)
            artist.clear();
    }
    plan.performer = albumArtist.empty() ? artist : albumArtist;
    return plan;
}

} // namespace qm
