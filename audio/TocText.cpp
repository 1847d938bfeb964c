#include "audio/TocText.h"

#include "audio/AudioPlan.h"
#include "audio/CdText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace qm {
namespace {

// The CD-Text items in the order cdrdao lists them; the ISRC's pack holds
// the catalogue number on the disc.
enum Item { kTitle, kPerformer, kSongwriter, kComposer, kCode, kItems };
const char* const kTrackItem[kItems] = {"TITLE", "PERFORMER", "SONGWRITER", "COMPOSER", "ISRC"};
const char* const kDiscItem[kItems] = {"TITLE", "PERFORMER", "SONGWRITER", "COMPOSER", "UPC_EAN"};

using Items = std::array<const std::string*, kItems>;

Items DiscItems(const TocDisc& d) { return {&d.title, &d.performer, &d.songwriter, &d.composer, &d.catalog}; }
Items TrackItems(const TocTrack& t) { return {&t.title, &t.performer, &t.songwriter, &t.composer, &t.isrc}; }

std::array<bool, kItems> UsedItems(const TocDisc& disc)
{
    std::array<bool, kItems> used{};
    auto add = [&](const Items& items) {
        for (size_t i = 0; i < kItems; ++i)
            used[i] = used[i] || !items[i]->empty();
    };
    add(DiscItems(disc));
    for (const TocTrack& t : disc.tracks)
        add(TrackItems(t));
    return used;
}

void CdTextBlock(std::string& out, const Items& values, const char* const names[], const std::array<bool, kItems>& used,
                 bool map)
{
    out += "CD_TEXT {\n";
    if (map)
        out += "  LANGUAGE_MAP {\n    0 : EN\n  }\n";
    out += "  LANGUAGE 0 {\n";
    for (size_t i = 0; i < kItems; ++i)
        if (used[i])
            out += std::string("    ") + names[i] + " " + TocQuoted(*values[i]) + "\n";
    out += "  }\n}\n";
}

} // namespace

bool HasCdText(const TocDisc& disc)
{
    const std::array<bool, kItems> used = UsedItems(disc);
    return std::find(used.begin(), used.end(), true) != used.end();
}

std::string MsfText(int64_t frames)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(frames / (60 * 75)),
                  static_cast<long long>(frames / 75 % 60), static_cast<long long>(frames % 75));
    return buf;
}

std::string TocText(const TocDisc& disc)
{
    const std::array<bool, kItems> used = UsedItems(disc);
    const bool cdText = std::find(used.begin(), used.end(), true) != used.end();
    std::string out;
    if (!disc.catalog.empty())
        out += "CATALOG " + TocQuoted(disc.catalog) + "\n";
    out += "CD_DA\n\n";
    if (cdText) {
        CdTextBlock(out, DiscItems(disc), kDiscItem, used, true);
        out += "\n";
    }
    for (size_t i = 0; i < disc.tracks.size(); ++i) {
        const TocTrack& t = disc.tracks[i];
        out += "// Track " + std::to_string(i + 1) + "\nTRACK AUDIO\n";
        if (!t.isrc.empty())
            out += "ISRC " + TocQuoted(t.isrc) + "\n";
        if (cdText)
            CdTextBlock(out, TrackItems(t), kTrackItem, used, false);
        out += "FILE " + TocQuoted(disc.wavName) + " " + MsfText(t.startFrame) + " " + MsfText(t.lengthFrames) + "\n";
        if (t.pregapFrames > 0)
            out += "START " + MsfText(t.pregapFrames) + "\n";
        out += "\n";
    }
    return out;
}

} // namespace qm
