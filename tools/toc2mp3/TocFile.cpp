#include "TocFile.h"

#include "Failure.h"
#include "formats/TocLexer.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace toc2mp3 {

void CdText::Add(int block, const std::string& item, const std::string& text)
{
    entries_.push_back({block, item, text});
}

std::string CdText::Find(const std::string& item) const
{
    const Entry* best = nullptr;
    for (const Entry& e : entries_)
        if (e.item == item && (!best || e.block < best->block))
            best = &e;
    return best ? best->text : std::string();
}

namespace {

using Token = qm::TocToken;

// TOC files are small; a larger one is no TOC file.
constexpr size_t kLargestToc = 64 << 20;

const char* const kTrackModes[] = {"AUDIO", "MODE1", "MODE1_RAW", "MODE2", "MODE2_RAW",
                                   "MODE2_FORM1", "MODE2_FORM2", "MODE2_FORM_MIX"};
const char* const kTextItems[] = {"TITLE", "PERFORMER", "SONGWRITER", "COMPOSER", "ARRANGER", "MESSAGE",
                                  "DISC_ID", "GENRE", "TOC_INFO1", "TOC_INFO2", "RESERVED1", "RESERVED2",
                                  "RESERVED3", "RESERVED4", "UPC_EAN", "ISRC", "SIZE_INFO"};
// Items that describe the disc only.
const char* const kDiscOnlyItems[] = {"DISC_ID", "GENRE", "TOC_INFO1", "TOC_INFO2", "SIZE_INFO"};

template <size_t N>
bool OneOf(const std::string& word, const char* const (&list)[N])
{
    for (const char* w : list)
        if (word == w)
            return true;
    return false;
}

// Bytes of one block of a data mode, as DATAFILE and ZERO lengths in MSF count.
uint64_t BlockBytes(const std::string& mode, bool subChannel)
{
    uint64_t b = kBytesPerFrame;
    if (mode == "MODE0" || mode == "MODE2" || mode == "MODE2_FORM_MIX")
        b = 2336;
    else if (mode == "MODE1" || mode == "MODE2_FORM1")
        b = 2048;
    else if (mode == "MODE2_FORM2")
        b = 2324;
    return b + (subChannel ? 96 : 0);
}

bool IsIsrc(const std::string& s)
{
    if (s.size() != 12)
        return false;
    for (size_t i = 0; i < 12; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (i < 5 ? !(std::isupper(c) || std::isdigit(c)) : !std::isdigit(c))
            return false;
    }
    return true;
}

class Parser {
public:
    Parser(const std::string& text, const std::string& name) : name_(name)
    {
        qm::TocLexer lexer(text);
        do {
            tokens_.push_back(lexer.Next());
            if (tokens_.back().kind == Token::Bad)
                Fail(tokens_.back().line, tokens_.back().text);
        } while (tokens_.back().kind != Token::End);
    }

