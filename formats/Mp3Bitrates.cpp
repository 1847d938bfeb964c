#include "formats/Mp3Bitrates.h"

#include <algorithm>

namespace qm {

const std::vector<const char*>& Mp3Bitrates()
{
    static const std::vector<const char*> rates = {"0",   "32",  "40",  "48",  "56",  "64",  "80", "96",
                                                   "112", "128", "160", "192", "224", "256", "320"};
    return rates;
}

bool IsMp3Bitrate(int kbps)
{
    const std::string word = std::to_string(kbps);
    return std::any_of(Mp3Bitrates().begin(), Mp3Bitrates().end(), [&](const char* r) { return word == r; });
}

std::string FixedMp3Bitrates()
{
    std::string list;
    for (const char* rate : Mp3Bitrates())
        if (std::string(rate) != "0")
            list += (list.empty() ? "" : " ") + std::string(rate);
    return list;
}

} // namespace qm
