// The text and format library shared by the core and toc2mp3: the one UTF-8
// reader, Latin-1, the TOC lexer and the list of music types.
#include "formats/ImageKind.h"
#include "formats/MusicTypes.h"
#include "formats/TocLexer.h"
#include "text/Latin1.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Each row goes through both IsUtf8 and DecodeUtf8, which must give the same verdict. The rows sit
// in pairs around the limits, such as U+D7FF accepted next to U+D800 refused.
TEST(Utf8, RefusesOverlongFormsSurrogatesAndWhatLiesBeyondUnicode)
{
    // An \x escape takes as many hex digits as follow it, so a row with a hex letter after one
    // splits the literal, as "\x82" "A" does.
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x82\xAC", true},          // U+20AC
        {"\xED\x9F\xBF", true},          // U+D7FF, just below the surrogates
        {"\xEE\x80\x80", true},          // U+E000, just above them
        {"\xF0\x90\x80\x80", true},      // U+10000
        {"\xF4\x8F\xBF\xBF", true},      // U+10FFFF
        {"\xED\xA0\x80", false},         // a surrogate, U+D800
        {"\xED\xBF\xBF", false},         // U+DFFF
        {"\xC0\x80", false},             // overlong NUL
        {"\xC1\xBF", false},             // overlong
        {"\xE0\x80\x80", false},         // overlong
        {"\xE0\x9F\xBF", false},         // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", false},     // overlong U+FFFF
        {"\xF4\x90\x80\x80", false},     // U+110000
        {"\xF5\x80\x80\x80", false},     // lead byte past U+10FFFF
        {"\xF8\x80\x80", false},         // five-byte lead
        {"\xFF", false},
        {"\x80", false},                 // a continuation alone
        {"\xC3", false},                 // cut short
        {"\xE2\x82", false},
        {"ok\xE2\x82" "A", false},
        {"\xE9t\xE9", false},            // Latin-1
    };
    for (const auto& c : cases) {
        // PrintToString escapes the bytes, so a failing row can be told apart even when it is not
        // printable text.
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(IsUtf8(c.bytes), c.utf8);
        std::u32string decoded;
        EXPECT_EQ(DecodeUtf8(c.bytes, decoded), c.utf8);
        if (!c.utf8) {
            // A refusal must leave nothing behind: for "ok\xE2\x82" "A" the two good letters must
            // not stay in the output.
            EXPECT_TRUE(decoded.empty());
        }
    }
}

