#pragma once
// What is in the writer, as `cdrdao disk-info` tells it: the words a user
// needs before a write ("Blank CD-RW, 79:59 free", "Not blank", "No disc").
#include <cstdint>
#include <string>

namespace qm {

struct DiscState {
    enum class Kind { Unknown, NoDisc, Blank, NotBlank };
    Kind kind = Kind::Unknown;
    bool rewritable = false;
    bool appendable = false;
    int64_t totalFrames = -1;     // CD frames (75 a second); -1 when not told
    int64_t remainingFrames = -1;

    // "Blank CD-R, 79:59", "CD-RW, not blank", "No disc", "Not known".
    std::string Describe() const;
    // The room to write into: the remaining frames of a blank or appendable
    // disc, else -1.
    int64_t FreeFrames() const;
};

// exitStatus is cdrdao's; a run that failed because the unit was not ready
// (no disc) says "No disc", any other failure "Not known".
DiscState ParseDiscState(const std::string& diskInfoOutput, int exitStatus);

} // namespace qm
