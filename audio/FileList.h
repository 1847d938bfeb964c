#pragma once
// Which files a drop or an "add" names, and the order they go on the CD.
#include "audio/AudioPlan.h"

#include <string>
#include <vector>

namespace qm {

struct SkippedPath {
    std::string path;
    std::string reason;
};

struct ExpandedPaths {
    std::vector<std::string> files;
    std::vector<SkippedPath> skipped;
};

// Folders become the audio files in them and their subfolders (known
// extensions only, other files are passed over quietly); a named file is
// kept whatever its extension. Anything that is not a regular file (a FIFO,
// a device, a socket) is skipped and named. Links to folders are not
// followed inside a folder, so a loop cannot hold us.
ExpandedPaths ExpandPaths(const std::vector<std::string>& paths);

// Music the composer reads, by its extension (formats/MusicTypes.h).
bool HasAudioExtension(const std::string& path);

// "track2" before "track10"; letters without regard to ASCII case.
bool NaturalLess(const std::string& a, const std::string& b);

// Tagged files by disc and track number, then the untagged ones by file
// name in natural order. Stable for equal keys.
void OrderForCd(std::vector<ProbeResult>& files);

} // namespace qm