    TocFile Toc();

private:
    const Token& Peek(size_t ahead = 0) const
    {
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    bool IsWord(const char* w, size_t ahead = 0) const
    {
        return Peek(ahead).kind == Token::Word && Peek(ahead).text == w;
    }
    bool IsMark(char m, size_t ahead = 0) const
    {
        return Peek(ahead).kind == Token::Mark && Peek(ahead).text[0] == m;
    }
    bool IsMsf() const { return Peek().kind == Token::Integer && IsMark(':', 1); }
    const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    [[noreturn]] void Fail(int line, const std::string& what) const
    {
        throw Failure(name_ + ":" + std::to_string(line) + ": " + what);
    }
    [[noreturn]] void SyntaxError(const std::string& expected) const
    {
        const Token& t = Peek();
        std::string at = t.kind == Token::End ? "end of file" : "\"" + t.text + "\"";
        Fail(t.line, "syntax error at " + at + ", expected " + expected);
    }
    void ExpectWord(const char* w)
    {
        if (!IsWord(w))
            SyntaxError(w);
        Take();
    }
    void ExpectMark(char m)
    {
        if (!IsMark(m))
            SyntaxError(std::string("'") + m + "'");
        Take();
    }

    uint64_t Integer();
    std::string String(bool mayBeEmpty);
    uint64_t Msf();
    uint64_t Samples();
    uint64_t DataLength(const std::string& mode, bool subChannel);
    void CdTextBlocks(CdText& text, bool isTrack);
    void LanguageMap();
    Track ParseTrack(int number);
    void SubTrack(Track& track);
    void CheckMixing(const Track& track, const Segment& s) const;

    std::string name_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

uint64_t Parser::Integer()
{
    if (Peek().kind != Token::Integer)
        SyntaxError("a number");
    return Take().value;
}

std::string Parser::String(bool mayBeEmpty)
{
    if (Peek().kind != Token::String)
        SyntaxError("a string");
    const Token& t = Take();
    if (t.text.empty() && !mayBeEmpty)
        Fail(t.line, "empty string");
    return t.text;
}

// MM:SS:FF in frames.
uint64_t Parser::Msf()
{
    const int line = Peek().line;
    const uint64_t m = Integer();
    ExpectMark(':');
    const uint64_t s = Integer();
    ExpectMark(':');
    const uint64_t f = Integer();
    if (s > 59)
        Fail(line, "illegal second field: " + std::to_string(s));
    if (f > 74)
        Fail(line, "illegal fraction field: " + std::to_string(f));
    return (m * 60 + s) * 75 + f;
}

uint64_t Parser::Samples()
{
    return IsMsf() ? Msf() * kSamplesPerFrame : Integer();
}

uint64_t Parser::DataLength(const std::string& mode, bool subChannel)
{
    return IsMsf() ? Msf() * BlockBytes(mode, subChannel) : Integer();
}

void Parser::LanguageMap()
{
    ExpectWord("LANGUAGE_MAP");
    ExpectMark('{');
    do {
        const int line = Peek().line;
        if (Integer() > 7)
            Fail(line, "invalid language number, allowed range: [0..7]");
        ExpectMark(':');
        if (IsWord("EN"))
            Take();
        else if (Integer() > 255)
            Fail(line, "invalid language code, allowed range: [0..255]");
    } while (Peek().kind == Token::Integer);
    ExpectMark('}');
}

void Parser::CdTextBlocks(CdText& text, bool isTrack)
{
    while (IsWord("LANGUAGE")) {
        Take();
        const int line = Peek().line;
        const uint64_t block = Integer();
        if (block > 7)
            Fail(line, "invalid block number, allowed range: [0..7]");
        ExpectMark('{');
        while (Peek().kind == Token::Word && OneOf(Peek().text, kTextItems)) {
            const Token item = Take();
            if (isTrack && OneOf(item.text, kDiscOnlyItems))
                Fail(item.line, "invalid CD-TEXT item for a track: " + item.text);
            if (IsMark('{')) {
                // Binary data: bytes separated by commas.
                Take();
                if (Peek().kind == Token::Integer) {
                    for (;;) {
                        const int byteLine = Peek().line;
                        if (Integer() > 255)
                            Fail(byteLine, "illegal binary data");
                        if (!IsMark(','))
                            break;
                        Take();
                    }
                }
                ExpectMark('}');
            } else {
                text.Add(static_cast<int>(block), item.text, String(true));
            }
        }
        ExpectMark('}');
    }
}

void Parser::CheckMixing(const Track& track, const Segment& s) const
{
    // cdrdao keeps a track in samples or in bytes, never both.
    for (const Segment& other : track.segments)
        if (other.InSamples() != s.InSamples())
            Fail(s.line, "mixing of FILE/AUDIOFILE/SILENCE and DATAFILE/ZERO statements not allowed"
                         " (PREGAP acts as SILENCE in audio tracks)");
}

void Parser::SubTrack(Track& track)
{
    Segment s;
    const Token& keyword = Take();
    s.line = keyword.line;
    const std::string& word = keyword.text;
    if (word == "FILE" || word == "AUDIOFILE") {
        s.kind = Segment::AudioFile;
        s.file = String(false);
        if (IsWord("SWAP")) {
            Take();
            s.swap = true;
        }
        if (IsMark('#')) {
            Take();
            s.offset = Integer();
        }
        s.start = Samples();
        if (IsMsf() || Peek().kind == Token::Integer)
            s.length = Samples();
        if (!track.IsAudio() || track.subChannel)
            Fail(s.line, "FILE/AUDIOFILE statements are only allowed for audio tracks without sub-channel mode");
    } else if (word == "DATAFILE") {
        s.kind = Segment::DataFile;
        s.file = String(false);
        if (IsMark('#')) {
            Take();
            s.offset = Integer();
        }
        if (IsMsf() || Peek().kind == Token::Integer)
            s.length = DataLength(track.mode, track.subChannel);
    } else if (word == "FIFO") {
        s.kind = Segment::Fifo;
        s.file = String(false);
        s.length = DataLength(track.mode, track.subChannel);
    } else if (word == "SILENCE") {
        s.kind = Segment::Silence;
        s.length = Samples();
        if (*s.length == 0)
            Fail(s.line, "length of silence is 0");
        if (!track.IsAudio() || track.subChannel)
            Fail(s.line, "SILENCE statements are only allowed for audio tracks without sub-channel mode");
    } else { // ZERO [mode] [sub-channel mode] length
        s.kind = Segment::Zero;
        std::string mode = track.mode;
        bool subChannel = track.subChannel;
        if (Peek().kind == Token::Word && (OneOf(Peek().text, kTrackModes) || Peek().text == "MODE0"))
            mode = Take().text;
        if (IsWord("RW") || IsWord("RW_RAW")) {
            Take();
            subChannel = true;
        }
        s.length = DataLength(mode, subChannel);
        if (*s.length == 0)
            Fail(s.line, "length of zero data is 0");
    }
    CheckMixing(track, s);
    track.segments.push_back(s);
}

Track Parser::ParseTrack(int number)
{
    Track t;
    t.number = number;
    t.line = Take().line; // TRACK
    if (Peek().kind != Token::Word || !OneOf(Peek().text, kTrackModes))
        SyntaxError("a track mode (AUDIO, MODE1, ...)");
    t.mode = Take().text;
    if (IsWord("RW") || IsWord("RW_RAW")) {
        Take();
        t.subChannel = true;
    }
    for (;;) {
        if (IsWord("ISRC")) {
            const int line = Take().line;
            t.isrc = String(false);
            if (!IsIsrc(t.isrc))
                Fail(line, "illegal ISRC code: " + t.isrc);
        } else if (IsWord("COPY") || (IsWord("NO") && IsWord("COPY", 1))) {
            t.copy = !IsWord("NO");
            Take();
            if (!t.copy)
                Take();
        } else if (IsWord("PRE_EMPHASIS") || (IsWord("NO") && IsWord("PRE_EMPHASIS", 1))) {
            t.preEmphasis = !IsWord("NO");
            Take();
            if (!t.preEmphasis)
                Take();
        } else if (IsWord("TWO_CHANNEL_AUDIO") || IsWord("FOUR_CHANNEL_AUDIO")) {
            t.fourChannel = Take().text == "FOUR_CHANNEL_AUDIO";
        } else {
            break;
        }
    }
    if (IsWord("CD_TEXT")) {
        Take();
        ExpectMark('{');
        CdTextBlocks(t.cdText, true);
        ExpectMark('}');
    }
    if (IsWord("PREGAP")) {
        const int line = Take().line;
        const uint64_t frames = Msf();
        if (frames == 0)
            Fail(line, "length of pregap is zero");
        Segment gap;
        gap.line = line;
        if (t.IsAudio()) {
            gap.kind = Segment::Silence;
            gap.length = frames * kSamplesPerFrame;
        } else {
            gap.kind = Segment::Zero;
            gap.length = frames * BlockBytes(t.mode, t.subChannel);
        }
        t.segments.push_back(gap);
        t.hasStart = true;
        t.startFrames = frames;
        t.startLine = line;
    }
    bool any = false;
    for (;; any = true) {
        if (IsWord("FILE") || IsWord("AUDIOFILE") || IsWord("DATAFILE") || IsWord("FIFO") || IsWord("SILENCE")
            || IsWord("ZERO")) {
            SubTrack(t);
        } else if (IsWord("START") || IsWord("END")) {
            const Token& keyword = Take();
            const bool isStart = keyword.text == "START";
            std::optional<uint64_t> at;
            if (IsMsf())
                at = Msf();
            if (isStart) {
                if (t.hasStart)
                    Fail(keyword.line, "track start (end of pre-gap) already defined");
                t.hasStart = true;
                t.startFrames = at;
                t.startAfter = t.segments.size();
                t.startLine = keyword.line;
            }
            // END marks a post-gap, which stays part of the track's audio.
        } else {
            break;
        }
    }
    if (!any)
        SyntaxError("FILE, AUDIOFILE, DATAFILE, FIFO, SILENCE, ZERO, START or END");
    while (IsWord("INDEX")) {
        const int line = Take().line;
        const uint64_t frames = Msf();
        if (frames == 0)
            Fail(line, "index at start of track");
        if (t.indexFrames.size() >= 98)
            Fail(line, "more than 98 index increments");
        t.indexFrames.push_back(frames);
    }
    return t;
}

TocFile Parser::Toc()
{
    TocFile toc;
    for (;;) {
        if (IsWord("CATALOG")) {
            const int line = Take().line;
            toc.catalog = String(false);
            if (toc.catalog.size() != 13 || toc.catalog.find_first_not_of("0123456789") != std::string::npos)
                Fail(line, "illegal catalog number: " + toc.catalog);
        } else if (IsWord("CD_DA") || IsWord("CD_ROM") || IsWord("CD_ROM_XA") || IsWord("CD_I")) {
            toc.type = Take().text;
        } else {
            break;
        }
    }
    if (IsWord("CD_TEXT")) {
        Take();
        ExpectMark('{');
        if (IsWord("LANGUAGE_MAP"))
            LanguageMap();
        CdTextBlocks(toc.cdText, false);
        ExpectMark('}');
    }
    while (IsWord("TRACK"))
        toc.tracks.push_back(ParseTrack(static_cast<int>(toc.tracks.size()) + 1));
    if (toc.tracks.empty())
        SyntaxError("TRACK");
    if (Peek().kind != Token::End)
        SyntaxError("TRACK or the end of the file");
    if (toc.tracks.size() > 99)
        Fail(toc.tracks[99].line, "more than 99 tracks");
    return toc;
}

} // namespace

TocFile ParseToc(const std::string& text, const std::string& name)
{
    return Parser(text, name).Toc();
}

TocFile ReadTocFile(const std::string& path)
{
    // Only a regular file is read: a FIFO in its place is refused at once
    // instead of holding us in open() for good.
    std::string bytes;
    const std::string problem = qm::ReadRegularFile(path, kLargestToc, bytes);
    if (!problem.empty())
        throw Failure("cannot read TOC file \"" + path + "\": " + problem);
    return ParseToc(bytes, path);
}

} // namespace toc2mp3
