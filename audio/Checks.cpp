#include "audio/Checks.h"

#include "audio/CdStream.h"
#include "audio/CdText.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qm {
namespace {

void TextChecks(size_t track, const char* field, const std::string& text, std::vector<TrackCheck>& out)
{
    const CdTextField f = ToCdText(text);
    if (f.replaced)
        out.push_back({track, CheckKind::NotLatin1,
                       std::string(field) + ": characters that CD-Text cannot hold become '?': " + Latin1ToUtf8(f.latin1)});
    if (f.cut)
        out.push_back({track, CheckKind::CutTo160,
                       std::string(field) + ": longer than 160 characters, cut"});
}

// Range of the track in CD samples, as the composer will make it.
int64_t TrackSamples(const TrackPlan& t, const ProbeResult& p)
{
    const int64_t start = std::min(FramesToSamples(std::max<int64_t>(t.startFrames, 0), p.rate), p.samples);
    int64_t n = p.samples - start;
    if (t.lengthFrames >= 0)
        n = std::min(n, FramesToSamples(t.lengthFrames, p.rate));
    return ToCdSamples(n, p.rate);
}

// "... : 79:59:74 (359849 blocks, 702/807 MB)" gives 359849; n/a gives -1.
int64_t BlocksOf(const std::string& line)
{
    const size_t open = line.find('(');
    if (open == std::string::npos)
        return -1;
    char* end = nullptr;
    const long long v = std::strtoll(line.c_str() + open + 1, &end, 10);
    if (end == line.c_str() + open + 1 || std::strncmp(end, " blocks", 7) != 0)
        return -1;
    return v;
}

} // namespace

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
            const int64_t n = TrackSamples(t, *p);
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

DiskCapacity ParseDiskCapacity(const std::string& diskInfoOutput)
{
    DiskCapacity c;
    for (const std::string& line : SplitTextLines(diskInfoOutput)) {
        if (line.rfind("Total Capacity", 0) == 0)
            c.totalFrames = BlocksOf(line);
        else if (line.rfind("Remaining Capacity", 0) == 0)
            c.remainingFrames = BlocksOf(line);
    }
    return c;
}

} // namespace qm
