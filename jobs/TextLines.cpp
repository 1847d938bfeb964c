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

const char* FirstOf(const char* from, size_t length, char c)
{
    return static_cast<const char*>(std::memchr(from, c, length));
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
    for (size_t i = lastCut; i > 0; --i) {
        if (CutBefore(text, i))
            return i;
    }
    if (zero)
        return size;
    // A line longer than bound: the piece runs to its end.
    zero = FirstOf(text + bound, size - bound, '\0');
    const size_t limit = zero ? static_cast<size_t>(zero - text) : size - 1; // the last cut allowed
    if (limit <= bound)
        return size;
    const char* lf = FirstOf(text + bound, limit - bound, '\n');
    const char* cr = FirstOf(text + bound, limit - bound, '\r');
    const char* end = lf && cr ? std::min(lf, cr) : (lf ? lf : cr);
    if (!end)
        return size;
    size_t cut = static_cast<size_t>(end - text) + 1;
    if (*end == '\r' && text[cut] == '\n')
        ++cut; // after the LF of CR LF
    return cut <= limit ? cut : size;
}

} // namespace qm
