#pragma once
// How many tracks a TOC file or CUE sheet holds, so that a write can say
// "track 3 of 12" before cdrdao gets there.
#include <string>

namespace qm {

// Lines whose first word is TRACK, in either format; 0 for none.
int TracksInImage(const std::string& text);
// The same for a file; 0 when it cannot be read. Reads at most 1 MiB: a
// TOC file is small, and a wrong choice must not stall the window.
int TracksInImageFile(const std::string& path);

} // namespace qm
