#include "jobs/ImageTracks.h"

#include <fstream>

namespace qm {
namespace {

constexpr std::streamsize kLargestImageText = 1 << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

int TracksInImage(const std::string& text)
{
    int tracks = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        static const char kWord[] = "TRACK";
        size_t k = 0;
        while (k < 5 && i + k < text.size() && (text[i + k] & ~0x20) == kWord[k])
            ++k;
        if (k == 5 && (i + 5 == text.size() || IsBlank(text[i + 5]) || text[i + 5] == '\r' || text[i + 5] == '\n'))
            ++tracks;
        const size_t eol = text.find('\n', i);
        if (eol == std::string::npos)
            break;
        i = eol + 1;
    }
    return tracks;
}

int TracksInImageFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    std::string text(static_cast<size_t>(kLargestImageText), '\0');
    in.read(&text[0], kLargestImageText);
    text.resize(static_cast<size_t>(in.gcount()));
    return TracksInImage(text);
}

} // namespace qm
