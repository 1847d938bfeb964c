#include "Names.h"

#include "text/Utf8.h"

#include <algorithm>

namespace toc2mp3 {

std::string SafeName(const std::string& utf8)
{
    constexpr size_t kMaxBytes = 240; // room for "NN - " and ".mp3" under 255
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = std::max<size_t>(1, qm::Utf8SequenceLength(utf8.data() + i, utf8.size() - i));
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
