#include "audio/Compose.h"

#include "audio/CdStream.h"
#include "audio/CdText.h"
#include "audio/SoundFile.h"
#include "audio/TocText.h"
#include "platform/Error.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace qm {
namespace {

const char kWavName[] = "audio.wav";
const char kTocName[] = "audio.toc";

// A file under a name of its own until Commit renames it; removed otherwise.
class TempFile {
public:
    TempFile(const std::string& folder, const std::string& finalName) : final_(folder + "/" + finalName)
    {
        std::random_device rd;
        std::error_code ec;
        do
            path_ = folder + "/." + finalName + "." + std::to_string(rd()) + ".part";
        while (fs::exists(fs::symlink_status(path_, ec)));
    }
    ~TempFile()
    {
        std::error_code ec;
        if (!committed_)
            fs::remove(path_, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Final() const { return final_; }
    void Commit()
    {
        std::error_code ec;
        fs::rename(path_, final_, ec);
        if (ec)
            RaiseError("Cannot write " + final_ + " : " + ec.message());
        committed_ = true;
    }

private:
    std::string path_, final_;
    bool committed_ = false;
};

int64_t NearestFrame(int64_t samples) { return (samples + kFrameSamples / 2) / kFrameSamples; }

class WavWriter {
public:
    explicit WavWriter(const std::string& path)
    {
        const std::string reason = file_.CreateCdWav(path);
        if (!reason.empty())
            RaiseError("Cannot write " + path + " : " + reason);
        path_ = path;
    }
    void Write(const float* stereo, size_t frames)
    {
        pcm_.resize(frames * 2);
        for (size_t i = 0; i < frames * 2; ++i) {
            const float v = std::nearbyint(stereo[i] * 32768.0f);
            pcm_[i] = static_cast<short>(std::clamp(v, -32768.0f, 32767.0f));
        }
        WritePcm(frames);
    }
    void Silence(int64_t frames)
    {
        while (frames > 0) {
            const size_t n = static_cast<size_t>(std::min<int64_t>(frames, 8192));
            pcm_.assign(n * 2, 0);
            WritePcm(n);
            frames -= static_cast<int64_t>(n);
        }
    }
    int64_t Samples() const { return written_; }
    void Close()
    {
        const std::string reason = file_.Close();
        if (!reason.empty())
            RaiseError("Cannot write " + path_ + " : " + reason);
    }

private:
    void WritePcm(size_t frames)
    {
        if (sf_writef_short(file_.get(), pcm_.data(), static_cast<sf_count_t>(frames)) !=
            static_cast<sf_count_t>(frames))
            RaiseError("Cannot write " + path_ + " : " + sf_strerror(file_.get()));
        written_ += static_cast<int64_t>(frames);
    }

    SoundFile file_;
    std::string path_;
    std::vector<short> pcm_;
    int64_t written_ = 0;
};

// Calls the window's callback only when the figure moved visibly.
class ProgressTicker {
public:
    ProgressTicker(const ComposeProgress& progress, int64_t total)
        : progress_(progress), total_(std::max<int64_t>(total, 1))
    {
    }
    void Tell(int64_t done, size_t track)
    {
        if (!progress_)
            return;
        const double f = std::min(1.0, static_cast<double>(done) / static_cast<double>(total_));
        if (track != track_ || f - told_ >= 0.002 || f == 1.0) {
            track_ = track;
            told_ = f;
            progress_(f, track);
        }
    }

private:
    const ComposeProgress& progress_;
    int64_t total_;
    size_t track_ = SIZE_MAX;
    double told_ = -1;
};

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

bool HasCdText(const AlbumPlan& plan)
{
    if (!plan.title.empty() || !plan.performer.empty())
        return true;
    return std::any_of(plan.tracks.begin(), plan.tracks.end(),
                       [](const TrackPlan& t) { return !t.title.empty() || !t.performer.empty(); });
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    if (!f)
        RaiseError("Cannot write " + path);
}

} // namespace

ComposeResult Compose(const AlbumPlan& plan, const std::string& folder, const ComposeProgress& progress,
                      const std::atomic<bool>* cancel)
{
    if (plan.tracks.empty())
        RaiseError("No tracks to put on the CD");
    if (plan.tracks.size() > 99)
        RaiseError("A CD holds at most 99 tracks");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        RaiseError("Cannot write into " + folder + " : not a folder");

    // Every file is opened before anything is written, so that a missing or
    // broken one fails at once, and the lengths give the progress.
    int64_t expected = 0;
    for (size_t i = 0; i < plan.tracks.size(); ++i) {
        if (Cancelled(cancel))
            return ComposeResult{};
        CdStream probe;
        probe.Open(plan.tracks[i].path, plan.tracks[i].startFrames, plan.tracks[i].lengthFrames);
        if (probe.ExpectedSamples() <= 0)
            RaiseError("Track " + std::to_string(i + 1) + " (" + plan.tracks[i].path + ") holds no audio");
        expected += probe.ExpectedSamples() + (i ? plan.tracks[i].gapSamples : 0);
    }

    ComposeResult result;
    TempFile wavFile(folder, kWavName), tocFile(folder, kTocName);
    std::vector<int64_t> pregapFrames;
    {
        WavWriter wav(wavFile.Path());
        ProgressTicker ticker(progress, expected);
        std::vector<float> block;
        for (size_t i = 0; i < plan.tracks.size(); ++i) {
            const TrackPlan& t = plan.tracks[i];
            result.trackStartFrames.push_back(i ? NearestFrame(wav.Samples()) : 0);
            const int64_t gap = i ? NearestFrame(std::max<int64_t>(t.gapSamples, 0)) : 0;
            pregapFrames.push_back(gap);
            wav.Silence(gap * kFrameSamples);
            CdStream stream;
            stream.Open(t.path, t.startFrames, t.lengthFrames);
            ticker.Tell(wav.Samples(), i);
            while (stream.Next(block)) {
                if (Cancelled(cancel))
                    return ComposeResult{};
                wav.Write(block.data(), block.size() / 2);
                ticker.Tell(wav.Samples(), i);
            }
        }
        // cdrdao would pad the last partial frame itself (show-toc marks such
        // an end END*); padding here keeps every length in the TOC exact.
        const int64_t tail = wav.Samples() % kFrameSamples;
        if (tail)
            wav.Silence(kFrameSamples - tail);
        result.totalFrames = wav.Samples() / kFrameSamples;
        wav.Close();
    }
    if (Cancelled(cancel))
        return ComposeResult{};

    TocDisc disc;
    disc.cdText = result.cdText = HasCdText(plan);
    disc.title = ToCdText(plan.title).latin1;
    disc.performer = ToCdText(plan.performer).latin1;
    disc.wavName = kWavName;
    for (size_t i = 0; i < plan.tracks.size(); ++i) {
        TocTrack t;
        t.title = ToCdText(plan.tracks[i].title).latin1;
        t.performer = ToCdText(plan.tracks[i].performer).latin1;
        t.startFrame = result.trackStartFrames[i];
        const int64_t end = i + 1 < plan.tracks.size() ? result.trackStartFrames[i + 1] : result.totalFrames;
        t.lengthFrames = end - t.startFrame;
        t.pregapFrames = pregapFrames[i];
        if (t.lengthFrames <= t.pregapFrames)
            RaiseError("Track " + std::to_string(i + 1) + " is shorter than a CD frame");
        disc.tracks.push_back(t);
    }
    WriteText(tocFile.Path(), TocText(disc));

    wavFile.Commit();
    tocFile.Commit();
    result.wavPath = wavFile.Final();
    result.tocPath = tocFile.Final();
    result.completed = true;
    if (progress)
        progress(1.0, plan.tracks.size() - 1);
    return result;
}

} // namespace qm
