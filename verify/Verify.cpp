/*
 * Compares a source disc with an image sample by sample for audio and by hash for data, then
 * reports a line per track and a summary. Run opens both discs, waiting for one in a drive if
 * asked, and hands them to the free function Compare, which walks the image's tracks in order.
 * Audio goes through AudioCompare, which reads both sides through a SampleReader so that a shift
 * in the drive's samples can be found and allowed for; data tracks are hashed on each side. The
 * offset found on one track is the starting guess for the next. A failure to read the source
 * becomes part of a track's result, while a failure to read the image ends the whole comparison.
 */
#include "verify/Verify.h"

#include "verify/Disc.h"
#include "verify/Sha256.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace verify {
namespace {

constexpr int kSampleBytes = 4;
// Compared a block of four seconds at a time: few reads, cache-sized buffers.
constexpr int64_t kBlockSamples = 4 * 75 * kSamplesPerFrame;
// The window matched when the offset is searched: long enough that noise
// and music match at one offset only.
constexpr int64_t kWindowSamples = 2048;

// Thrown for the image alone; an unreadable source sector is recorded in the TrackResult instead.
// It does not derive from std::exception, so it must be caught by its own type, as the free
// function Compare does.
struct ReadFailure {
    std::string what;
};

// Samples at any position of a disc, the positions before its start and
// after its lead-out as silence (no drive delivers them).
class SampleReader {
public:
    // end_ is the lead-out in samples, one past the last sample that is on the disc.
    explicit SampleReader(Disc& disc) : disc_(disc), end_(disc.Layout().endSector * kSamplesPerFrame) {}
    int64_t End() const { return end_; }

    // n samples from pos into out. False when a sector could not be read;
    // *unreadable is then the first sample not read.
    bool Read(int64_t pos, int64_t n, unsigned char* out, int64_t* unreadable)
    {
        // [a, b) is the part of the request that lies on the disc. With 588 samples to a sector,
        // pos -10 and n 600 give a = 0 and b = 590: ten samples of silence, then 590 from the
        // disc.
        const int64_t a = std::clamp<int64_t>(pos, 0, end_), b = std::clamp<int64_t>(pos + n, 0, end_);
        if (a >= b) {
            std::memset(out, 0, static_cast<size_t>(n * kSampleBytes));
            return true;
        }
        // Silence goes in before a and after b; either stretch may be empty, and then nothing is
        // written.
        std::memset(out, 0, static_cast<size_t>((a - pos) * kSampleBytes));
        std::memset(out + (b - pos) * kSampleBytes, 0, static_cast<size_t>((pos + n - b) * kSampleBytes));
        // The disc gives whole sectors only, so first is rounded down and last, which is
        // exclusive, is rounded up. For samples 6 to 594 that is sectors 0 and 1.
        const int64_t first = a / kSamplesPerFrame, last = (b + kSamplesPerFrame - 1) / kSamplesPerFrame;
        unsigned char* dest = out + (a - pos) * kSampleBytes;
        const bool aligned = a % kSamplesPerFrame == 0 && b % kSamplesPerFrame == 0;
        if (!aligned)
            buffer_.resize(static_cast<size_t>((last - first) * kAudioSectorBytes));
        // Whole sectors are read straight into the caller's buffer. Otherwise the extra samples at
        // the edges would overrun it, so the read goes through buffer_ and just the wanted part is
        // copied. Image blocks start and end on sectors and take the direct way; source blocks do
        // so when the offset is a multiple of a sector.
        unsigned char* into = aligned ? dest : buffer_.data();
        const int64_t got = disc_.ReadAudio(first, last - first, into);
        if (!aligned)
            std::memcpy(dest, into + (a - first * kSamplesPerFrame) * kSampleBytes,
                        static_cast<size_t>((b - a) * kSampleBytes));
        // After a short read, what lies in out from *unreadable on is not valid and must not be
        // compared. The maximum matters when the first sector itself fails: its start can lie
        // before a, but the caller never asked for those samples.
        if (got < last - first) {
            *unreadable = std::max(a, (first + got) * kSamplesPerFrame);
            return false;
        }
        return true;
    }

