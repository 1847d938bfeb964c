#include "formats/ImageKind.h"

namespace qm {

bool IsCueSheetName(const std::string& path)
{
    static const char kCue[] = ".cue";
    if (path.size() < 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        char c = path[path.size() - 4 + i];
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (c != kCue[i])
            return false;
    }
    return true;
}

} // namespace qm
