#pragma once
// What a disc image's text file is: cdrdao reads a CUE sheet where its name
// ends in .cue (any letter case), else a TOC file.
#include <string>

namespace qm {

bool IsCueSheetName(const std::string& path);

} // namespace qm
