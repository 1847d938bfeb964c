// Drives, CUE sheets with their BIN files (and whatever else libcdio opens)
// through libcdio; a drive's audio through libcdio-paranoia, which reads
// again what came wrong and tells what stayed unreadable.
#include "verify/Disc.h"

#include "text/Latin1.h"
#include "text/Utf8.h"

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <mutex>

namespace verify {
namespace {

// libcdio prints its complaints to stderr; we keep the last one as the reason.
thread_local std::string lastCdioMessage;
void KeepMessage(cdio_log_level_t level, const char* message)
{
    if (level >= CDIO_LOG_WARN && message)
        lastCdioMessage = message;
}

// paranoia's callback carries no pointer of ours.
thread_local int paranoiaReadErrors = 0;
void CountReadErrors(long, paranoia_cb_mode_t mode)
{
    if (mode == PARANOIA_CB_READERR)
        ++paranoiaReadErrors;
}

std::string Taken(char* s)
{
    std::string out = s ? s : "";
    cdio_free(s);
    return out;
}

// libcdio reads a sheet's text as Latin-1, as a disc's CD-Text is; but a
// sheet may be in UTF-8 too (as rippers write them). Its bytes again, read
// as whichever of the two they are.
std::string SheetText(const std::string& fromCdio)
{
    std::u32string points;
    if (!qm::DecodeUtf8(fromCdio, points))
        return fromCdio;
    std::string bytes;
    for (const char32_t c : points) {
        if (c > 0xFF)
            return fromCdio; // not read as Latin-1: as it is
        bytes += static_cast<char>(c);
    }
    return qm::Utf8OrLatin1ToUtf8(bytes);
}

CdTextItems Items(cdtext_t* text, track_t track, bool sheet)
{
    static const std::pair<cdtext_field_t, const char*> kFields[] = {
        {CDTEXT_FIELD_TITLE, "TITLE"},       {CDTEXT_FIELD_PERFORMER, "PERFORMER"},
        {CDTEXT_FIELD_SONGWRITER, "SONGWRITER"}, {CDTEXT_FIELD_COMPOSER, "COMPOSER"},
        {CDTEXT_FIELD_ARRANGER, "ARRANGER"}, {CDTEXT_FIELD_MESSAGE, "MESSAGE"},
        {CDTEXT_FIELD_DISCID, "DISC_ID"},    {CDTEXT_FIELD_GENRE, "GENRE"},
    };
    CdTextItems items;
    if (!text)
        return items;
    for (const auto& [field, name] : kFields)
        if (const char* value = cdtext_get_const(text, field, track); value && *value)
            items[name] = sheet ? SheetText(value) : value;
    return items;
}

class CdioDisc : public Disc {
public:
    CdioDisc(CdIo_t* cdio, std::filesystem::path links) : cdio_(cdio), links_(std::move(links))
    {
        const driver_id_t driver = cdio_get_driver_id(cdio_);
        const bool image = driver == DRIVER_BINCUE || driver == DRIVER_CDRDAO || driver == DRIVER_NRG;
        const track_t first = cdio_get_first_track_num(cdio_);
        const track_t count = cdio_get_num_tracks(cdio_);
        cdtext_t* text = cdio_get_cdtext(cdio_);
        for (track_t t = first; count != CDIO_INVALID_TRACK && t < first + count; ++t) {
            DiscTrack d;
            d.number = t;
            const track_format_t format = cdio_get_track_format(cdio_, t);
            d.audio = format == TRACK_FORMAT_AUDIO;
            d.start = cdio_get_track_lsn(cdio_, t);
            d.dataBytes = format == TRACK_FORMAT_DATA || format == TRACK_FORMAT_XA ? 2048 : 2336;
            d.isrc = Taken(cdio_get_track_isrc(cdio_, t));
            d.cdText = Items(text, t, driver == DRIVER_BINCUE);
            layout_.tracks.push_back(d);
        }
        layout_.endSector = cdio_get_track_lsn(cdio_, CDIO_CDROM_LEADOUT_TRACK);
        for (size_t i = 0; i < layout_.tracks.size(); ++i)
            layout_.tracks[i].sectors = (i + 1 < layout_.tracks.size() ? layout_.tracks[i + 1].start
                                                                       : layout_.endSector)
                                        - layout_.tracks[i].start;
        // A data track ends where the pre-gap of a next track of another
        // mode begins: an image's sheet tells where (INDEX 00); a drive does
        // not, and such a pre-gap is at least two seconds.
        constexpr int64_t kLeastModeChangeGap = 150;
        for (size_t i = 0; i < layout_.tracks.size(); ++i) {
            DiscTrack& d = layout_.tracks[i];
            d.dataSectors = d.sectors;
            if (d.audio || i + 1 == layout_.tracks.size() || !layout_.tracks[i + 1].audio)
                continue;
            const lsn_t gap = cdio_get_track_pregap_lsn(cdio_, static_cast<track_t>(d.number + 1));
            d.dataSectors = gap != CDIO_INVALID_LSN && gap > d.start && gap <= d.start + d.sectors
                                ? gap - d.start
                                : std::max<int64_t>(0, d.sectors - kLeastModeChangeGap);
        }
        layout_.catalog = Taken(cdio_get_mcn(cdio_));
        layout_.cdText = Items(text, 0, driver == DRIVER_BINCUE);

        if (!image) {
            drive_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
            if (drive_ && cdio_cddap_open(drive_) == 0) {
                paranoia_ = cdio_paranoia_init(drive_);
                cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
            }
        }
    }

