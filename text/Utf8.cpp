#include "text/Utf8.h"

#include <cstdint>
#include <cstring>

namespace qm {

size_t Utf8SequenceLength(const char* text, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    auto follows = [&](size_t i) { return i < size && (p[i] & 0xC0) == 0x80; };
    if (b < 0xC2)
        return 0;
    if (b < 0xE0)
        return follows(1) ? 2 : 0;
    // The second byte's range rules out overlong forms, surrogates and
    // anything above U+10FFFF.
    if (b < 0xF0) {
        if (!follows(1) || !follows(2))
            return 0;
        const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
        return p[1] >= lo && p[1] <= hi ? 3 : 0;
    }
    if (b < 0xF5) {
        if (!follows(1) || !follows(2) || !follows(3))
            return 0;
        const unsigned char lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= lo && p[1] <= hi ? 4 : 0;
    }
    return 0;
}

char32_t Utf8CodePoint(const char* sequence, size_t length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(sequence);
    if (length <= 1)
        return p[0];
    char32_t c = p[0] & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
        c = (c << 6) | (p[k] & 0x3F);
    return c;
}

size_t Utf8WellFormedUpTo(const char* text, size_t size, size_t from, size_t to)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    size_t i = from;
    while (i < to) {
        // Plain ASCII eight bytes at a time.
        if (i + 8 <= to) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const size_t length = Utf8SequenceLength(text + i, size - i);
        if (length == 0)
            return i;
        i += length;
    }
    return i;
}

bool DecodeUtf8(const std::string& text, std::u32string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text.data() + i, text.size() - i);
        if (length == 0) {
            out.clear();
            return false;
        }
        out += Utf8CodePoint(text.data() + i, length);
        i += length;
    }
    return true;
}

void AppendUtf16(char32_t c, std::u16string& out)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

} // namespace qm
