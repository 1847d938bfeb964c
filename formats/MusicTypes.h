#pragma once
// The one list of music file types, by extension (any letter case): which
// the composer decodes, and which cdrdao would take as raw samples and burn
// as noise.
#include <string>

namespace qm {

// Music the composer decodes into CD audio (WAV, FLAC, Ogg, Opus, MP3, AIFF).
bool IsMusicTheComposerReads(const std::string& name);

// Compressed music: cdrdao reads a file it does not know as raw samples, so
// a TOC or CUE sheet that names one writes noise.
bool IsCompressedMusic(const std::string& name);

} // namespace qm
