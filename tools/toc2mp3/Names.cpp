#include "Names.h"

#include <algorithm>
#include <cstdint>

namespace toc2mp3 {
namespace {

// Length of the UTF-8 sequence at s[i], or 0 when there is none.
size_t Utf8Length(const std::string& s, size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    if (n == 2 && c < 0xC2)
        return 0; // overlong
    return n;
}

} // namespace

std::string ToUtf8(const std::string& bytes)
{
    bool valid = true;
    for (size_t i = 0; i < bytes.size() && valid;) {
        const size_t n = Utf8Length(bytes, i);
        valid = n > 0;
        i += n;
    }
    if (valid)
        return bytes;
    std::string out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string SafeName(const std::string& utf8)
{
    constexpr size_t kMaxBytes = 240; // room for "NN - " and ".mp3" under 255
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = std::max<size_t>(1, Utf8Length(utf8, i));
        if (out.size() + n > kMaxBytes)
            break;
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (n == 1 && (c == '/' || c < 0x20 || c == 0x7F || (c == '.' && out.find_first_not_of('_') == std::string::npos)))
            out += '_';
        else
            out.append(utf8, i, n);
        i += n;
    }
    return out;
}

std::string TrackFileName(int number, const std::string& utf8Title)
{
    std::string nn = std::to_string(number);
    if (nn.size() < 2)
        nn = "0" + nn;
    const std::string title = SafeName(utf8Title);
    return title.empty() ? nn + ".mp3" : nn + " - " + title + ".mp3";
}

} // namespace toc2mp3
