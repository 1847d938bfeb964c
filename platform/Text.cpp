#include "platform/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace qm {

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string TrimmedText(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool IsBlankLine(const std::string& line)
{
    for (char c : line) {
        if (!IsBlankByte(c))
            return false;
    }
    return true;
}

std::vector<std::string> SplitTextLines(const char* text, size_t size)
{
    const char* zero = static_cast<const char*>(std::memchr(text, 0, size));
    const size_t length = zero ? static_cast<size_t>(zero - text) : size;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(text + start, i - start);
        if (c == '\r' && i + 1 < length && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < length)
        lines.emplace_back(text + start, length - start);
    return lines;
}

namespace {

// True when a piece may end just before text[i]: after a LF, or after a CR
// that is not the first half of CR LF.
bool CutBefore(const char* text, size_t i)
{
    const char previous = text[i - 1];
    return previous == '\n' || (previous == '\r' && text[i] != '\n');
}

const char* FirstOf(const char* from, size_t length, char c)
{
    return static_cast<const char*>(std::memchr(from, c, length));
}

const char* LastOf(const char* from, size_t length, char c)
{
#ifdef __GLIBC__
    return static_cast<const char*>(::memrchr(from, c, length));
#else
    for (size_t i = length; i > 0; --i) {
        if (from[i - 1] == c)
            return from + i - 1;
    }
    return nullptr;
#endif
}

// The last i in 1..last with CutBefore(text, i), or 0. A flood without line
// ends is common, so the bytes are searched, not stepped through.
size_t LastCut(const char* text, size_t last)
{
    const char* lf = LastOf(text, last, '\n');
    const char* cr = LastOf(text, last, '\r');
    const size_t afterLf = lf ? static_cast<size_t>(lf - text) + 1 : 0;
    const size_t afterCr = cr ? static_cast<size_t>(cr - text) + 1 : 0;
    if (afterCr <= afterLf)
        return afterLf;
    if (CutBefore(text, afterCr))
        return afterCr;
    // A CR LF whose LF lies just past last: look further back.
    for (size_t i = afterCr - 1; i > afterLf; --i) {
        if (CutBefore(text, i))
            return i;
    }
    return afterLf;
}

} // namespace

size_t TextSliceLength(const char* text, size_t size, size_t bound)
{
    if (size <= bound || bound == 0)
        return size;
    // A cut at i keeps text[i..] together, so no cut may lie past the first
    // zero: it must stay in the last piece with everything after it.
    const char* zero = FirstOf(text, bound + 1, '\0');
    const size_t lastCut = zero ? static_cast<size_t>(zero - text) : bound;
    if (size_t cut = LastCut(text, lastCut))
        return cut;
    if (zero)
        return size;
    // A line longer than bound: the piece runs to its end. Searched so
    // that a flood without line ends is read through twice at most.
    const char* rest = text + bound;
    const size_t restLength = size - 1 - bound; // a cut leaves at least one byte
    const char* lf = FirstOf(rest, restLength, '\n');
    const char* cr = FirstOf(rest, lf ? static_cast<size_t>(lf - rest) : restLength, '\r');
    const char* end = cr ? cr : lf;
    if (!end || FirstOf(rest, static_cast<size_t>(end - rest) + 1, '\0'))
        return size;
    size_t cut = static_cast<size_t>(end - text) + 1;
    if (*end == '\r' && text[cut] == '\n')
        ++cut; // after the LF of CR LF
    return cut;
}

std::vector<std::string> WrapWords(const std::string& text, size_t columns)
{
    std::vector<std::string> lines;
    if (columns == 0)
        columns = 1;
    auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    size_t start = 0;
    while (start < text.size()) {
        // Where the line would end, counted in characters.
        size_t end = start, chars = 0;
        while (end < text.size() && (chars < columns || !isLead(text[end]))) {
            if (isLead(text[end]))
                ++chars;
            ++end;
        }
        if (end == text.size()) {
            lines.push_back(text.substr(start));
            break;
        }
        size_t cut = text.rfind(' ', end);
        if (cut == std::string::npos || cut < start || cut == start) {
            lines.push_back(text.substr(start, end - start));
            start = end;
        } else {
            lines.push_back(text.substr(start, cut - start));
            start = cut + 1;
        }
    }
    return lines;
}

} // namespace qm
