#pragma once
// Whether a TOC file carries CD-Text: a CD_TEXT block, which cdrdao writes
// only with the writer's CD-Text flag.
#include <string>

namespace qm {

// A CD_TEXT block in the text (not in a string or a comment).
bool TocHoldsCdText(const std::string& tocText);

// The same for a TOC file; false for a CUE sheet and for a file that cannot
// be read. Reads a regular file only, at most 1 MiB: a TOC file is small.
bool TocFileHoldsCdText(const std::string& path);

} // namespace qm
