#pragma once
// The one list of MP3 bitrates: what the TOC Tools tab offers and what
// toc2mp3 takes with -b, in kbit/s.
#include <string>
#include <vector>

namespace qm {

// "0" (a variable bitrate, the encoder's choice), then the fixed MPEG-1
// Layer III rates from "32" to "320", as the list shows them.
const std::vector<const char*>& Mp3Bitrates();

// Whether kbps is one of them (0 included).
bool IsMp3Bitrate(int kbps);

// The fixed ones, blank-separated: "32 40 48 ... 320".
std::string FixedMp3Bitrates();

} // namespace qm