    ~CdioDisc() override
    {
        if (paranoia_)
            cdio_paranoia_free(paranoia_);
        // The drive structure shares our CdIo_t.
        if (drive_)
            cdio_cddap_close_no_free_cdio(drive_);
        cdio_destroy(cdio_);
        std::error_code ignored;
        if (!links_.empty())
            std::filesystem::remove_all(links_, ignored);
    }

    int64_t ReadAudio(int64_t sector, int64_t count, unsigned char* out) override
    {
        if (paranoia_)
            return ReadParanoia(sector, count, out);
        // Images give the BIN's bytes as they are: little-endian, as CUE
        // sheets with BINARY files hold them.
        constexpr int64_t kRun = 256;
        for (int64_t done = 0; done < count;) {
            const int64_t n = std::min(kRun, count - done);
            if (cdio_read_audio_sectors(cdio_, out + done * kAudioSectorBytes, static_cast<lsn_t>(sector + done),
                                        static_cast<uint32_t>(n))
                != DRIVER_OP_SUCCESS) {
                // Sector by sector, to tell where it stops.
                for (int64_t i = 0; i < n; ++i, ++done)
                    if (cdio_read_audio_sector(cdio_, out + done * kAudioSectorBytes,
                                               static_cast<lsn_t>(sector + done))
                        != DRIVER_OP_SUCCESS) {
                        error_ = "cannot read sector " + std::to_string(sector + done)
                                 + (lastCdioMessage.empty() ? "" : ": " + lastCdioMessage);
                        return done;
                    }
                continue;
            }
            done += n;
        }
        return count;
    }

    int64_t ReadData(const DiscTrack& track, int64_t sector, int64_t count, unsigned char* out) override
    {
        for (int64_t done = 0; done < count; ++done) {
            const driver_return_code_t rc =
                track.dataBytes == 2048
                    ? cdio_read_data_sectors(cdio_, out + done * 2048, static_cast<lsn_t>(sector + done), 2048, 1)
                    : cdio_read_mode2_sector(cdio_, out + done * track.dataBytes, static_cast<lsn_t>(sector + done),
                                             false);
            if (rc != DRIVER_OP_SUCCESS) {
                error_ = "cannot read sector " + std::to_string(sector + done);
                return done;
            }
        }
        return count;
    }

private:
    int64_t ReadParanoia(int64_t sector, int64_t count, unsigned char* out)
    {
        if (sector != next_)
            cdio_paranoia_seek(paranoia_, static_cast<int32_t>(sector), SEEK_SET);
        for (int64_t done = 0; done < count; ++done) {
            paranoiaReadErrors = 0;
            const int16_t* samples = cdio_paranoia_read_limited(paranoia_, CountReadErrors, 20);
            if (!samples || paranoiaReadErrors > 0) {
                error_ = "cannot read sector " + std::to_string(sector + done);
                next_ = -1;
                return done;
            }
            // paranoia hands samples over in the machine's byte order.
            unsigned char* dest = out + done * kAudioSectorBytes;
            for (int i = 0; i < kAudioSectorBytes / 2; ++i) {
                const auto v = static_cast<uint16_t>(samples[i]);
                dest[2 * i] = static_cast<unsigned char>(v & 0xff);
                dest[2 * i + 1] = static_cast<unsigned char>(v >> 8);
            }
        }
        next_ = sector + count;
        return count;
    }

