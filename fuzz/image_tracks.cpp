// The track count of a CUE sheet is the number of lines whose first word is
// TRACK, in any letter case, counted here the plain way; a TOC file's counts
// TRACK words only, so never more than the text holds.
#include "Check.h"
#include "jobs/ImageTracks.h"

#include <string>

using namespace qm;

namespace {

int Reference(const std::string& text)
{
    int tracks = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        const size_t word = line.find_first_not_of(" \t");
        if (word != std::string::npos && line.size() - word >= 5) {
            std::string w = line.substr(word, 5);
            for (char& c : w)
                c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            const size_t after = word + 5;
            if (w == "TRACK" && (after == line.size() || line[after] == ' ' || line[after] == '\t' || line[after] == '\r'))
                ++tracks;
        }
        if (end == text.size())
            break;
        start = end + 1;
    }
    return tracks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(TracksInCue(text) == Reference(text));
    int words = 0;
    for (size_t at = text.find("TRACK"); at != std::string::npos; at = text.find("TRACK", at + 1))
        ++words;
    FUZZ_CHECK(TracksInToc(text) <= words);
    return 0;
}
