#include "jobs/TextLines.h"

#include <algorithm>
#include <cstring>

namespace qm {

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

} // namespace

size_t TextSliceLength(const char* text, size_t size, size_t bound)
{
    if (size <= bound || bound == 0)
        return size;
    const char* zero = static_cast<const char*>(std::memchr(text, 0, size));
    // A cut at i keeps text[i..] together; the first zero must stay in the
    // last piece with everything after it.
    const size_t lastCut = zero ? static_cast<size_t>(zero - text) : size - 1;
    for (size_t i = std::min(bound, lastCut); i > 0; --i) {
        if (CutBefore(text, i))
            return i;
    }
    for (size_t i = bound + 1; i <= lastCut; ++i) {
        if (CutBefore(text, i))
            return i;
    }
    return size;
}

} // namespace qm
