#pragma once
// What an audio file holds, read without decoding it.
#include "audio/AudioPlan.h"

#include <string>

namespace qm {

// Format, exact length and tags of one file. Never throws: a file that
// cannot be decoded comes back with decodable false and the reason. Only a
// regular file (or a link to one) is opened, so a FIFO cannot block us.
ProbeResult ProbeFile(const std::string& path);

} // namespace qm
