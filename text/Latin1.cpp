#include "text/Latin1.h"

#include "text/Utf8.h"

namespace qm {

std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8OrLatin1ToUtf8(const std::string& bytes)
{
    return IsUtf8(bytes) ? bytes : Latin1ToUtf8(bytes);
}

} // namespace qm
