/*
 * Turns the text of a disc-info run into a DiscState and puts that state into words.
 * ParseDiscState splits the output into lines, has Field cut each into key and value, and has
 * BlocksOf read the capacities. It decides the kind last, from the exit status and the "CD-R
 * empty" line. FreeFrames and Describe go by that kind first, so fields filled in by a run that
 * failed are not reported.
 */
#include "commands/DiscState.h"

#include "platform/Text.h"

#include <cstdlib>
#include <cstring>

namespace qm {
namespace {

// "Total Capacity       : 79:59:74 (359999 blocks, 703/807 MB)" gives
// 359999; "n/a" or anything else gives -1.
int64_t BlocksOf(const std::string& value)
{
    const size_t open = value.find('(');
    if (open == std::string::npos)
        return -1;
    // The number must be followed directly by " blocks", so another figure in parentheses is not
    // taken for a capacity. An end still at the start means that no digits were read.
    char* end = nullptr;
    const long long v = std::strtoll(value.c_str() + open + 1, &end, 10);
    if (end == value.c_str() + open + 1 || std::strncmp(end, " blocks", 7) != 0 || v < 0)
        return -1;
    return v;
}

// "CD-R empty           : yes" gives key "CD-R empty", value "yes".
bool Field(const std::string& line, std::string& key, std::string& value)
{
    // The blanks around the colon matter: in "Total Capacity : 79:59:74" the colons inside the
    // time do not split the line.
    const size_t colon = line.find(" : ");
    if (colon == std::string::npos)
        return false;
    size_t keyEnd = colon;
    while (keyEnd > 0 && line[keyEnd - 1] == ' ')
        --keyEnd;
    key = line.substr(0, keyEnd);
    size_t v = colon + 3;
    while (v < line.size() && line[v] == ' ')
        ++v;
    value = line.substr(v);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
        value.pop_back();
    return true;
}

// Frames short of a full second are dropped: 359999 / 75 gives 4799 seconds, shown as "79:59".
std::string Minutes(int64_t frames)
{
    const int64_t seconds = frames / 75;
    std::string s = std::to_string(seconds / 60) + ":";
    const int64_t rest = seconds % 60;
    if (rest < 10)
        s += '0';
    return s + std::to_string(rest);
}

} // namespace

DiscState ParseDiscState(const std::string& diskInfoOutput, int exitStatus)
{
    DiscState d;
    bool sawEmpty = false;
    bool empty = false;
    for (const std::string& line : SplitTextLines(diskInfoOutput)) {
        // "Unit not ready, still trying..." comes before the answer while a
        // tray closes; only the giving up means there is no disc.
        if (line.find("Unit not ready, giving up") != std::string::npos || line.find("No disk") != std::string::npos ||
            line.find("Medium not present") != std::string::npos) {
            // Returns before the exit status is looked at, so a missing disc is reported as such
            // even when the run failed.
            d.kind = DiscState::Kind::NoDisc;
            return d;
        }
        std::string key, value;
        if (!Field(line, key, value))
            continue;
        if (key == "CD-RW")
            d.rewritable = value == "yes";
        else if (key == "CD-R empty") {
            // Kept apart from the answer itself: without this line a successful run stays Unknown
            // instead of passing for NotBlank.
            sawEmpty = true;
            empty = value == "yes";
        } else if (key == "Appendable")
            d.appendable = value == "yes";
        else if (key == "Total Capacity")
            d.totalFrames = BlocksOf(value);
        else if (key == "Remaining Capacity")
            d.remainingFrames = BlocksOf(value);
    }
    // A failed run tells nothing of the disc, whatever came before it.
    if (exitStatus == 0 && sawEmpty)
        d.kind = empty ? DiscState::Kind::Blank : DiscState::Kind::NotBlank;
    return d;
}

int64_t DiscState::FreeFrames() const
{
    // Where no remaining capacity was told, the total stands in for it; that can be -1 as well, so
    // callers test for a negative result.
    if (kind == Kind::Blank || (kind == Kind::NotBlank && appendable))
        return remainingFrames >= 0 ? remainingFrames : totalFrames;
    return -1;
}

std::string DiscState::Describe() const
{
    const char* type = rewritable ? "CD-RW" : "CD-R";
    switch (kind) {
    case Kind::NoDisc:
        return "No disc";
    case Kind::Blank: {
        std::string s = std::string("Blank ") + type;
        const int64_t room = FreeFrames();
        if (room >= 0)
            s += ", " + Minutes(room) + " free";
        return s;
    }
    case Kind::NotBlank:
        if (appendable && FreeFrames() >= 0)
            return std::string(type) + ", not blank, " + Minutes(FreeFrames()) + " free to append";
        return std::string(type) + ", not blank";
    case Kind::Unknown:
        break;
    }
    return "Not known";
}

} // namespace qm
