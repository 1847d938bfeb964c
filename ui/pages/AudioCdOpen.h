#pragma once
// Where files given to the window go: music files and folders, and a
// ripper's CUE sheet of music files, to the Audio CD composer; a TOC or a
// CUE sheet of a disc image to the Write tab. And the Write tab's refusal
// of a TOC or CUE whose audio files cdrdao would read as raw samples. The
// window routes the files; these only say where each goes.
#include <string>
#include <vector>

namespace qm {

enum class OpenedFileKind { Music, MusicCueSheet, Image };

OpenedFileKind KindOfOpenedFile(const std::string& path);

// A TOC or CUE sheet that names compressed audio files. The user was told
// so and asked whether to open those files in the composer instead.
struct CompressedAudioAnswer {
    bool refused = false; // the file names compressed audio: not written
    // Chosen to compose: the CUE sheet to open, or the TOC's files.
    std::string cueSheet;
    std::vector<std::string> files;
};
CompressedAudioAnswer AskAboutCompressedAudio(const std::string& tocOrCue);

} // namespace qm
