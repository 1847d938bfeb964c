#pragma once
// A ripper's CUE sheet as a plan for the composer, and a compilation kept
// as a CUE sheet that other programs read too.
#include "audio/AudioPlan.h"

#include <string>
#include <vector>

namespace qm {

struct CueAlbum {
    AlbumPlan plan;
    std::vector<std::string> notes; // what was left out, for the user
};

// Reads the sheet (a regular file only); raises qm::Error when it cannot
// be read or its times are impossible. File names are taken relative to the
// sheet's folder.
CueAlbum ReadCueSheet(const std::string& path);

// The same from the sheet's bytes (UTF-8, else taken as Latin-1). Each
// track runs from its INDEX 01 to where the next track begins in the same
// file (its INDEX 00, else its INDEX 01), or to the end of its file. The
// audio from INDEX 00 to INDEX 01 stays, marked as the track's pregap
// (index1Frames, audioPregapFrames), also when INDEX 00 lies in the
// previous file, whose length is probed then. PREGAP becomes the track's
// gap of silence. TITLE, PERFORMER, SONGWRITER, COMPOSER (or REM COMPOSER),
// ISRC and CATALOG are read; a code that is not valid is left out with a
// note. A track that the next one begins before is refused: qm::Error
// names the line ("Line 9: track 02 begins at ...").
CueAlbum ParseCueSheet(const std::string& bytes, const std::string& folder);

// A compilation as a CUE sheet kept in folder: one FILE "x.flac" WAVE per
// run of a file (relative to folder where the file lies below it), TITLE,
// PERFORMER, SONGWRITER, REM COMPOSER, ISRC, CATALOG, PREGAP for the gap
// of silence, INDEX 00 for a pregap of audio, and REM LENGTH where a range
// ends before its file does and no next track says so. ParseCueSheet gives
// the same plan back. A quote inside a value is written as it is: our
// reader takes a value to the line's last quote.
std::string CueSheetText(const AlbumPlan& plan, const std::string& folder);
// Writes it to path, replacing the file only once the new one is whole.
// Raises qm::Error, naming path, when it cannot, and for a path that is no
// file (a FIFO, a device, a folder, also behind a link) or a link into
// another folder.
void SaveCueSheet(const AlbumPlan& plan, const std::string& path);

// The names in FILE lines, as written.
std::vector<std::string> CueFileNames(const std::string& bytes);

} // namespace qm
