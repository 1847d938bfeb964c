#pragma once
// Two compilations alike in everything a CUE sheet keeps: disc texts and
// codes, and per track its file, place, texts, ISRC, gap and pregap.
#include "audio/AudioPlan.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::test {

inline void ExpectSamePlan(const AlbumPlan& a, const AlbumPlan& b)
{
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.performer, b.performer);
    EXPECT_EQ(a.songwriter, b.songwriter);
    EXPECT_EQ(a.composer, b.composer);
    EXPECT_EQ(a.catalog, b.catalog);
    ASSERT_EQ(a.tracks.size(), b.tracks.size());
    for (size_t i = 0; i < a.tracks.size(); ++i) {
        SCOPED_TRACE("track " + std::to_string(i + 1));
        const TrackPlan &x = a.tracks[i], &y = b.tracks[i];
        EXPECT_EQ(x.path, y.path);
        EXPECT_EQ(x.startFrames, y.startFrames);
        EXPECT_EQ(x.lengthFrames, y.lengthFrames);
        EXPECT_EQ(x.title, y.title);
        EXPECT_EQ(x.performer, y.performer);
        EXPECT_EQ(x.songwriter, y.songwriter);
        EXPECT_EQ(x.composer, y.composer);
        EXPECT_EQ(x.isrc, y.isrc);
        EXPECT_EQ(x.gapSamples, y.gapSamples);
        EXPECT_EQ(x.index1Frames, y.index1Frames);
        EXPECT_EQ(x.audioPregapFrames, y.audioPregapFrames);
    }
}

} // namespace qm::test
