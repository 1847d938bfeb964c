#include "audio/Checks.h"

#include "audio/CdTime.h"
#include "audio/CdText.h"

#include <algorithm>

namespace qm {
namespace {

void TextChecks(size_t track, const char* field, const std::string& text, std::vector<TrackCheck>& out)
{
    const CdTextField f = ToCdText(text);
    if (f.replaced)
        out.push_back({track, CheckKind::NotLatin1,
                       std::string(field) + ": characters that CD-Text cannot hold become '?': " +
                           Latin1ToUtf8(f.latin1)});
    if (f.cut)
        out.push_back({track, CheckKind::CutTo160, std::string(field) + ": longer than 160 characters, cut"});
}

} // namespace

int64_t TrackCdSamples(const TrackPlan& t, const ProbeResult& p)
{
    if (!p.decodable || p.rate <= 0)
        return 0;
    const int64_t start = std::min(FramesToSamples(std::max<int64_t>(t.startFrames, 0), p.rate), p.samples);
    int64_t n = p.samples - start;
    if (t.lengthFrames >= 0)
        n = std::min(n, FramesToSamples(t.lengthFrames, p.rate));
    return ToCdSamples(n, p.rate);
}

PlanChecks CheckPlan(const AlbumPlan& plan, const std::vector<ProbeResult>& probes, int64_t capacityFrames)
{
    PlanChecks out;
    TextChecks(SIZE_MAX, "Album title", plan.title, out.tracks);
    TextChecks(SIZE_MAX, "Album performer", plan.performer, out.tracks);
    int64_t samples = 0;
    for (size_t i = 0; i < plan.tracks.size(); ++i) {
        const TrackPlan& t = plan.tracks[i];
        if (i)
            samples += (std::max<int64_t>(t.gapSamples, 0) + kFrameSamples / 2) / kFrameSamples * kFrameSamples;
        const ProbeResult* p = i < probes.size() ? &probes[i] : nullptr;
        if (!p || !p->decodable) {
            out.tracks.push_back({i, CheckKind::Undecodable,
                                  "cannot be decoded: " + (p ? p->reason : std::string("not looked at"))});
        } else {
            const int64_t n = TrackCdSamples(t, *p);
            samples += n;
            if (n < kMinTrackSamples)
                out.tracks.push_back({i, CheckKind::TooShort, "shorter than 4 seconds"});
            if (p->rate != kCdRate)
                out.tracks.push_back({i, CheckKind::Resampled,
                                      "resampled from " + std::to_string(p->rate) + " Hz to 44100 Hz"});
            if (p->channels == 1)
                out.tracks.push_back({i, CheckKind::MadeStereo, "mono, played on both sides"});
            else if (p->channels > 2)
                out.tracks.push_back({i, CheckKind::MixedDown,
                                      std::to_string(p->channels) + " channels mixed down to stereo"});
        }
        TextChecks(i, "Title", t.title, out.tracks);
        TextChecks(i, "Performer", t.performer, out.tracks);
    }
    out.totalFrames = (samples + kFrameSamples - 1) / kFrameSamples;
    out.over74 = kFirstPregapFrames + out.totalFrames > k74MinuteFrames;
    out.over80 = kFirstPregapFrames + out.totalFrames > k80MinuteFrames;
    out.overCapacity = capacityFrames > 0 && out.totalFrames > capacityFrames;
    return out;
}

} // namespace qm
