#pragma once
// CD-Text as cdrdao takes it: Latin-1 bytes, at most 160 characters a field.
#include <string>

namespace qm {

struct CdTextField {
    std::string latin1;
    bool replaced = false; // some characters became '?'
    bool cut = false;      // longer than 160 characters
};

// From UTF-8 (bytes that are not UTF-8 count as Latin-1 already). Line
// ends and other control characters become blanks.
CdTextField ToCdText(const std::string& utf8);

// A double-quoted TOC string: '"' as \", '\' and control bytes as octal
// escapes, which cdrdao's parser reads back byte for byte.
std::string TocQuoted(const std::string& latin1);

} // namespace qm
