// What assistive technology and the keyboard get of the window's controls:
// names said for controls whose caption lies beside them, descriptions that
// tell apart buttons of the same caption, and access keys.
#include "ui/TForm1Layout.h"

#include <cstring>

namespace qm {

const std::vector<ControlAccess>& ControlAccessRows()
{
    // Letters of the tabs: R W C S D T O A; no control of a page repeats one.
    static const std::vector<ControlAccess> rows = {
        {"TabSheet1", "Read", nullptr, 'r'},
        {"TabSheet2", "Write", nullptr, 'w'},
        {"TabSheet3", "Copy", nullptr, 'c'},
        {"TabSheet4", "Settings", nullptr, 's'},
        {"TabSheet7", "CDDB", nullptr, 'd'},
        {"TabSheet6", "Tools", nullptr, 't'},
        {"TabSheet8", "TOC Tools", nullptr, 'o'},
        {"TabSheet5", "About", nullptr, 'a'},
        {"PageControl1", "Tabs"},
        {"Memo1", "Console output"},
        // Read
        {"ReadCueEdit", "Save TOC As"},
        {"Button1", nullptr, "Choose where the read's TOC file is saved", 'v'},
        {"ReadBinEdit", "Save BIN As"},
        {"Button6", nullptr, "Choose where the read's BIN image is saved", 'e'},
        {"Button2", nullptr, "Read the CD to the image", 'g'},
        {"Edit1", "Session number"},
        {"UpDown1", "Session number"},
        // Write
        {"WriteCueEdit", "Write Image From"},
        {"Button3", nullptr, "Choose the TOC file of the image to write", 'p'},
        {"Button4", nullptr, "Write the image", 'g'},
        {"Button15", nullptr, "Add CDDB data to the TOC file", 'b'},
        {"BitBtn1", nullptr, "Take the image to write from the Read tab", 'f'},
        {"Button16", nullptr, "Check the TOC file of the image", 'h'},
        // Copy
        {"Button5", nullptr, "Copy the CD", 'g'},
        {"Edit2", "Session number"},
        {"UpDown2", "Session number"},
        {"GroupBox3", "Keep Image"},
        {"Edit3", "Save TOC As"},
        {"Button10", nullptr, "Choose where the kept image's TOC file is saved", 'v'},
        {"Edit4", "Save BIN As"},
        {"Button11", nullptr, "Choose where the kept image's BIN file is saved", 'e'},
        // Settings
        {"ComboBox2", "Paranoia Mode"},
        {"ComboBox3", "Reader"},
        {"CheckBox8", nullptr, "The reader's raw driver"},
        {"ComboBox4", "Writer"},
        {"CheckBox9", nullptr, "The writer's raw driver"},
        {"ComboBox1", "Speed"},
        {"Edit8", "Buffers"},
        {"UpDown4", "Buffers"},
        // CDDB
        {"Edit7", "CDDB server", "A server to add to the list"},
        {"Button13", nullptr, "Add the server to the list"},
        {"ListBox1", "CDDB servers"},
        {"Button14", nullptr, "Remove the selected server", 'e'},
        {"Edit6", "CDDB Directory"},
        {"Button12", nullptr, "Choose the CDDB directory", 'f'},
        {"Edit5", "CDDB timeout"},
        {"UpDown3", "CDDB timeout"},
        // Tools
        {"Button7", nullptr, nullptr, 'f'},
        {"Button8", nullptr, nullptr, 'm'},
        {"Button9", nullptr, nullptr, 'v'},
        {"BlankModeBox", "Blank mode"},
        {"BlankButton", nullptr, "Erase the CD-RW in the writer", 'b'},
        {"UnlockButton", nullptr, "Unlock the writer's tray", 'u'},
        {"EjectButton", nullptr, "Eject the disc from the writer", 'j'},
        // TOC Tools
        {"TOCToolsEdit", "TOC to use"},
        {"Button17", nullptr, "Choose the TOC file to use", 'p'},
        {"Button18", nullptr, "Take the TOC file to use from the Read tab", 'f'},
        {"Edit9", "Save CUE As"},
        {"Button19", nullptr, "Choose where the CUE sheet is saved", 'v'},
        {"Button20", nullptr, "Convert the TOC file to a CUE sheet", 'g'},
        {"Edit10", "Target Directory"},
        {"Button22", nullptr, "Choose the target directory of the MP3 files", 'e'},
        {"Button21", nullptr, "Convert the TOC file to MP3 files"},
        {"ComboBox5", "Bitrate"},
        // About
        {"Image1", "Quillmoor Home Page"},
        {"Memo2", "About Quillmoor"},
    };
    return rows;
}

const ControlAccess* AccessOf(const char* name)
{
    for (const ControlAccess& row : ControlAccessRows())
        if (std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

QString WithAccessKey(const QString& caption, char key)
{
    if (!key)
        return caption;
    QString marked = caption;
    const qsizetype at = marked.indexOf(QLatin1Char(key), 0, Qt::CaseInsensitive);
    if (at >= 0)
        marked.insert(at, QLatin1Char('&'));
    return marked;
}

QString WithoutAccessKey(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&&" shows one
        shown += caption[i];
    }
    return shown;
}

} // namespace qm
