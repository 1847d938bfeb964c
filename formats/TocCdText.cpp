#include "formats/TocCdText.h"

#include "formats/ImageKind.h"
#include "formats/TocLexer.h"
#include "platform/Files.h"

namespace qm {
namespace {

constexpr size_t kLargestTocText = 1 << 20;

} // namespace

bool TocHoldsCdText(const std::string& tocText)
{
    TocLexer lexer(tocText);
    bool afterKeyword = false;
    for (TocToken t = lexer.Next(); t.kind != TocToken::End; t = lexer.Next()) {
        if (afterKeyword && t.kind == TocToken::Mark && t.text == "{")
            return true;
        afterKeyword = t.kind == TocToken::Word && t.text == "CD_TEXT";
    }
    return false;
}

bool TocFileHoldsCdText(const std::string& path)
{
    if (IsCueSheetName(path))
        return false;
    std::string text;
    return ReadRegularFile(path, kLargestTocText, text).empty() && TocHoldsCdText(text);
}

} // namespace qm
