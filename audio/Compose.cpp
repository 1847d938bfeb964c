#include "audio/Compose.h"

#include "audio/CdStream.h"
#include "audio/CdText.h"
#include "audio/SoundFile.h"
#include "audio/TocText.h"
#include "platform/Error.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace qm {
namespace {

// The names of the pair: audio.wav and audio.toc, or audio-2.wav and
// audio-2.toc when either is there already, and so on: a file we did not
// make is never replaced.
std::string FreeStem(const std::string& folder)
{
    for (int n = 1;; ++n) {
        const std::string stem = n == 1 ? "audio" : "audio-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(folder + "/" + stem + ".wav", ec)) &&
            !fs::exists(fs::symlink_status(folder + "/" + stem + ".toc", ec)))
            return stem;
    }
}

// A file under a name of its own until Commit gives it its final name;
// removed otherwise.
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
    // A link under the final name fails where something has taken that
    // name meanwhile, where a rename would replace it. Only a file system
    // without links gets the rename, after a last look.
    void Commit()
    {
        std::error_code ec;
        fs::create_hard_link(path_, final_, ec);
        if (!ec) {
            committed_ = true;
            fs::remove(path_, ec);
            return;
        }
        if (ec == std::errc::file_exists || fs::exists(fs::symlink_status(final_)))
            RaiseError("Cannot write " + final_ + " : something else has that name now");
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
            // The stream has no NaN (CdStream makes it silence); infinities
            // clamp to full scale.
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

std::string Latin1(const std::string& utf8) { return ToCdText(utf8).latin1; }

// The codes as the subcode takes them; a plan that slipped past the checks
// is refused here rather than handed to cdrdao.
std::string CheckedCode(const std::string& code, std::string (*clean)(const std::string&), const std::string& what)
{
    if (code.empty())
        return code;
    const std::string c = clean(code);
    if (c.empty())
        RaiseError(what + " \"" + code + "\" is not valid");
    return c;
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

    TocDisc disc;
    disc.title = Latin1(plan.title);
    disc.performer = Latin1(plan.performer);
    disc.songwriter = Latin1(plan.songwriter);
    disc.composer = Latin1(plan.composer);
    disc.catalog = CheckedCode(plan.catalog, CleanCatalog, "The catalogue number");
    for (size_t i = 0; i < plan.tracks.size(); ++i) {
        const TrackPlan& p = plan.tracks[i];
        TocTrack t;
        t.title = Latin1(p.title);
        t.performer = Latin1(p.performer);
        t.songwriter = Latin1(p.songwriter);
        t.composer = Latin1(p.composer);
        t.isrc = CheckedCode(p.isrc, CleanIsrc, "Track " + std::to_string(i + 1) + ": the ISRC");
        disc.tracks.push_back(t);
    }

    ComposeResult result;
    const std::string stem = FreeStem(folder);
    disc.wavName = stem + ".wav";
    TempFile wavFile(folder, disc.wavName), tocFile(folder, stem + ".toc");
    std::vector<int64_t> pregapFrames;
    {
        WavWriter wav(wavFile.Path());
        ProgressTicker ticker(progress, expected);
        std::vector<float> block;
        for (size_t i = 0; i < plan.tracks.size(); ++i) {
            const TrackPlan& t = plan.tracks[i];
            const int64_t gap = i ? NearestFrame(std::max<int64_t>(t.gapSamples, 0)) : 0;
            wav.Silence(gap * kFrameSamples);
            if (i == 0) {
                // Track 1 has cdrdao's own 2 s; audio before its INDEX 01
                // stays part of it.
                result.trackStartFrames.push_back(0);
                pregapFrames.push_back(0);
            } else {
                // INDEX 01 where the track's own audio before it ends; the
                // pregap reaches back over the silence and the audio marked
                // as pregap, never past the previous track's start.
                const int64_t index1 =
                    NearestFrame(wav.Samples() + std::max<int64_t>(t.index1Frames, 0) * kFrameSamples);
                const int64_t start = std::max(index1 - gap - std::max<int64_t>(t.audioPregapFrames, 0),
                                               result.trackStartFrames.back() + 1);
                result.trackStartFrames.push_back(start);
                pregapFrames.push_back(index1 - start);
            }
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

    for (size_t i = 0; i < plan.tracks.size(); ++i) {
        TocTrack& t = disc.tracks[i];
        t.startFrame = result.trackStartFrames[i];
        const int64_t end = i + 1 < plan.tracks.size() ? result.trackStartFrames[i + 1] : result.totalFrames;
        t.lengthFrames = end - t.startFrame;
        t.pregapFrames = pregapFrames[i];
        if (t.lengthFrames <= t.pregapFrames)
            RaiseError("Track " + std::to_string(i + 1) + " is shorter than a CD frame");
    }
    result.cdText = HasCdText(disc);
    WriteText(tocFile.Path(), TocText(disc));

    wavFile.Commit();
    try {
        tocFile.Commit();
    } catch (const Error&) {
        fs::remove(wavFile.Final(), ec);
        throw;
    }
    result.wavPath = wavFile.Final();
    result.tocPath = tocFile.Final();
    result.completed = true;
    if (progress)
        progress(1.0, plan.tracks.size() - 1);
    return result;
}

} // namespace qm
