#pragma once
// How the program cuts 8-bit text into lines, wherever it reads text: at
// CR LF, a lone CR or a lone LF; a zero byte ends the text; a line end at
// the very end adds no empty line; an empty text has no line.
#include <string>
#include <vector>

namespace qm {

std::vector<std::string> SplitTextLines(const char* text, size_t size);
inline std::vector<std::string> SplitTextLines(const std::string& text)
{
    return SplitTextLines(text.data(), text.size());
}

} // namespace qm
