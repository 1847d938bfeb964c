// What assistive technology and the keyboard get of the window's controls:
// names said for controls whose caption lies beside them, descriptions that
// tell apart buttons of the same caption, and access keys.
#include "ui/MainWindowLayout.h"

#include <cstring>

namespace qm {

// Builds the table on the first call and returns the same one by reference from then on. Each row
// gives, in order, the control's name that AccessOf looks up, the name to say for it, its
// description and its access key. A nullptr or a field left off at the end means the row has
// nothing to offer there. Names must stay unique, since a second row of the same name would never
// be found.
const std::vector<ControlAccess>& ControlAccessRows()
{
    // Letters of the tabs: R W C S D T O A, and U of the Audio CD tab (ui/pages/AudioCdPage.cpp);
    // no control of a page repeats one.
    static const std::vector<ControlAccess> rows = {
        {"readTab", "Read", nullptr, 'r'},
        {"writeTab", "Write", nullptr, 'w'},
        {"copyTab", "Copy", nullptr, 'c'},
        {"settingsTab", "Settings", nullptr, 's'},
        {"cddbTab", "CDDB", nullptr, 'd'},
        {"toolsTab", "Tools", nullptr, 't'},
        {"tocToolsTab", "TOC Tools", nullptr, 'o'},
        {"aboutTab", "About", nullptr, 'a'},
        {"pageTabs", "Tabs"},
        {"consolePane", "Console output"},
        // Read
        {"readTocEdit", "Save TOC As"},
        {"readTocPickButton", nullptr, "Choose where the read's TOC file is saved", 'v'},
        {"readBinEdit", "Save BIN As"},
        {"readBinPickButton", nullptr, "Choose where the read's BIN image is saved", 'e'},
        {"readButton", nullptr, "Read the CD to the image", 'g'},
        {"readSessionEdit", "Session number"},
        {"readSessionArrows", "Session number"},
        // Write
        {"writeTocEdit", "Write Image From"},
        {"writeTocPickButton", nullptr, "Choose the TOC file of the image to write", 'p'},
        {"writeButton", nullptr, "Write the image", 'g'},
        {"addCddbButton", nullptr, "Add CDDB data to the TOC file", 'b'},
        {"writeFromReadButton", nullptr, "Take the image to write from the Read tab", 'f'},
        {"checkTocButton", nullptr, "Check the TOC file of the image", 'h'},
        {"writeVerifyBox", nullptr, "Read the written disc back and compare it with the image"},
        // Copy
        {"copyButton", nullptr, "Copy the CD", 'g'},
        {"copyVerifyBox", nullptr, "Read the copy back and compare it with the disc in the reader"},
        {"copySessionEdit", "Session number"},
        {"copySessionArrows", "Session number"},
        {"keptImageGroup", "Keep Image"},
        {"copyTocEdit", "Save TOC As"},
        {"copyTocPickButton", nullptr, "Choose where the kept image's TOC file is saved", 'v'},
        {"copyBinEdit", "Save BIN As"},
        {"copyBinPickButton", nullptr, "Choose where the kept image's BIN file is saved", 'e'},
        // Settings
        {"paranoiaModeBox", "Paranoia Mode"},
        {"readerDriveBox", "Reader"},
        {"readerRawBox", nullptr, "The reader's raw driver"},
        {"writerDriveBox", "Writer"},
        {"writerRawBox", nullptr, "The writer's raw driver"},
        {"speedBox", "Speed"},
        {"buffersEdit", "Buffers"},
        {"buffersArrows", "Buffers"},
        // CDDB
        {"cddbServerEdit", "CDDB server", "A server to add to the list"},
        {"addServerButton", nullptr, "Add the server to the list"},
        {"cddbServerList", "CDDB servers"},
        {"removeServerButton", nullptr, "Remove the selected server", 'e'},
        {"cddbFolderEdit", "CDDB Directory"},
        {"cddbFolderButton", nullptr, "Choose the CDDB directory", 'f'},
        {"cddbTimeoutEdit", "CDDB timeout"},
        {"cddbTimeoutArrows", "CDDB timeout"},
        // Tools
        {"scanButton", nullptr, nullptr, 'f'},
        {"mediumInfoButton", nullptr, nullptr, 'm'},
        {"viewLogButton", nullptr, nullptr, 'v'},
        {"compareButton", nullptr, "Compare the disc in the reader with a TOC or CUE image", 'p'},
        {"blankModeBox", "Blank mode"},
        {"blankButton", nullptr, "Erase the CD-RW in the writer", 'b'},
        {"unlockButton", nullptr, "Unlock the writer's tray", 'u'},
        {"ejectButton", nullptr, "Eject the disc from the writer", 'j'},
        // TOC Tools
        {"tocToolsEdit", "TOC to use"},
        {"tocToolsPickButton", nullptr, "Choose the TOC file to use", 'p'},
        {"tocFromReadButton", nullptr, "Take the TOC file to use from the Read tab", 'f'},
        {"cueFileEdit", "Save CUE As"},
        {"cueFilePickButton", nullptr, "Choose where the CUE sheet is saved", 'v'},
        {"toCueButton", nullptr, "Convert the TOC file to a CUE sheet", 'g'},
        {"mp3FolderEdit", "Target Directory"},
        {"mp3FolderButton", nullptr, "Choose the target directory of the MP3 files", 'e'},
        {"toMp3Button", nullptr, "Convert the TOC file to MP3 files"},
        {"bitrateBox", "Bitrate"},
        // About
        {"homepageImage", "Quillmoor Home Page"},
        {"aboutText", "About Quillmoor"},
    };
    // The table is static and const, so the row pointers AccessOf hands out stay valid between
    // calls.
    return rows;
}

// Looks from the top for an exact, case-sensitive match and returns a pointer into the shared
// table, which the caller does not own. The name must not be null, as strcmp reads it.
const ControlAccess* AccessOf(const char* name)
{
    for (const ControlAccess& row : ControlAccessRows())
        if (std::strcmp(row.name, name) == 0)
            return &row;
    // A control without a row is a normal case, so callers have to test for null.
    return nullptr;
}

// Puts Qt's mnemonic mark before the first place the letter occurs, whatever its case: "TOC Tools"
// with 'o' is found at index 1 and becomes "T&OC Tools".
QString WithAccessKey(const QString& caption, char key)
{
    // Rows without an access key carry zero here, and their caption goes back untouched.
    if (!key)
        return caption;
    QString marked = caption;
    const qsizetype at = marked.indexOf(QLatin1Char(key), 0, Qt::CaseInsensitive);
    // indexOf gives -1 when the caption lacks the letter. The caption then stays unmarked, so
    // changing a caption's wording can silently cost the control its key.
    if (at >= 0)
        marked.insert(at, QLatin1Char('&'));
    return marked;
}

// Gives the caption as it appears on screen, with the mnemonic marks taken out: "T&OC Tools"
// becomes "TOC Tools", and "Read && &Write" becomes "Read & Write".
QString WithoutAccessKey(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the mark to the character behind it, which is then copied without being
        // examined; that is how the second ampersand of a pair survives. The bound keeps the step
        // inside the string, so a lone ampersand at the very end is copied as it is.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&&" shows one
        shown += caption[i];
    }
    return shown;
}

} // namespace qm
