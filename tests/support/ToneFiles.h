#pragma once
// Music files made by the tests with libsndfile (a sine in every channel,
// its pitch differing per channel; 16-bit) and tagged with TagLib.
#include "audio/AudioPlan.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {

enum class Kind { Wav, Flac, Ogg, Opus, Mp3 };

struct Tone {
    Kind kind = Kind::Wav;
    int rate = 44100;
    int channels = 2;
    int64_t frames = 44100;
};

inline std::string WriteTone(const std::string& path, const Tone& t)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info{};
    info.samplerate = t.rate;
    info.channels = t.channels;
    const int formats[] = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
                           SF_FORMAT_OGG | SF_FORMAT_VORBIS, SF_FORMAT_OGG | SF_FORMAT_OPUS,
                           SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III};
    info.format = formats[static_cast<int>(t.kind)];
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<short> pcm(static_cast<size_t>(t.frames * t.channels));
    for (int64_t i = 0; i < t.frames; ++i)
        for (int c = 0; c < t.channels; ++c)
            pcm[static_cast<size_t>(i * t.channels + c)] =
                static_cast<short>(8000 * std::sin(2 * M_PI * (440 + 110 * c) * static_cast<double>(i) / t.rate));
    sf_writef_short(f, pcm.data(), t.frames);
    sf_close(f);
    return path;
}

inline void TagFile(const std::string& path, const AudioTags& tags)
{
    TagLib::FileRef ref(path.c_str());
    ASSERT_FALSE(ref.isNull()) << path;
    ref.tag()->setTitle(TagLib::String(tags.title, TagLib::String::UTF8));
    ref.tag()->setArtist(TagLib::String(tags.artist, TagLib::String::UTF8));
    ref.tag()->setAlbum(TagLib::String(tags.album, TagLib::String::UTF8));
    ref.tag()->setTrack(static_cast<unsigned>(tags.track));
    TagLib::PropertyMap props = ref.file()->properties();
    props.replace("ALBUMARTIST", TagLib::StringList(TagLib::String(tags.albumArtist, TagLib::String::UTF8)));
    props.replace("DISCNUMBER", TagLib::StringList(TagLib::String(std::to_string(tags.disc) + "/2")));
    ref.file()->setProperties(props);
    ASSERT_TRUE(ref.save()) << path;
}

} // namespace qm::test
