#pragma once
// Small helpers for the program's 8-bit text.
#include <cstddef>
#include <string>
#include <vector>

namespace qm {

// Equal apart from the letter case of ASCII letters.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

// Bytes up to 32 (controls and the blank) are blank; a line of nothing else
// is blank, so is an empty one.
inline bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsBlankLine(const std::string& line);

// How the program cuts 8-bit text into lines, wherever it reads text: at
// CR LF, a lone CR or a lone LF; a zero byte ends the text; a line end at
// the very end adds no empty line; an empty text has no line.
std::vector<std::string> SplitTextLines(const char* text, size_t size);
inline std::vector<std::string> SplitTextLines(const std::string& text)
{
    return SplitTextLines(text.data(), text.size());
}

} // namespace qm
