#include "audio/TocText.h"

#include "audio/AudioPlan.h"
#include "audio/CdText.h"

#include <cstdio>

namespace qm {
namespace {

void CdTextBlock(std::string& out, const std::string& title, const std::string& performer, bool map)
{
    out += "CD_TEXT {\n";
    if (map)
        out += "  LANGUAGE_MAP {\n    0 : EN\n  }\n";
    out += "  LANGUAGE 0 {\n";
    out += "    TITLE " + TocQuoted(title) + "\n";
    out += "    PERFORMER " + TocQuoted(performer) + "\n";
    out += "  }\n}\n";
}

} // namespace

std::string MsfText(int64_t frames)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(frames / (60 * 75)),
                  static_cast<long long>(frames / 75 % 60), static_cast<long long>(frames % 75));
    return buf;
}

std::string TocText(const TocDisc& disc)
{
    std::string out = "CD_DA\n\n";
    if (disc.cdText) {
        CdTextBlock(out, disc.title, disc.performer, true);
        out += "\n";
    }
    for (size_t i = 0; i < disc.tracks.size(); ++i) {
        const TocTrack& t = disc.tracks[i];
        out += "// Track " + std::to_string(i + 1) + "\nTRACK AUDIO\n";
        // cdrdao wants the same CD-Text fields on every track.
        if (disc.cdText)
            CdTextBlock(out, t.title, t.performer, false);
        out += "FILE " + TocQuoted(disc.wavName) + " " + MsfText(t.startFrame) + " " + MsfText(t.lengthFrames) + "\n";
        if (t.pregapFrames > 0)
            out += "START " + MsfText(t.pregapFrames) + "\n";
        out += "\n";
    }
    return out;
}

} // namespace qm
