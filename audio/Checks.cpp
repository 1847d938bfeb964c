#include "audio/Checks.h"

#include "audio/CdTime.h"
#include "audio/CdText.h"
#include "text/Latin1.h"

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
    TextChecks(SIZE_MAX, "Album songwriter", plan.songwriter, out.tracks);
    TextChecks(SIZE_MAX, "Album composer", plan.composer, out.tracks);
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
        TextChecks(i, "Songwriter", t.songwriter, out.tracks);
        TextChecks(i, "Composer", t.composer, out.tracks);
    }
    out.totalFrames = (samples + kFrameSamples - 1) / kFrameSamples;
    out.over74 = kFirstPregapFrames + out.totalFrames > k74MinuteFrames;
    out.over80 = kFirstPregapFrames + out.totalFrames > k80MinuteFrames;
    out.overCapacity = capacityFrames > 0 && out.totalFrames > capacityFrames;
    return out;
}

namespace {

// "3:07" of frames, rounded up so an excess of a frame shows.
// A length is rounded up, a disc's room down, as cdrdao's disk-info
// ("79:59:74") says it.
std::string MinutesText(int64_t frames, bool room = false)
{
    const int64_t seconds = (frames + (room ? 0 : 74)) / 75;
    const int64_t s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string TrackName(size_t i, const TrackPlan& t)
{
    std::string name = "Track " + std::to_string(i + 1);
    if (!t.title.empty())
        name += " (\"" + t.title + "\")";
    return name;
}

std::string SecondsText(int64_t cdSamples)
{
    const int64_t tenths = (cdSamples * 10 + kCdRate / 2) / kCdRate;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

} // namespace

int64_t CapacityOfMinutes(int minutes) { return int64_t{minutes} * 60 * 75 - kFirstPregapFrames; }

WriteCheck CheckBeforeWrite(const AlbumPlan& plan, const std::vector<ProbeResult>& probes, int64_t capacityFrames,
                            bool overburn)
{
    WriteCheck w;
    std::vector<std::string>& no = w.refusals;
    if (plan.tracks.empty())
        no.push_back("There are no tracks to write.");
    if (plan.tracks.size() > kMaxTracks)
        no.push_back("The compilation has " + std::to_string(plan.tracks.size()) +
                     " tracks; a CD holds at most 99. Remove " + std::to_string(plan.tracks.size() - kMaxTracks) + ".");
    if (!plan.catalog.empty() && CleanCatalog(plan.catalog).empty())
        no.push_back("The catalogue number \"" + plan.catalog + "\" is not valid: it has 13 digits.");
    for (size_t i = 0; i < plan.tracks.size(); ++i) {
        const TrackPlan& t = plan.tracks[i];
        const ProbeResult* p = i < probes.size() ? &probes[i] : nullptr;
        if (!p || !p->decodable) {
            no.push_back(TrackName(i, t) + " cannot be decoded: " + (p ? p->reason : std::string("not looked at")) +
                         ".");
        } else if (const int64_t n = TrackCdSamples(t, *p); n < kMinTrackSamples) {
            no.push_back(TrackName(i, t) + " is " + SecondsText(n) + " long; a CD track lasts at least 4 s.");
        }
        if (i > 0 && (t.gapSamples < 0 || t.gapSamples > kMaxGapSamples))
            no.push_back(TrackName(i, t) + ": the gap before it is " + SecondsText(t.gapSamples) +
                         "; it may be 0 to 10 s.");
        if (!t.isrc.empty() && CleanIsrc(t.isrc).empty())
            no.push_back(TrackName(i, t) + ": the ISRC \"" + t.isrc +
                         "\" is not valid: it has 12 characters, two letters (country), three letters or digits "
                         "(registrant), two digits (year) and five digits.");
    }
    w.totalFrames = CheckPlan(plan, probes).totalFrames;
    w.capacityFrames = capacityFrames > 0 ? capacityFrames : CapacityOfMinutes(80);
    w.excessFrames = std::max<int64_t>(w.totalFrames - w.capacityFrames, 0);
    if (w.excessFrames > 0 && !overburn)
        no.push_back("The compilation lasts " + MinutesText(w.totalFrames) + ", " + MinutesText(w.excessFrames) +
                     " more than the disc holds (" + MinutesText(w.capacityFrames, true) +
                     "). Remove tracks, or choose Overburn to try writing past the disc's end.");
    if (!no.empty()) {
        w.verdict = WriteVerdict::Refuse;
    } else if (w.excessFrames > 0) {
        w.verdict = WriteVerdict::AskOverburn;
        w.question = "The compilation lasts " + MinutesText(w.totalFrames) + ", " + MinutesText(w.excessFrames) +
                     " more than the disc holds (" + MinutesText(w.capacityFrames, true) +
                     "). Writing past the end of a disc (overburning) fails on many drives and discs: the write "
                     "may stop near the end and leave the disc unusable. Write anyway?";
    }
    return w;
}

} // namespace qm
