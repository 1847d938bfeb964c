#pragma once
// What the window shows before composing: per track, what will happen to
// it or what is wrong; for the whole, whether it fits.
#include "audio/AudioPlan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

enum class CheckKind {
    Undecodable,  // the file cannot be decoded (note: why)
    TooShort,     // under 4 seconds: cdrdao refuses it without --force
    Resampled,    // not 44.1 kHz
    MadeStereo,   // mono, the same on both sides
    MixedDown,    // more than two channels
    NotLatin1,    // CD-Text characters Latin-1 lacks become '?'
    CutTo160,     // a CD-Text field over 160 characters is cut
};

struct TrackCheck {
    size_t track = 0; // index into the plan's tracks; SIZE_MAX for the album's own text
    CheckKind kind;
    std::string note; // for the user, in English
};

struct PlanChecks {
    std::vector<TrackCheck> tracks;
    // The tracks in CD frames (blocks), gaps included, as cdrdao's toc-info
    // counts them and as disk-info's capacity is given.
    int64_t totalFrames = 0;
    // Against a 74 and 80 minute disc, which also hold cdrdao's 2 s before
    // track 1.
    bool over74 = false, over80 = false;
    bool overCapacity = false; // only with a capacity given
};

// How long the track will be on the CD, in 44.1 kHz samples, its gap not
// included: the table's length column.
int64_t TrackCdSamples(const TrackPlan& track, const ProbeResult& probe);

// probes[i] is what ProbeFile said of plan.tracks[i].path.
// capacityFrames: what the disc in the drive can still take, disk-info's
// room (DiscState::FreeFrames, commands/DiscState.h); 0: not known.
PlanChecks CheckPlan(const AlbumPlan& plan, const std::vector<ProbeResult>& probes, int64_t capacityFrames = 0);

// The room on a disc of that many minutes as disk-info counts it (without
// the 2 s before track 1): 80 gives 359850 frames.
int64_t CapacityOfMinutes(int minutes);

enum class WriteVerdict {
    Go,          // nothing stands in the way
    Refuse,      // refusals says why; nothing may be decoded or written
    AskOverburn, // too long for the disc, Overburn chosen: ask question first
};

struct WriteCheck {
    WriteVerdict verdict = WriteVerdict::Go;
    // For the user, each naming the track (number and title) or the amount.
    std::vector<std::string> refusals;
    // With AskOverburn: the question, naming the excess and the risk, to be
    // answered "Write anyway" or "Cancel".
    std::string question;
    int64_t totalFrames = 0;    // the music and its gaps, as CheckPlan counts
    int64_t capacityFrames = 0; // what it was measured against
    int64_t excessFrames = 0;   // over the capacity; 0 when it fits
};

// The checks before any work, over the track lengths known from probing
// (nothing is decoded): every track decodable and at least 4 s, at most 99
// tracks, gaps 0 to 10 s, ISRCs and the catalogue number valid (see
// CleanIsrc, CleanCatalog), and the whole within capacityFrames, the room
// of the blank disc in the writer (DiscState::FreeFrames) or, when
// no disc was seen (0 or less), of an 80-minute disc. A compilation that is
// too long is refused, or with overburn asked about.
// probes[i] is what ProbeFile said of plan.tracks[i].path.
WriteCheck CheckBeforeWrite(const AlbumPlan& plan, const std::vector<ProbeResult>& probes, int64_t capacityFrames,
                            bool overburn);

} // namespace qm
