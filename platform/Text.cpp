#include "platform/Text.h"

#include <cctype>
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

} // namespace qm
