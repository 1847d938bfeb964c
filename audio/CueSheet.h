#pragma once
// A ripper's CUE sheet as a plan for the composer.
#include "audio/AudioPlan.h"

#include <string>
#include <vector>

namespace qm {

struct CueAlbum {
    AlbumPlan plan;
    std::vector<std::string> notes; // what was left out, for the user
};

// Reads the sheet (a regular file only); raises qm::Error when it cannot
// be read. File names are taken relative to the sheet's folder.
CueAlbum ReadCueSheet(const std::string& path);

// The same from the sheet's bytes (UTF-8, else taken as Latin-1). Each
// track runs from its INDEX 01 to where the next track begins in the same
// file (its INDEX 00, else its INDEX 01), or to the end of its file. The
// stretch from INDEX 00 to INDEX 01, and a PREGAP, become the track's gap,
// written as silence. A gap that starts in the previous file needs that
// file's length: it is probed then.
CueAlbum ParseCueSheet(const std::string& bytes, const std::string& folder);

// The names in FILE lines, as written.
std::vector<std::string> CueFileNames(const std::string& bytes);

} // namespace qm
