#include "ui/pages/AudioCdOpen.h"

#include "audio/CueSheet.h"
#include "audio/FileList.h"
#include "audio/RawAudioTrap.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/Files.h"

#include <cctype>
#include <filesystem>

namespace qm {
namespace {

bool EndsWith(const std::string& path, const char* ext)
{
    const std::string e = ext;
    if (path.size() < e.size())
        return false;
    for (size_t i = 0; i < e.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - e.size() + i])) != e[i])
            return false;
    return true;
}

// A CUE sheet that names music files rather than a disc image. Only a
// regular file is read, so that a FIFO cannot hold the window.
bool IsMusicCue(const std::string& path)
{
    std::string bytes;
    if (!ReadRegularFile(path, 1 << 20, bytes).empty())
        return false;
    for (const std::string& name : CueFileNames(bytes))
        if (HasAudioExtension(name))
            return true;
    return false;
}

} // namespace

OpenedFileKind KindOfOpenedFile(const std::string& path)
{
    const bool cue = EndsWith(path, ".cue");
    if (cue && IsMusicCue(path))
        return OpenedFileKind::MusicCueSheet;
    if (cue || EndsWith(path, ".toc"))
        return OpenedFileKind::Image;
    return OpenedFileKind::Music;
}

CompressedAudioAnswer AskAboutCompressedAudio(const std::string& tocOrCue)
{
    CompressedAudioAnswer answer;
    if (tocOrCue.empty())
        return answer;
    std::vector<std::string> compressed;
    try {
        compressed = CompressedAudioIn(tocOrCue);
    } catch (const Error&) {
        return answer; // the write's own checks tell what is wrong with the file
    }
    if (compressed.empty())
        return answer;
    answer.refused = true;
    std::string names;
    for (const std::string& n : compressed)
        names += (names.empty() ? "" : ", ") + n;
    const bool compose = Ask(tocOrCue + " names compressed audio files: " + names +
                             ". cdrdao reads them as raw samples and would write them to the CD as noise.\n\n"
                             "Open them in the Audio CD composer, which decodes them?");
    if (!compose)
        return answer;
    if (EndsWith(tocOrCue, ".cue")) {
        answer.cueSheet = tocOrCue;
    } else {
        // Names in a TOC are taken from its own folder, as a CUE's are.
        const std::filesystem::path folder = std::filesystem::path(tocOrCue).parent_path();
        for (const std::string& n : compressed)
            answer.files.push_back(std::filesystem::path(n).is_absolute() ? n : (folder / n).string());
    }
    return answer;
}

} // namespace qm
