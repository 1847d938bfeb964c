// cdrdao TOC files, read as cdrdao lays them on the disc. libcdio has a
// reader of its own but it refuses much of what cdrdao takes (SWAP, byte
// offsets, start positions in samples, a LANGUAGE_MAP over several lines as
// our composer writes it), needs every length spelled out, and hands raw
// audio over in the file's byte order; toc2mp3's reader follows cdrdao.
#include "verify/Disc.h"

#include "Failure.h"
#include "TocFile.h"
#include "TrackAudio.h"
#include "platform/Files.h"
#include "text/Latin1.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace verify {
namespace {

constexpr const char* kCdTextNames[] = {"TITLE", "PERFORMER", "SONGWRITER", "COMPOSER", "ARRANGER",
                                        "MESSAGE", "DISC_ID", "GENRE"};

// In UTF-8, as libcdio tells a disc's and a sheet's: cdrdao writes a TOC's
// CD-Text bytes to the disc as they are, and the disc's CD-Text is Latin-1.
CdTextItems Items(const toc2mp3::CdText& text)
{
    CdTextItems items;
    for (const char* name : kCdTextNames)
        if (std::string value = text.Find(name); !value.empty())
            items[name] = qm::Latin1ToUtf8(value);
    return items;
}

int UserBytes(const std::string& mode)
{
    if (mode == "AUDIO" || mode == "MODE1_RAW" || mode == "MODE2_RAW")
        return 2352;
    if (mode == "MODE2" || mode == "MODE2_FORM_MIX")
        return 2336;
    if (mode == "MODE2_FORM2")
        return 2324;
    return 2048; // MODE1, MODE2_FORM1
}

struct TocTrack {
    toc2mp3::Pieces pieces;
    uint64_t bytes = 0;
    int64_t first = 0;  // sector where its pre-gap starts
    int64_t sectors = 0; // pre-gap included
    int sectorBytes = 2352;
    bool audio = true;
};

class TocDisc : public Disc {
public:
    explicit TocDisc(const std::string& path)
    {
        const toc2mp3::TocFile toc = toc2mp3::ReadTocFile(path);
        const std::string dir = std::filesystem::path(path).parent_path().string();
        int64_t at = 0;
        for (const toc2mp3::Track& t : toc.tracks) {
            const toc2mp3::TrackAudio audio = toc2mp3::ResolveTrack(t, dir.empty() ? "." : dir);
            TocTrack tt;
            tt.audio = t.IsAudio();
            tt.sectorBytes = UserBytes(t.mode);
            tt.pieces = audio.pieces;
            tt.bytes = audio.bytes;
            tt.first = at;
            // A track that is not whole sectors is filled up with zeros.
            tt.sectors = static_cast<int64_t>((audio.bytes + tt.sectorBytes - 1) / tt.sectorBytes);
            tracks_.push_back(tt);

            DiscTrack d;
            d.number = static_cast<int>(layout_.tracks.size()) + 1;
            d.audio = tt.audio;
            d.start = at + static_cast<int64_t>(audio.startBytes / tt.sectorBytes);
            d.dataBytes = tt.sectorBytes;
            d.dataSectors = at + tt.sectors - d.start;
            d.isrc = t.isrc;
            d.cdText = Items(t.cdText);
            layout_.tracks.push_back(d);
            at += tt.sectors;
        }
        layout_.endSector = at;
        for (size_t i = 0; i < layout_.tracks.size(); ++i)
            layout_.tracks[i].sectors = (i + 1 < layout_.tracks.size() ? layout_.tracks[i + 1].start : at)
                                        - layout_.tracks[i].start;
        layout_.catalog = toc.catalog;
        layout_.cdText = Items(toc.cdText);
    }

    ~TocDisc() override
    {
        for (auto& [name, file] : files_)
            std::fclose(file);
    }

