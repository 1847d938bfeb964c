#pragma once
// cdrdao takes any audio file that is not WAV (or .au) as raw samples: a
// TOC or CUE naming a FLAC or MP3 file writes noise. The Write tab asks
// this before it starts.
#include <string>
#include <vector>

namespace qm {

// The compressed audio files (flac, mp3, m4a, aac, opus, ogg, wma, ape, wv,
// by extension, any case) that the TOC or CUE file names, as written in it.
// Empty: nothing to fear. A name ending in .cue (any case) is read as a
// CUE sheet, anything else as a TOC. Raises qm::Error when the file cannot
// be read.
std::vector<std::string> CompressedAudioIn(const std::string& tocOrCuePath);

// The same from the file's bytes.
std::vector<std::string> CompressedAudioInToc(const std::string& bytes);
std::vector<std::string> CompressedAudioInCue(const std::string& bytes);

} // namespace qm
