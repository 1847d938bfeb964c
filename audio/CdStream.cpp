#include "audio/CdStream.h"

#include "audio/Probe.h"
#include "platform/Error.h"

#include <algorithm>
#include <cmath>
#include <soxr.h>

namespace qm {

namespace {
constexpr size_t kBlockFrames = 16384;

// A float file may hold what no sample should be: NaN becomes silence and
// an infinity full scale, before the mixing and the resampler could spread
// them, and before the conversion to 16 bits, where NaN is undefined.
void MakeFinite(float* samples, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(samples[i]))
            samples[i] = std::isnan(samples[i]) ? 0.0f : std::copysign(1.0f, samples[i]);
}
} // namespace

// Owns a streaming soxr converter to 44.1 kHz stereo float.
class Resampler {
public:
    explicit Resampler(int rate)
    {
        soxr_error_t err = nullptr;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, 0);
        ratio_ = static_cast<double>(kCdRate) / rate;
        soxr_ = soxr_create(rate, kCdRate, 2, &err, &io, &q, nullptr);
        if (err)
            RaiseError(std::string("Cannot resample: ") + err);
    }
    ~Resampler() { soxr_delete(soxr_); }
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // in == nullptr flushes what the filter still holds.
    void Process(const float* in, size_t frames, std::vector<float>& out)
    {
        out.clear();
        size_t consumed = 0;
        for (;;) {
            const size_t ilen = in ? frames - consumed : 0;
            const size_t room = static_cast<size_t>(static_cast<double>(ilen) * ratio_) + 4096;
            const size_t had = out.size();
            out.resize(had + room * 2);
            size_t idone = 0, odone = 0;
            const soxr_error_t err =
                soxr_process(soxr_, in ? in + consumed * 2 : nullptr, ilen, &idone, out.data() + had, room, &odone);
            if (err)
                RaiseError(std::string("Cannot resample: ") + err);
            out.resize(had + odone * 2);
            consumed += idone;
            if (in ? consumed >= frames && odone < room : odone == 0)
                break;
        }
    }

private:
    soxr_t soxr_ = nullptr;
    double ratio_ = 1;
};

CdStream::CdStream() = default;
CdStream::~CdStream() = default;

void CdStream::Open(const std::string& path, int64_t startFrames, int64_t lengthFrames)
{
    path_ = path;
    const std::string reason = file_.OpenForReading(path);
    if (!reason.empty())
        RaiseError("Cannot read " + path + " : " + reason);
    const SF_INFO& info = file_.Info();
    const int64_t start = std::min<int64_t>(FramesToSamples(std::max<int64_t>(startFrames, 0), info.samplerate),
                                            info.frames);
    left_ = info.frames - start;
    if (lengthFrames >= 0)
        left_ = std::min(left_, FramesToSamples(lengthFrames, info.samplerate));
    if (start > 0 && sf_seek(file_.get(), start, SEEK_SET) < 0)
        RaiseError("Cannot seek in " + path + " : " + sf_strerror(file_.get()));
    resampler_.reset(info.samplerate == kCdRate ? nullptr : new Resampler(info.samplerate));
    flushed_ = false;
    block_.resize(kBlockFrames * static_cast<size_t>(info.channels));
}

int64_t CdStream::ExpectedSamples() const { return ToCdSamples(left_, file_.Info().samplerate); }

void CdStream::ToStereo(const float* in, size_t frames, std::vector<float>& out) const
{
    const int channels = file_.Info().channels;
    out.resize(frames * 2);
    if (channels == 2) {
        std::copy(in, in + frames * 2, out.begin());
        return;
    }
    if (channels == 1) {
        for (size_t i = 0; i < frames; ++i)
            out[2 * i] = out[2 * i + 1] = in[i];
        return;
    }
    // Front left and right as they are, every further channel at half into
    // both sides, scaled so that a full-scale file cannot clip.
    const float scale = 1.0f / (1.0f + 0.5f * static_cast<float>(channels - 2));
    for (size_t i = 0; i < frames; ++i) {
        const float* f = in + i * static_cast<size_t>(channels);
        float rest = 0;
        for (int c = 2; c < channels; ++c)
            rest += f[c];
        out[2 * i] = (f[0] + 0.5f * rest) * scale;
        out[2 * i + 1] = (f[1] + 0.5f * rest) * scale;
    }
}

bool CdStream::Next(std::vector<float>& stereo)
{
    while (left_ > 0) {
        const auto want = static_cast<sf_count_t>(std::min<int64_t>(left_, kBlockFrames));
        const sf_count_t got = sf_readf_float(file_.get(), block_.data(), want);
        if (got <= 0) {
            if (sf_error(file_.get()) != SF_ERR_NO_ERROR)
                RaiseError("Cannot read " + path_ + " : " + sf_strerror(file_.get()));
            left_ = 0; // shorter than its header said
            break;
        }
        left_ -= got;
        MakeFinite(block_.data(), static_cast<size_t>(got) * static_cast<size_t>(file_.Info().channels));
        if (!resampler_) {
            ToStereo(block_.data(), static_cast<size_t>(got), stereo);
            return true;
        }
        ToStereo(block_.data(), static_cast<size_t>(got), stereo_);
        resampler_->Process(stereo_.data(), static_cast<size_t>(got), stereo);
        if (!stereo.empty())
            return true;
    }
    if (resampler_ && !flushed_) {
        flushed_ = true;
        resampler_->Process(nullptr, 0, stereo);
        return !stereo.empty();
    }
    return false;
}

} // namespace qm