TEST(Utf8, DecodesCodePointsAndTellsWhereTheFirstBadSequenceStarts)
{
    std::u32string decoded;
    // Sequences of one, two, three and four bytes: ten bytes become four code points. The loop
    // further down reads decoded again, hence ASSERT.
    ASSERT_TRUE(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5", decoded));
    EXPECT_EQ(decoded, U"a\u00E9\u20AC\U0001F3B5");

    // Offsets: a to j fill 0 to 9, the two-byte character 10 and 11, klm 12 to 14, and the
    // surrogate starts at 15, which is the answer expected for the whole text.
    const std::string text = "abcdefghij\xC3\xA9klm\xED\xA0\x80z";
    EXPECT_EQ(Utf8WellFormedUpTo(text.data(), text.size(), 0, text.size()), 15u);
    // A sequence that crosses the end of the range is read whole.
    EXPECT_EQ(Utf8WellFormedUpTo(text.data(), text.size(), 0, 11), 12u);
    EXPECT_EQ(Utf8SequenceLength(text.data() + 10, 2), 2u);
    EXPECT_EQ(Utf8SequenceLength(text.data() + 10, 1), 0u) << "cut short by the size given";

    std::u16string utf16;
    for (char32_t c : decoded)
        AppendUtf16(c, utf16);
    // Four code points give five units, because U+1F3B5 needs the pair D83C DFB5.
    EXPECT_EQ(utf16, u"a\u00E9\u20AC\U0001F3B5");
}

TEST(Latin1, BecomesUtf8OnceAndUtf8Stays)
{
    // Bytes from 0x80 up become two, so E9 turns into C3 A9 and FF into C3 BF, while 7F stays one
    // byte.
    EXPECT_EQ(Latin1ToUtf8("caf\xE9 \xFF\x7F"), "caf\xC3\xA9 \xC3\xBF\x7F");
    EXPECT_EQ(Utf8OrLatin1ToUtf8("caf\xE9"), "caf\xC3\xA9"); // as cdrdao writes CD-Text
    EXPECT_EQ(Utf8OrLatin1ToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    // Not all of it UTF-8: all of it Latin-1.
    EXPECT_EQ(Utf8OrLatin1ToUtf8("\xC3\xA9\xE9"), "\xC3\x83\xC2\xA9\xC3\xA9");
    // An encoded surrogate is not UTF-8, so its three bytes are converted one by one as Latin-1.
    EXPECT_EQ(Utf8OrLatin1ToUtf8("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xC2\x80");
}

using Expected = std::vector<std::pair<TocToken::Kind, std::string>>;

// The tokens of text up to its end, checked against want.
std::vector<TocToken> ExpectTokens(const std::string& text, const Expected& want)
{
    std::vector<TocToken> t;
    TocLexer lexer(text);
    // End stops the loop and is not stored. A Bad token is stored like the others, so want can
    // list errors among the words.
    for (TocToken token = lexer.Next(); token.kind != TocToken::End; token = lexer.Next())
        t.push_back(token);
    EXPECT_EQ(t.size(), want.size());
    // Bounded by the shorter list: a wrong count is reported above and the common part is still
    // compared. Callers assert the size before they index.
    for (size_t i = 0; i < want.size() && i < t.size(); ++i) {
        EXPECT_EQ(t[i].kind, want[i].first) << i;
        EXPECT_EQ(t[i].text, want[i].second) << i;
    }
    return t;
}

TEST(TocLexer, ReadsWordsNumbersStringsAndMarksWithTheirLines)
{
    // In the string, \" gives a quote, \351 the byte E9, \000 nothing, and \8 stays as written
    // because 8 is no octal digit. Integers keep their leading zeros in text.
    const Expected want = {
        {TocToken::Word, "CD_DA"}, {TocToken::Word, "TRACK"},   {TocToken::Word, "AUDIO"},
        {TocToken::Word, "FILE"},  {TocToken::String, "a \"b\" \xE9\\8x"},
        {TocToken::Integer, "00"}, {TocToken::Mark, ":"},       {TocToken::Integer, "02"},
        {TocToken::Mark, ":"},     {TocToken::Integer, "10"},   {TocToken::Mark, ","},
        {TocToken::Mark, "{"},     {TocToken::Mark, "}"},       {TocToken::Mark, "#"},
    };
    const auto t = ExpectTokens("CD_DA // TRACK \"no\"\nTRACK AUDIO\r\nFILE \"a \\\"b\\\" \\351\\000\\8x\" 00:02:10, {}#", want);
    ASSERT_EQ(t.size(), want.size());
    EXPECT_EQ(t[0].line, 1);
    EXPECT_EQ(t[1].line, 2);
    // The CR LF after AUDIO counts as one line end.
    EXPECT_EQ(t[3].line, 3);
    EXPECT_EQ(t[9].value, 10u);
}

TEST(TocLexer, NamesWhatCdrdaoWouldRefuseAndReadsOn)
{
    // A Bad token carries its message as text, and reading resumes after it: B is still found on
    // the line after the open string.
    const Expected want = {
        {TocToken::Word, "A"},
        {TocToken::Bad, "string not closed at the end of the line"},
        {TocToken::Word, "B"},
        {TocToken::Bad, "illegal character '~'"},
        {TocToken::Word, "C"},
        {TocToken::Bad, "number too large: 1234567890123456789"},
        {TocToken::Word, "D"},
        {TocToken::Bad, "string not closed at the end of the file"},
    };
    // The number would fit in 64 bits, so the lexer's limit lies below that of the type.
    const auto t = ExpectTokens("A \"open\nB ~ C 1234567890123456789 D \"end", want);
    ASSERT_EQ(t.size(), want.size());
    // An unclosed string is reported on the line where it opens.
    EXPECT_EQ(t[1].line, 1);
    EXPECT_EQ(t[3].line, 2);
}

TEST(MusicTypes, OneListServesTheComposerAndTheNoiseCheck)
{
    // The two answers are independent: WAVE is read but not compressed, AAC is compressed but not
    // read. The last rows show that a bare "flac" or an ending on a folder name does not count.
    const struct {
        const char* name;
        bool composerReads;
        bool compressed;
    } cases[] = {
        {"a.wav", true, false},  {"a.WAV", true, false}, {"a.aiff", true, false}, {"a.aif", true, false},
        {"a.flac", true, true},  {"a.ogg", true, true},  {"a.OGA", true, true},   {"a.opus", true, true},
        {"a.mp3", true, true},   {"a.m4a", false, true}, {"a.aac", false, true},  {"a.wma", false, true},
        {"a.ape", false, true},  {"a.wv", false, true},  {"a.bin", false, false}, {"a.raw", false, false},
        {"flac", false, false},  {"a.flac/b", false, false}, {"dir.mp3/track", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsMusicTheComposerReads(c.name), c.composerReads) << c.name;
        EXPECT_EQ(IsCompressedMusic(c.name), c.compressed) << c.name;
    }
}

TEST(ImageKind, ACueSheetIsKnownByItsName)
{
    EXPECT_TRUE(IsCueSheetName("disc.cue"));
    EXPECT_TRUE(IsCueSheetName("/x/disc.CuE"));
    EXPECT_FALSE(IsCueSheetName("disc.toc"));
    // The dot is required, and in the next case only the last ending decides.
    EXPECT_FALSE(IsCueSheetName("cue"));
    EXPECT_FALSE(IsCueSheetName("disc.cue.toc"));
}

} // namespace
} // namespace qm
