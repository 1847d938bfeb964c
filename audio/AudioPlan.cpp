#include "audio/AudioPlan.h"

#include <cctype>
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

namespace {

// Letters in upper case, without the blanks and hyphens people type between groups.
std::string Compact(const std::string& typed)
{
    std::string out;
    for (const char c : typed)
        if (c != ' ' && c != '-' && c != '\t')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Digits(const std::string& s, size_t from, size_t count)
{
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

} // namespace

std::string CleanIsrc(const std::string& typed)
{
    const std::string s = Compact(typed);
    if (s.size() != 12)
        return {};
    for (size_t i = 0; i < 2; ++i)
        if (s[i] < 'A' || s[i] > 'Z')
            return {};
    for (size_t i = 2; i < 5; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])) && (s[i] < 'A' || s[i] > 'Z'))
            return {};
    return Digits(s, 5, 7) ? s : std::string();
}

std::string CleanCatalog(const std::string& typed)
{
    const std::string s = Compact(typed);
    return s.size() == 13 && Digits(s, 0, 13) ? s : std::string();
}

} // namespace qm
