#pragma once
// One track's audio as the CD wants it: decoded block by block, resampled
// to 44.1 kHz when the file has another rate, mono doubled, more than two
// channels mixed down. Never holds more than a block of the file.
#include "audio/AudioPlan.h"
#include "audio/CdTime.h"
#include "audio/SoundFile.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class Resampler;

class CdStream {
public:
    CdStream();
    ~CdStream();
    CdStream(const CdStream&) = delete;
    CdStream& operator=(const CdStream&) = delete;

    // Opens the range of the file (CD frames, length -1: to the end).
    // Raises qm::Error naming the file when it cannot be read.
    void Open(const std::string& path, int64_t startFrames, int64_t lengthFrames);
    // The next block, interleaved stereo at 44.1 kHz in [-1, 1]; false once
    // all is out. Raises qm::Error on a read failure.
    bool Next(std::vector<float>& stereo);
    // What Next will give in all, to within the resampler's rounding.
    int64_t ExpectedSamples() const;

private:
    void ToStereo(const float* in, size_t frames, std::vector<float>& out) const;

    SoundFile file_;
    std::string path_;
    int64_t left_ = 0; // source frames still to read
    std::unique_ptr<Resampler> resampler_;
    std::vector<float> block_, stereo_;
    bool flushed_ = false;
};

} // namespace qm
