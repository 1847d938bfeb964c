#pragma once
// How many tracks a TOC file or CUE sheet holds, so that a write can say
// "track 3 of 12" before cdrdao gets there.
#include <string>

namespace qm {

// The TRACK statements of a TOC file (not those in strings or comments).
int TracksInToc(const std::string& text);
// Lines of a CUE sheet whose first word is TRACK, in any letter case.
int TracksInCue(const std::string& text);
// The same for a file, read as a CUE sheet or a TOC by its name; 0 when it
// cannot be read. Reads at most 1 MiB: a TOC file is small, and a wrong
// choice must not stall the window.
int TracksInImageFile(const std::string& path);

} // namespace qm
