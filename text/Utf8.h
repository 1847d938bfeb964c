#pragma once
// The one reader of UTF-8: which bytes are well-formed and the code points
// they stand for. Overlong forms, surrogates and code points above U+10FFFF
// are not UTF-8, as for Qt's decoder and for the tags we write.
#include <cstddef>
#include <string>

namespace qm {

// The length of the well-formed sequence that starts at text (size bytes
// there, size > 0); 0 when none starts there.
size_t Utf8SequenceLength(const char* text, size_t size);

// The code point of a well-formed sequence of length bytes.
char32_t Utf8CodePoint(const char* sequence, size_t length);

// How far bytes [from, to) of text (size bytes in all) are well-formed
// UTF-8: to, or the end of the sequence that crosses to, when they are; else
// where the first sequence that is not starts (below to).
size_t Utf8WellFormedUpTo(const char* text, size_t size, size_t from, size_t to);

inline bool IsUtf8(const char* text, size_t size) { return Utf8WellFormedUpTo(text, size, 0, size) >= size; }
inline bool IsUtf8(const std::string& text) { return IsUtf8(text.data(), text.size()); }

// The code points of text; false, and out empty, when text is not UTF-8.
bool DecodeUtf8(const std::string& text, std::u32string& out);

// One code point as UTF-16: a surrogate pair outside the basic plane.
void AppendUtf16(char32_t c, std::u16string& out);

} // namespace qm
