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
// The text without the blank (space, tab, line ends) at either end.
std::string TrimmedText(const std::string& s);

// How the program cuts 8-bit text into lines, wherever it reads text: at
// CR LF, a lone CR or a lone LF; a zero byte ends the text; a line end at
// the very end adds no empty line; an empty text has no line.
std::vector<std::string> SplitTextLines(const char* text, size_t size);

// Where to cut a long text so that its pieces, each cut into lines, give the
// same lines as the whole: the length of the first piece, about bound bytes.
// Cuts only after a line end (never inside CR LF), and never past the first
// zero byte, since that byte ends the whole text: a line longer than bound,
// or a zero byte, makes the piece longer, up to the whole text.
size_t TextSliceLength(const char* text, size_t size, size_t bound);

inline std::vector<std::string> SplitTextLines(const std::string& text)
{
    return SplitTextLines(text.data(), text.size());
}

// Text cut into lines of at most columns characters (UTF-8 sequences count
// as one), at blanks where it can, inside a word only where one is longer
// than a line. The blank at a cut goes.
std::vector<std::string> WrapWords(const std::string& text, size_t columns);

} // namespace qm