    // Gives callers the disc's error() after a failed Read.
    Disc& disc() { return disc_; }

private:
    Disc& disc_;
    int64_t end_;
    std::vector<unsigned char> buffer_;
};

std::string Plural(int64_t n, const char* one, const char* many)
{
    return CountText(n) + " " + (n == 1 ? one : many);
}

std::string OffsetText(int offset)
{
    // Gives "read offset +6 samples", "read offset -1 sample" or "read offset 0 samples": the
    // minus comes from the number, the plus has to be added.
    return "read offset " + std::string(offset > 0 ? "+" : "") + std::to_string(offset)
           + (offset == 1 || offset == -1 ? " sample" : " samples");
}

// An audio track of the source against the image's.
class AudioCompare {
public:
    // The buffers are allocated once and used again for each track. around_ holds the window plus
    // kOffsetSearch samples on both sides, so that the window can be laid at any offset in the
    // range.
    AudioCompare(SampleReader& source, SampleReader& image, StopFlag stop)
        : source_(source), image_(image), stop_(stop), imageBlock_(kBlockSamples * kSampleBytes),
          sourceBlock_(kBlockSamples * kSampleBytes), window_(kWindowSamples * kSampleBytes),
          around_((kWindowSamples + 2 * kOffsetSearch) * kSampleBytes)
    {
    }

    // guess: the offset to assume until one is found (the last track's).
    // Throws ReadFailure when the image cannot be read; false when stopped.
    bool Compare(const DiscTrack& src, const DiscTrack& img, int guess, TrackResult& r)
    {
        // Only the length both tracks have is compared; the caller has already noted a difference
        // in length.
        const int64_t length = std::min(src.sectors, img.sectors) * kSamplesPerFrame;
        const int64_t sBase = src.start * kSamplesPerFrame, iBase = img.start * kSamplesPerFrame;
        int offset = guess;
        // While known is false, each block tries a search first. offset is still usable then: it
        // holds the guess, or the last offset found in this track.
        bool known = false;
        sound_ = false;
        int64_t bad = 0;
        for (int64_t pos = 0; pos < length; pos += kBlockSamples) {
            if (stop_ && stop_->load())
                return false;
            // The last block is shorter when the length is not a multiple of kBlockSamples.
            const int64_t n = std::min(kBlockSamples, length - pos);
            if (!image_.Read(iBase + pos, n, imageBlock_.data(), &bad))
                throw ReadFailure{image_.disc().error()};
            // Search looks at imageBlock_, so it has to come after the image's read. It also sets
            // sound_, which works because known can't become true before some sound has been seen.
            if (!known) {
                if (auto found = Search(sBase, iBase, pos, n)) {
                    offset = *found;
                    known = r.offsetFound = true;
                }
            }
            int64_t compared = n;
            // A positive offset means that the source delivers the same sample at a later
            // position. With offset +6, the image's sample 0 of the track is compared with the
            // source's sample 6.
            const int64_t from = sBase + pos + offset;
            if (!source_.Read(from, n, sourceBlock_.data(), &bad)) {
                // bad is a position on the source disc, offset included. With sBase 0, pos 0,
                // offset +6 and bad 5880, compared is 5874, and unreadableFrom is the same 5874,
                // counted from the track's start in the image's terms.
                compared = bad - from;
                r.unreadableFrom = bad - sBase - offset;
            }
            // memcmp settles the usual case of equal blocks quickly. CountDifferences may still
            // return 0 when it leaves out all that differs, and the offset then stays known. A
            // block with real differences is not compared again at a new offset; the search starts
            // with the next block.
            const size_t bytes = static_cast<size_t>(compared * kSampleBytes);
            if (std::memcmp(imageBlock_.data(), sourceBlock_.data(), bytes) != 0
                && CountDifferences(sBase, pos, compared, offset, r) > 0)
                known = false; // a skip or a different offset from here: search again
            if (r.unreadableFrom >= 0)
                break;
        }
        // The offset used last, which is merely the guess if offsetFound was never set.
        r.offset = offset;
        r.silent = !sound_ && r.unreadableFrom < 0;
        return true;
    }

private:
    // The offset at which the image's first sound from pos on is found in
    // the source, searched from 0 outwards; none in silence or without a match.
    std::optional<int> Search(int64_t sBase, int64_t iBase, int64_t pos, int64_t n)
    {
        const unsigned char* block = imageBlock_.data();
        int64_t k = 0;
        // Leading silence is skipped because it would match at almost any offset. The window
        // starts at the first sample that is not zero and may run on past this block, hence its
        // own read below.
        while (k < n && std::memcmp(block + k * kSampleBytes, "\0\0\0\0", kSampleBytes) == 0)
            ++k;
        if (k == n)
            return std::nullopt;
        sound_ = true;
        const int64_t p = pos + k;
        int64_t bad = 0;
        if (!image_.Read(iBase + p, kWindowSamples, window_.data(), &bad))
            throw ReadFailure{image_.disc().error()};
        // around_ starts kOffsetSearch samples before the window's own place, so offset o is found
        // at index kOffsetSearch + o. If the source can't be read here there is no match, and
        // Compare goes on with the offset it has.
        if (!source_.Read(sBase + p - kOffsetSearch, kWindowSamples + 2 * kOffsetSearch, around_.data(), &bad))
            return std::nullopt;
        const unsigned char* w = window_.data();
        // Tries 0, +1, -1, +2, -2 and so on, so the smallest shift wins when several match. The
        // first sample is checked alone to rule out most offsets cheaply, and the break keeps 0
        // from being tried twice.
        for (int d = 0; d <= kOffsetSearch; ++d)
            for (int o : {d, -d}) {
                const unsigned char* at = around_.data() + (kOffsetSearch + o) * kSampleBytes;
                if (std::memcmp(at, w, kSampleBytes) == 0
                    && std::memcmp(at, w, kWindowSamples * kSampleBytes) == 0)
                    return o;
                if (d == 0)
                    break;
            }
        return std::nullopt;
    }

