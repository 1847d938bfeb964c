// The noise check names only compressed music, each name once, and only
// names that a FILE, AUDIOFILE or DATAFILE statement (a CUE sheet's FILE
// line) gives.
#include "Check.h"
#include "audio/CueSheet.h"
#include "audio/RawAudioTrap.h"
#include "formats/MusicTypes.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace qm;

namespace {

void CheckNames(const std::vector<std::string>& found, const std::vector<std::string>& named)
{
    for (size_t i = 0; i < found.size(); ++i) {
        FUZZ_CHECK(IsCompressedMusic(found[i]));
        FUZZ_CHECK(std::find(named.begin(), named.end(), found[i]) != named.end());
        FUZZ_CHECK(std::find(found.begin() + static_cast<long>(i) + 1, found.end(), found[i]) == found.end());
    }
    for (const std::string& n : named)
        if (IsCompressedMusic(n))
            FUZZ_CHECK(std::find(found.begin(), found.end(), n) != found.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckNames(CompressedAudioInToc(text), TocFileNames(text));
    CheckNames(CompressedAudioInCue(text), CueFileNames(text));
    return 0;
}
