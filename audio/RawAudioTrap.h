#pragma once
// cdrdao takes any audio file that is not WAV (or .au) as raw samples: a
// TOC or CUE naming a FLAC or MP3 file writes noise. The Write tab asks
// this before it starts.
#include <string>
#include <vector>

namespace qm {

// The compressed music files (formats/MusicTypes.h) that the TOC's FILE,
// AUDIOFILE and DATAFILE lines or the CUE sheet's FILE lines name, as
// written there.
// Empty: nothing to fear. A name ending in .cue (any case) is read as a
// CUE sheet, anything else as a TOC. Raises qm::Error when the file cannot
// be read.
std::vector<std::string> CompressedAudioIn(const std::string& tocOrCuePath);

// The names a TOC's FILE, AUDIOFILE and DATAFILE statements give.
std::vector<std::string> TocFileNames(const std::string& bytes);

// The same from the file's bytes.
std::vector<std::string> CompressedAudioInToc(const std::string& bytes);
std::vector<std::string> CompressedAudioInCue(const std::string& bytes);

} // namespace qm
