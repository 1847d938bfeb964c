// A CUE sheet of any bytes is read or refused with qm::Error, never worse:
// its texts come out as UTF-8, its tracks lie in the sheet's folder unless
// named from the root, and no length or start is negative but "to the end".
#include "Check.h"
#include "audio/CueSheet.h"
#include "platform/Error.h"
#include "text/Utf8.h"

#include <string>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A folder that does not exist: a gap that needs a file's length is
    // refused instead of read from the disk.
    const std::string folder = "/nonexistent-fuzz-folder";
    try {
        const CueAlbum album = ParseCueSheet(text, folder);
        FUZZ_CHECK(IsUtf8(album.plan.title) && IsUtf8(album.plan.performer));
        for (const auto& t : album.plan.tracks) {
            FUZZ_CHECK(IsUtf8(t.title) && IsUtf8(t.performer));
            FUZZ_CHECK(t.path.rfind(folder + "/", 0) == 0 || t.path.rfind("/", 0) == 0);
            FUZZ_CHECK(t.startFrames >= 0);
            FUZZ_CHECK(t.lengthFrames >= -1);
        }
    } catch (const Error&) {
    }
    return 0;
}
