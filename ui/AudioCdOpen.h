#pragma once
// Where files given to the window go: music files and folders, and a
// ripper's CUE sheet of music files, to the Audio CD composer; a TOC or a
// CUE sheet of a disc image to the Write tab. And the Write tab's refusal
// of a TOC or CUE whose audio files cdrdao would read as raw samples.
#include <string>
#include <vector>

namespace qm {

class MainWindow;

void OpenFilesInWindow(MainWindow& form, const std::vector<std::string>& paths);

// True when the file names compressed audio: the user was told so and
// asked whether to open those files in the composer instead.
bool RefusedAsCompressedAudio(MainWindow& form, const std::string& tocOrCue);

} // namespace qm
