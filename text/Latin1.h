#pragma once
// Latin-1 text brought to UTF-8. CD-Text is Latin-1, and TOC files and CUE
// sheets carry whichever of the two their writer used.
#include <string>

namespace qm {

// UTF-8 of Latin-1 bytes.
std::string Latin1ToUtf8(const std::string& latin1);

// Bytes that are UTF-8 stay; anything else is read as Latin-1, all of it.
std::string Utf8OrLatin1ToUtf8(const std::string& bytes);

} // namespace qm
