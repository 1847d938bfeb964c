#include "jobs/ImageTracks.h"

#include "formats/ImageKind.h"
#include "formats/TocLexer.h"
#include "platform/Files.h"

namespace qm {
namespace {

constexpr size_t kLargestImageText = 1 << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

int TracksInToc(const std::string& text)
{
    int tracks = 0;
    TocLexer lexer(text);
    for (TocToken t = lexer.Next(); t.kind != TocToken::End; t = lexer.Next())
        if (t.kind == TocToken::Word && t.text == "TRACK")
            ++tracks;
    return tracks;
}

int TracksInCue(const std::string& text)
{
    int tracks = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        static const char kWord[] = "TRACK";
        size_t k = 0;
        while (k < 5 && i + k < text.size() && (text[i + k] & ~0x20) == kWord[k])
            ++k;
        if (k == 5 && (i + 5 == text.size() || IsBlank(text[i + 5]) || text[i + 5] == '\r' || text[i + 5] == '\n'))
            ++tracks;
        const size_t eol = text.find('\n', i);
        if (eol == std::string::npos)
            break;
        i = eol + 1;
    }
    return tracks;
}

int TracksInImageFile(const std::string& path)
{
    // Only a regular file is read: a FIFO or a device would hold the window.
    std::string text;
    if (!ReadRegularFile(path, kLargestImageText, text).empty())
        return 0;
    return IsCueSheetName(path) ? TracksInCue(text) : TracksInToc(text);
}

} // namespace qm
