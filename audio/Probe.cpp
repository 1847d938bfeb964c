#include "audio/Probe.h"

#include "audio/SoundFile.h"
#include "platform/Files.h"

#include <cstdlib>
#include <taglib/fileref.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>

namespace qm {
namespace {

std::string Utf8(const TagLib::String& s) { return s.to8Bit(true); }

// "3" and "3/12" both give 3.
int LeadingNumber(const TagLib::PropertyMap& props, const char* key)
{
    const auto it = props.find(key);
    if (it == props.end() || it->second.isEmpty())
        return 0;
    return std::atoi(it->second.front().toCString());
}

std::string First(const TagLib::PropertyMap& props, const char* key)
{
    const auto it = props.find(key);
    return it == props.end() || it->second.isEmpty() ? std::string() : Utf8(it->second.front());
}

AudioTags ReadTags(const std::string& path)
{
    AudioTags tags;
    // Through the same regular-file open as the audio: TagLib would wait
    // in open() for a FIFO put in the file's place.
    Fd fd;
    uint64_t size = 0;
    if (!OpenRegularFile(path, fd, size).empty())
        return tags;
    TagLib::FileStream stream(fd.release(), true); // closes it
    TagLib::FileRef ref(&stream, false);
    if (ref.isNull() || !ref.tag())
        return tags;
    const TagLib::Tag* tag = ref.tag();
    tags.title = Utf8(tag->title());
    tags.artist = Utf8(tag->artist());
    tags.album = Utf8(tag->album());
    tags.track = static_cast<int>(tag->track());
    const TagLib::PropertyMap props = ref.file()->properties();
    tags.albumArtist = First(props, "ALBUMARTIST");
    tags.disc = LeadingNumber(props, "DISCNUMBER");
    return tags;
}

} // namespace

ProbeResult ProbeFile(const std::string& path)
{
    ProbeResult r;
    r.path = path;
    SoundFile file;
    r.reason = file.OpenForReading(path);
    if (!r.reason.empty())
        return r;
    r.rate = file.Info().samplerate;
    r.channels = file.Info().channels;
    r.samples = file.Info().frames;
    r.decodable = true;
    r.tags = ReadTags(path);
    return r;
}

} // namespace qm
