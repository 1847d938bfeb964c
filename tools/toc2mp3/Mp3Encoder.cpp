#include "Mp3Encoder.h"

#include "Failure.h"
#include "OutputFile.h"
#include "text/Utf8.h"

#include <lame/lame.h>
#include <vector>

namespace toc2mp3 {
namespace {

// Latin-1 where the text fits, else UTF-16 with a byte order mark.
void SetText(lame_t lame, const char* frame, const std::string& utf8)
{
    if (utf8.empty())
        return;
    // The text comes through Utf8OrLatin1ToUtf8, so it is UTF-8.
    std::u32string text;
    qm::DecodeUtf8(utf8, text);
    bool latin1 = true;
    for (char32_t c : text)
        latin1 = latin1 && c <= 0xFF;
    if (latin1) {
        std::string bytes(text.begin(), text.end());
        id3tag_set_textinfo_latin1(lame, frame, bytes.c_str());
        return;
    }
    std::u16string utf16{0xFEFF};
    for (char32_t c : text)
        qm::AppendUtf16(c, utf16);
    std::vector<unsigned short> units(utf16.begin(), utf16.end());
    units.push_back(0);
    id3tag_set_textinfo_utf16(lame, frame, units.data());
}

} // namespace

void Mp3Encoder::LameClose::operator()(lame_global_struct* lame) const { lame_close(lame); }

Mp3Encoder::Mp3Encoder(int kbps, const Mp3Tags& tags, OutputFile& out)
    : lame_(lame_init()), out_(out), buffer_(kEncodeFrames * 5 / 4 + 7200)
{
    if (!lame_)
        throw Failure("cannot start the MP3 encoder");
    lame_t lame = lame_.get();
    lame_set_in_samplerate(lame, 44100);
    lame_set_num_channels(lame, 2);
    if (kbps == 0) {
        lame_set_VBR(lame, vbr_default);
        lame_set_VBR_quality(lame, 4);
    } else {
        lame_set_VBR(lame, vbr_off);
        lame_set_brate(lame, kbps);
    }
    // As the lame command does by default: the library's quality (-q 3) and
    // a fast ReplayGain figure in the LAME header.
    lame_set_findReplayGain(lame, 1);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    id3tag_init(lame);
    id3tag_v2_only(lame);
    SetText(lame, "TIT2", tags.title);
    SetText(lame, "TPE1", tags.artist);
    SetText(lame, "TALB", tags.album);
    if (!tags.track.empty())
        id3tag_set_track(lame, tags.track.c_str());
    if (lame_init_params(lame) < 0)
        throw Failure("the MP3 encoder refuses its settings");

    std::vector<unsigned char> tag(lame_get_id3v2_tag(lame, nullptr, 0));
    if (!tag.empty()) {
        tagBytes_ = lame_get_id3v2_tag(lame, tag.data(), tag.size());
        out_.Write(tag.data(), tagBytes_);
    }
}

void Mp3Encoder::WriteEncoded(int n)
{
    if (n < 0)
        throw Failure("the MP3 encoder failed (" + std::to_string(n) + ")");
    out_.Write(buffer_.data(), static_cast<size_t>(n));
}

void Mp3Encoder::Encode(int16_t* samples, size_t frames)
{
    WriteEncoded(lame_encode_buffer_interleaved(lame_.get(), samples, static_cast<int>(frames), buffer_.data(),
                                                static_cast<int>(buffer_.size())));
}

void Mp3Encoder::Finish()
{
    WriteEncoded(lame_encode_flush(lame_.get(), buffer_.data(), static_cast<int>(buffer_.size())));
    // The first frame after the tag was kept free for the LAME header.
    const size_t n = lame_get_lametag_frame(lame_.get(), buffer_.data(), buffer_.size());
    if (n > buffer_.size())
        throw Failure("the MP3 encoder's header does not fit");
    if (n > 0)
        out_.WriteAt(tagBytes_, buffer_.data(), n);
}

} // namespace toc2mp3
