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
// remaining capacity (DiskCapacity.h); 0: not known.
PlanChecks CheckPlan(const AlbumPlan& plan, const std::vector<ProbeResult>& probes, int64_t capacityFrames = 0);

} // namespace qm