    CdIo_t* cdio_;
    cdrom_drive_t* drive_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
    int64_t next_ = -1;
    std::filesystem::path links_;
};

// A private folder with the sheet as image.cue and a link image.bin to its
// audio; empty with *error set when it cannot be made.
std::filesystem::path MakeLinks(const std::string& cue, const std::string& bin, std::string* error)
{
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    for (unsigned attempt = 0; !ec && attempt < 100; ++attempt) {
        const auto dir = base / ("quillmoor-verify." + std::to_string(std::random_device{}()));
        if (!std::filesystem::create_directory(dir, ec)) {
            ec.clear();
            continue;
        }
        std::filesystem::create_symlink(std::filesystem::absolute(cue, ec), dir / "image.cue", ec);
        if (!ec)
            std::filesystem::create_symlink(bin, dir / "image.bin", ec);
        if (!ec)
            return dir;
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        break;
    }
    *error = cue + ": cannot prepare its BIN file for reading (" + ec.message() + ")";
    return {};
}

} // namespace

// libcdio 2.1 reads a CUE sheet's audio from the file of the sheet's own
// name with .bin, whatever its FILE line says, and takes every sector to be
// 2352 bytes. A sheet it would misread is refused here; one whose single
// BIN file has another name is shown to libcdio under the name it wants,
// in a folder of links removed when the disc is closed.
struct CueCheck {
    std::string error;
    std::string bin; // the file named, when not the one libcdio would take
};

CueCheck CheckCue(const std::string& path)
{
    CueCheck check;
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> files;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        for (char& c : word)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (word == "FILE") {
            std::string rest;
            std::getline(words, rest);
            const auto open = rest.find('"'), close = rest.rfind('"');
            std::string name, type;
            if (open != std::string::npos && close > open) {
                name = rest.substr(open + 1, close - open - 1);
                std::istringstream(rest.substr(close + 1)) >> type;
            } else {
                std::istringstream(rest) >> name >> type;
            }
            for (char& c : type)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (type != "BINARY")
                check.error = "only BINARY files can be read from a CUE sheet, not " + type;
            files.push_back(name);
        } else if (word == "TRACK") {
            std::string number, mode;
            words >> number >> mode;
            for (char& c : mode)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (mode != "AUDIO" && mode.find("/2352") == std::string::npos)
                check.error = "only tracks of 2352-byte sectors can be read from a CUE sheet, not " + mode;
        }
    }
    if (files.size() > 1)
        check.error = "a CUE sheet of several files cannot be read; one BIN file only";
    if (!check.error.empty() || files.empty())
        return check;
    const std::filesystem::path sheet(path);
    std::filesystem::path named(files[0]);
    if (named.is_relative())
        named = sheet.parent_path() / named;
    std::filesystem::path wanted = sheet;
    wanted.replace_extension(".bin");
    std::error_code ec;
    if (!std::filesystem::equivalent(named, wanted, ec))
        check.bin = std::filesystem::absolute(named, ec).string();
    return check;
}

std::unique_ptr<Disc> OpenCdioDisc(const std::string& path, std::string* error)
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { cdio_log_set_handler(KeepMessage); });
    lastCdioMessage.clear();
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        *error = path + ": no such file";
        return nullptr;
    }
    std::string opened = path;
    std::filesystem::path links;
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".cue") {
        const CueCheck check = CheckCue(path);
        if (!check.error.empty()) {
            *error = path + ": " + check.error;
            return nullptr;
        }
        if (!check.bin.empty()) {
            if (!std::filesystem::exists(check.bin, missing)) {
                *error = check.bin + ": no such file";
                return nullptr;
            }
            links = MakeLinks(path, check.bin, error);
            if (links.empty())
                return nullptr;
            opened = (links / "image.cue").string();
        }
    }
    CdIo_t* cdio = cdio_open(opened.c_str(), DRIVER_UNKNOWN);
    if (!links.empty() && !cdio)
        std::filesystem::remove_all(links, missing);
    if (!cdio) {
        *error = path + ": cannot be opened as a disc or an image"
                 + (lastCdioMessage.empty() ? "" : " (" + lastCdioMessage + ")");
        return nullptr;
    }
    auto disc = std::make_unique<CdioDisc>(cdio, links);
    if (disc->Layout().tracks.empty()) {
        *error = path + ": no tracks (no disc in the drive?)";
        return nullptr;
    }
    return disc;
}

std::unique_ptr<Disc> OpenDisc(const std::string& path, std::string* error)
{
    const auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "toc")
        return OpenTocDisc(path, error);
    return OpenCdioDisc(path, error);
}

} // namespace verify