    // The samples of a block that differ. Those the offset alone pushes
    // beyond the source's disc cannot be read at that offset and are left out.
    int64_t CountDifferences(int64_t sBase, int64_t pos, int64_t n, int offset, TrackResult& r)
    {
        const auto* a = imageBlock_.data();
        const auto* b = sourceBlock_.data();
        int64_t count = 0;
        for (int64_t k = 0; k < n; ++k) {
            if (std::memcmp(a + k * kSampleBytes, b + k * kSampleBytes, kSampleBytes) == 0)
                continue;
            // With the source ending at sample 1000 and an offset of +6, the image's sample for
            // position 996 would be at 1002, which was filled in as silence: it is skipped. A
            // position outside the source even without the offset is counted.
            const int64_t unshifted = sBase + pos + k, shifted = unshifted + offset;
            const bool inside = unshifted >= 0 && unshifted < source_.End();
            if (inside && (shifted < 0 || shifted >= source_.End()))
                continue;
            // Set once per track, since blocks come in order; it counts from the track's start in
            // the image.
            if (r.firstDifference < 0)
                r.firstDifference = pos + k;
            ++count;
        }
        r.differingSamples += count;
        return count;
    }

    SampleReader& source_;
    SampleReader& image_;
    StopFlag stop_;
    bool sound_ = false; // the image's track is not all silence
    // Compare fills imageBlock_ and sourceBlock_ before Search and CountDifferences look at them.
    // window_ and around_ are scratch space for Search, so a search leaves the current image block
    // intact.
    std::vector<unsigned char> imageBlock_, sourceBlock_, window_, around_;
};

// SHA-256 of a data track's user data, sectors long; the sectors read
// when one fails.
std::string DataHash(Disc& disc, const DiscTrack& t, int64_t sectors, StopFlag stop, int64_t* unreadable,
                     bool* stopped)
{
    // An empty result means stopped or unreadable, so callers must look at *stopped and
    // *unreadable before they compare hashes. Neither is written on success, so the caller has to
    // set their starting values.
    Sha256 hash;
    constexpr int64_t kRun = 64;
    std::vector<unsigned char> buffer(static_cast<size_t>(kRun * t.dataBytes));
    for (int64_t s = 0; s < sectors; s += kRun) {
        if (stop && stop->load()) {
            *stopped = true;
            return {};
        }
        const int64_t n = std::min(kRun, sectors - s);
        const int64_t got = disc.ReadData(t, t.start + s, n, buffer.data());
        hash.Add(buffer.data(), static_cast<size_t>(got * t.dataBytes));
        // Counted from the track's start, not the disc's.
        if (got < n) {
            *unreadable = s + got;
            return {};
        }
    }
    return hash.Hex();
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string ListText(const std::vector<std::string>& items)
{
    // Gives "2", "2 and 5" or "2, 5 and 9".
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

// The CD-Text of one place (the disc, or a track) against the image's.
void CompareCdText(const std::string& where, const CdTextItems& source, const CdTextItems& image,
                   std::vector<std::string>& out)
{
    // The union of both sides' item names, so that items on one side alone are seen too. Where
    // both have an item, insert keeps the source's value, but only the names are used. An empty
    // value counts the same as a missing item.
    CdTextItems all = source;
    all.insert(image.begin(), image.end());
    for (const auto& [item, unused] : all) {
        (void)unused;
        auto s = source.find(item), i = image.find(item);
        const std::string sv = s == source.end() ? "" : s->second, iv = i == image.end() ? "" : i->second;
        if (sv == iv)
            continue;
        out.push_back("CD-Text: " + where + " " + item + " is " + (sv.empty() ? "missing" : Quoted(sv))
                      + ", the image has " + (iv.empty() ? "none" : Quoted(iv)));
    }
}

} // namespace

int Report::ExitCode() const
{
    // Whatever is neither Verified nor Failed, a stopped run included, gives 2.
    switch (outcome) {
    case Outcome::Verified: return 0;
    case Outcome::Failed: return 1;
    default: return 2;
    }
}

std::string TimeText(int64_t samples)
{
    // Minutes, seconds and frames of 1/75 second, with a part of a frame dropped. 2,693,040
    // samples are 4580 frames, which gives "1:01.05".
    const int64_t frames = samples / kSamplesPerFrame;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(frames / (75 * 60)),
                  static_cast<long long>(frames / 75 % 60), static_cast<long long>(frames % 75));
    return text;
}

std::string CountText(int64_t n)
{
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    // A comma goes in wherever the digits left are a multiple of three: 1234567 has six left
    // before the 2 and three before the 5, giving "1,234,567".
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

Report Run(const Source& source, const Image& image, const ProgressFn& progress, StopFlag stop)
{
    Report report;
    std::string error;
    std::unique_ptr<Disc> sourceDisc = OpenDisc(source.path, &error);
    std::error_code ignored;
    // Only a block device is waited for; a path to a plain file that can't be opened fails at
    // once. The error_code form of is_block_file returns false instead of throwing when the path
    // can't be examined.
    if (!sourceDisc && source.waitForDisc > 0 && std::filesystem::is_block_file(source.path, ignored)) {
        if (progress)
            progress({0, 0, "Waiting for the disc in " + source.path});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(source.waitForDisc);
        // The steady clock keeps the wait right if the system time is changed. Each try replaces
        // error, so the message reported later is from the last one. A stop is noticed between
        // tries.
        while (!sourceDisc && std::chrono::steady_clock::now() < until && !(stop && stop->load())) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            sourceDisc = OpenDisc(source.path, &error);
        }
    }
    if (!sourceDisc) {
        report.lines.push_back("Cannot read the source: " + error);
        report.summary = "Verify failed: cannot read " + source.path;
        return report;
    }
    std::unique_ptr<Disc> imageDisc = OpenDisc(image.path, &error);
    if (!imageDisc) {
        report.lines.push_back("Cannot read the image: " + error);
        report.summary = "Verify failed: cannot read " + image.path;
        return report;
    }
    // Compare only borrows the discs, which stay open until it returns.
    return Compare(*sourceDisc, *imageDisc, image.path, progress, stop);
}

Report Compare(Disc& sourceDisc, Disc& imageDisc, const std::string& imageName, const ProgressFn& progress,
               StopFlag stop)
{
    Report report;
    const Image image{imageName};
    const DiscLayout& s = sourceDisc.Layout();
    const DiscLayout& i = imageDisc.Layout();
    SampleReader sourceSamples(sourceDisc), imageSamples(imageDisc);
    AudioCompare audio(sourceSamples, imageSamples, stop);

    std::vector<std::string> failed; // "track 7", "CD-Text", ...
    std::vector<int> failedTracks;
    const int count = static_cast<int>(i.tracks.size());
    // A drive's read offset is normally the same across a disc, so the last one found is the best
    // start for a track where the search finds nothing.
    int guess = 0;
    for (int k = 0; k < count; ++k) {
        const DiscTrack& it = i.tracks[static_cast<size_t>(k)];
        if (progress)
            progress({k + 1, count, "Verifying track " + std::to_string(k + 1) + " of " + std::to_string(count)});
        if (stop && stop->load()) {
            report.outcome = Report::Outcome::Stopped;
            report.summary = "Verify stopped";
            return report;
        }
        TrackResult r;
        r.number = it.number;
        r.audio = it.audio;
        const std::string name = "Track " + std::to_string(it.number) + (it.audio ? "" : " (data)") + ": ";
        std::vector<std::string> parts;
        // Tracks are paired by their place in the list, not by their number.
        if (k >= static_cast<int>(s.tracks.size())) {
            r.state = TrackResult::State::Missing;
            r.line = name + "not on the source";
        } else {
            const DiscTrack& st = s.tracks[static_cast<size_t>(k)];
            if (st.sectors != it.sectors) {
                r.lengthDiffers = true;
                parts.push_back(TimeText(st.sectors * kSamplesPerFrame) + " long, the image's "
                                + TimeText(it.sectors * kSamplesPerFrame));
            }
            // Audio and data can't be compared with each other, so the contents are not read at
            // all.
            if (st.audio != it.audio) {
                r.state = TrackResult::State::Differs;
                parts.push_back(std::string(st.audio ? "audio" : "data") + " on the source, "
                                + (it.audio ? "audio" : "data") + " in the image");
            } else if (it.audio) {
                try {
                    if (!audio.Compare(st, it, guess, r)) {
                        report.outcome = Report::Outcome::Stopped;
                        report.summary = "Verify stopped";
                        return report;
                    }
                } catch (const ReadFailure& e) {
                    report.lines.push_back("Cannot read the image: " + e.what);
                    report.summary = "Verify failed: cannot read " + image.path;
                    return report;
                }
                // A silent track finds no offset and leaves the guess from earlier tracks as it
                // is.
                if (r.offsetFound)
                    guess = r.offset;
                if (r.differingSamples > 0)
                    parts.push_back(Plural(r.differingSamples, "sample differs", "samples differ") + ", from "
                                    + TimeText(r.firstDifference));
                if (r.unreadableFrom >= 0)
                    parts.push_back("unreadable from " + TimeText(r.unreadableFrom));
                // Unreadable outranks Differs, but the line still tells of differences found
                // before the failure. A different length alone is enough for Differs, even if all
                // the samples compared were equal.
                r.state = r.unreadableFrom >= 0 ? TrackResult::State::Unreadable
                          : r.differingSamples > 0 || r.lengthDiffers ? TrackResult::State::Differs
                                                                       : TrackResult::State::Identical;
                if (r.state == TrackResult::State::Identical)
                    parts.push_back(r.silent ? "identical (silence)" : "identical (" + OffsetText(r.offset) + ")");
            } else {
                int64_t unreadable = -1, imageUnreadable = -1;
                bool stopped = false;
                // The data the image holds, read from both; a track that is
                // longer or shorter says so by its length.
                const int64_t own = it.dataSectors < 0 ? it.sectors : it.dataSectors;
                // If the image's track spans 1000 sectors and the last 150 are the pre-gap of an
                // audio track, dataSectors is 850 and 850 are hashed. The other two limits keep
                // the reads within both tracks.
                const int64_t sectors = std::min({own, st.sectors, it.sectors});
                const std::string sh = DataHash(sourceDisc, st, sectors, stop, &unreadable, &stopped);
                const std::string ih =
                    stopped ? "" : DataHash(imageDisc, it, sectors, stop, &imageUnreadable, &stopped);
                if (stopped) {
                    report.outcome = Report::Outcome::Stopped;
                    report.summary = "Verify stopped";
                    return report;
                }
                // Checked before the source's result: without a readable image there is nothing to
                // judge the source by, so the whole comparison ends here.
                if (imageUnreadable >= 0) {
                    report.lines.push_back("Cannot read the image: " + imageDisc.error());
                    report.summary = "Verify failed: cannot read " + image.path;
                    return report;
                }
                if (unreadable >= 0) {
                    r.state = TrackResult::State::Unreadable;
                    // Sectors are turned into samples, the unit audio tracks use for this field
                    // and the one TimeText takes.
                    r.unreadableFrom = unreadable * kSamplesPerFrame;
                    parts.push_back("unreadable from " + TimeText(r.unreadableFrom));
                } else if (sh != ih || r.lengthDiffers) {
                    // The full hashes decide; the message shows just their first 16 digits. When
                    // only the length differs, the part added above says so and no hash is given.
                    r.state = TrackResult::State::Differs;
                    if (sh != ih)
                        parts.push_back("differs (SHA-256 " + sh.substr(0, 16) + "..., the image's "
                                        + ih.substr(0, 16) + "...)");
                } else {
                    // r.state is not set here: a matching data track keeps the state a new
                    // TrackResult starts with.
                    parts.push_back("identical (SHA-256 " + sh.substr(0, 16) + "...)");
                }
            }
            r.line = name;
            for (size_t p = 0; p < parts.size(); ++p)
                r.line += (p ? "; " : "") + parts[p];
        }
        // Takes in Missing and Unreadable as well as Differs.
        if (r.state != TrackResult::State::Identical)
            failedTracks.push_back(it.number);
        report.lines.push_back(r.line);
        report.tracks.push_back(r);
    }

    for (size_t k = i.tracks.size(); k < s.tracks.size(); ++k)
        report.lines.push_back("Track " + std::to_string(s.tracks[k].number) + ": on the source, not in the image");
    if (s.tracks.size() == i.tracks.size()) {
        report.lines.push_back("Tracks: " + std::to_string(s.tracks.size()) + ", as in the image");
    } else {
        report.lines.push_back("Tracks: " + std::to_string(s.tracks.size()) + ", the image has "
                               + std::to_string(i.tracks.size()));
        // Extra tracks on the source have no TrackResult, so this entry is what makes the verify
        // fail for them.
        failed.push_back("track count");
    }

    // CD-Text, ISRC and catalogue number, each as a whole.
    std::vector<std::string> text;
    CompareCdText("disc", s.cdText, i.cdText, text);
    bool anyText = !s.cdText.empty() || !i.cdText.empty();
    std::vector<std::string> isrc;
    bool anyIsrc = false;
    // Just the tracks both sides have; a track missing on one side is already reported and gets no
    // text differences as well.
    for (size_t k = 0; k < i.tracks.size() && k < s.tracks.size(); ++k) {
        const DiscTrack& st = s.tracks[k];
        const DiscTrack& it = i.tracks[k];
        const std::string where = "track " + std::to_string(it.number);
        CompareCdText(where, st.cdText, it.cdText, text);
        anyText = anyText || !st.cdText.empty() || !it.cdText.empty();
        anyIsrc = anyIsrc || !st.isrc.empty() || !it.isrc.empty();
        if (st.isrc != it.isrc)
            isrc.push_back("ISRC: " + where + " has " + (st.isrc.empty() ? "none" : st.isrc) + ", the image "
                           + (it.isrc.empty() ? "none" : it.isrc));
    }
    // When neither side has such text, nothing is reported and nothing fails. Otherwise there is
    // one "as written" line, or all the differences and a single entry in failed, however many
    // there are.
    auto section = [&](bool any, std::vector<std::string>& differences, const char* title, const char* item) {
        if (!any)
            return;
        if (differences.empty()) {
            report.lines.push_back(std::string(title) + ": as written");
            return;
        }
        report.lines.insert(report.lines.end(), differences.begin(), differences.end());
        failed.push_back(item);
    };
    section(anyText, text, "CD-Text", "CD-Text");
    section(anyIsrc, isrc, "ISRC", "ISRC");
    std::vector<std::string> catalog;
    if (s.catalog != i.catalog)
        catalog.push_back("Catalogue number: " + (s.catalog.empty() ? std::string("none") : s.catalog)
                          + ", the image's " + (i.catalog.empty() ? std::string("none") : i.catalog));
    section(!s.catalog.empty() || !i.catalog.empty(), catalog, "Catalogue number", "catalogue number");

    std::vector<std::string> tracks;
    for (int n : failedTracks)
        tracks.push_back(std::to_string(n));
    // Tracks are named first although they are added last: tracks 2 and 5 with differing CD-Text
    // give "Verify failed: tracks 2 and 5, CD-Text".
    if (!tracks.empty())
        failed.insert(failed.begin(), (tracks.size() == 1 ? "track " : "tracks ") + ListText(tracks));
    // failed decides the outcome alone, so any new check must add to it or to failedTracks to
    // count.
    if (failed.empty()) {
        report.outcome = Report::Outcome::Verified;
        report.summary = "Verified";
    } else {
        report.outcome = Report::Outcome::Failed;
        std::string joined;
        for (size_t k = 0; k < failed.size(); ++k)
            joined += (k ? ", " : "") + failed[k];
        report.summary = "Verify failed: " + joined;
    }
    return report;
}

} // namespace verify