    int64_t ReadAudio(int64_t sector, int64_t count, unsigned char* out) override
    {
        return Read(sector, count, out, true);
    }

    int64_t ReadData(const DiscTrack& track, int64_t sector, int64_t count, unsigned char* out) override
    {
        // Only sectors of the track's own size: another track's (the audio
        // pre-gap after a data track) would not fit in out.
        for (int64_t done = 0; done < count; ++done) {
            const int64_t s = sector + done;
            auto it = std::find_if(tracks_.begin(), tracks_.end(),
                                   [&](const TocTrack& t) { return s >= t.first && s < t.first + t.sectors; });
            if (it == tracks_.end() || it->audio || it->sectorBytes != track.dataBytes) {
                const int64_t got = Read(sector, done, out, false);
                if (got == done)
                    error_ = "sector " + std::to_string(s) + " is not of the data track";
                return got;
            }
        }
        return Read(sector, count, out, false);
    }

private:
    // Sectors of whatever track holds them, each of its track's size:
    // audio reads take the samples to little-endian, data reads not.
    int64_t Read(int64_t sector, int64_t count, unsigned char* out, bool audio)
    {
        int64_t done = 0;
        while (done < count) {
            const int64_t s = sector + done;
            auto it = std::find_if(tracks_.begin(), tracks_.end(),
                                   [&](const TocTrack& t) { return s >= t.first && s < t.first + t.sectors; });
            if (it == tracks_.end()) {
                error_ = "sector " + std::to_string(s) + " lies beyond the disc";
                return done;
            }
            const int size = audio ? kAudioSectorBytes : it->sectorBytes;
            const int64_t n = std::min(count - done, it->first + it->sectors - s);
            const uint64_t from = static_cast<uint64_t>(s - it->first) * size;
            const uint64_t to = from + static_cast<uint64_t>(n) * size;
            unsigned char* dest = out + done * size;
            std::memset(dest, 0, static_cast<size_t>(to - from));
            if (audio == it->audio && !CopyPieces(toc2mp3::Slice(it->pieces, from, std::min(to, it->bytes)), dest, audio))
                return done;
            done += n;
        }
        return done;
    }

    bool CopyPieces(const toc2mp3::Pieces& pieces, unsigned char* out, bool audio)
    {
        for (const toc2mp3::Piece& p : pieces) {
            if (!p.path.empty()) {
                std::FILE* f = File(p.path);
                if (!f || std::fseek(f, static_cast<long>(p.at), SEEK_SET) != 0
                    || std::fread(out, 1, p.bytes, f) != p.bytes) {
                    error_ = "cannot read \"" + p.path + "\"";
                    return false;
                }
                if (audio && !p.littleEndian)
                    for (uint64_t i = 0; i + 1 < p.bytes; i += 2)
                        std::swap(out[i], out[i + 1]);
            }
            out += p.bytes;
        }
        return true;
    }

    std::FILE* File(const std::string& path)
    {
        auto it = files_.find(path);
        if (it != files_.end())
            return it->second;
        // Only the regular file that was looked at: a FIFO put in its place
        // since the TOC was read never holds the verify up.
        qm::Fd fd;
        uint64_t size = 0;
        if (!qm::OpenRegularFile(path, fd, size).empty())
            return nullptr;
        std::FILE* f = fdopen(fd.get(), "rb");
        if (!f)
            return nullptr;
        fd.release();
        files_[path] = f;
        return f;
    }

    std::vector<TocTrack> tracks_;
    std::map<std::string, std::FILE*> files_;
};

} // namespace

std::unique_ptr<Disc> OpenTocDisc(const std::string& path, std::string* error)
{
    try {
        return std::make_unique<TocDisc>(path);
    } catch (const std::exception& e) {
        // The reader's messages of the TOC itself name the file already.
        const std::string what = e.what();
        *error = what.find(path) != std::string::npos ? what : path + ": " + what;
    }
    return nullptr;
}

} // namespace verify
