#include "formats/MusicTypes.h"

#include <algorithm>
#include <iterator>

namespace qm {
namespace {

struct MusicType {
    const char* extension;
    bool composerReads;
    bool compressed;
};

// WAV is what cdrdao reads itself; AIFF holds the big-endian samples that
// cdrdao's raw audio is.
constexpr MusicType kMusicTypes[] = {
    {"wav", true, false},   {"aif", true, false},   {"aiff", true, false}, {"flac", true, true},
    {"ogg", true, true},    {"oga", true, true},    {"opus", true, true},  {"mp3", true, true},
    {"m4a", false, true},   {"aac", false, true},   {"wma", false, true},  {"ape", false, true},
    {"wv", false, true},
};

const MusicType* TypeOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
        return nullptr;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const auto it = std::find_if(std::begin(kMusicTypes), std::end(kMusicTypes),
                                 [&](const MusicType& t) { return ext == t.extension; });
    return it == std::end(kMusicTypes) ? nullptr : it;
}

} // namespace

bool IsMusicTheComposerReads(const std::string& name)
{
    const MusicType* t = TypeOf(name);
    return t && t->composerReads;
}

bool IsCompressedMusic(const std::string& name)
{
    const MusicType* t = TypeOf(name);
    return t && t->compressed;
}

} // namespace qm
