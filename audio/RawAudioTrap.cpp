#include "audio/RawAudioTrap.h"

#include "audio/CueSheet.h"
#include "formats/ImageKind.h"
#include "formats/MusicTypes.h"
#include "formats/TocLexer.h"
#include "platform/Error.h"
#include "platform/Files.h"

#include <algorithm>

namespace qm {
namespace {

std::vector<std::string> Compressed(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (IsCompressedMusic(n) && std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    return out;
}

} // namespace

std::vector<std::string> TocFileNames(const std::string& bytes)
{
    std::vector<std::string> names;
    TocLexer lexer(bytes);
    bool fileWord = false;
    for (TocToken t = lexer.Next(); t.kind != TocToken::End; t = lexer.Next()) {
        if (t.kind == TocToken::String && fileWord)
            names.push_back(t.text);
        fileWord = t.kind == TocToken::Word && (t.text == "FILE" || t.text == "AUDIOFILE" || t.text == "DATAFILE");
    }
    return names;
}

std::vector<std::string> CompressedAudioInToc(const std::string& bytes) { return Compressed(TocFileNames(bytes)); }

std::vector<std::string> CompressedAudioInCue(const std::string& bytes) { return Compressed(CueFileNames(bytes)); }

std::vector<std::string> CompressedAudioIn(const std::string& tocOrCuePath)
{
    std::string bytes;
    const std::string problem = ReadRegularFile(tocOrCuePath, 1 << 20, bytes);
    if (!problem.empty())
        RaiseError("Cannot read " + tocOrCuePath + " : " + problem);
    return IsCueSheetName(tocOrCuePath) ? CompressedAudioInCue(bytes) : CompressedAudioInToc(bytes);
}

} // namespace qm
