#pragma once
// The file and folder pickers the pages share: the dialog's choice into an
// edit, backslashes made forward slashes.
#include "platform/Dialogs.h"

class QLineEdit;

namespace qm {

// The dialogs of the window, one of each, shared by the pages so that
// each opens where it was last left.
struct FileDialogs {
    TSaveDialog tocFile{"Select CUE Sheet", "CUE Sheets (TOC, CUE, TXT)|*.TOC;*.CUE;*.TXT|TOC|*.TOC|CUE|*.CUE|TXT|*.TXT"};
    TSaveDialog imageFile{"Select BIN Image File", "Image Files (BIN, WAV)|*.BIN;*.WAV"};
    TJvBrowseFolder folder;
    TSaveDialog compareImage{"Select Image to Compare", "Images (TOC, CUE)|*.TOC;*.CUE|TOC|*.TOC|CUE|*.CUE"};
};

void PickFile(TSaveDialog& dialog, QLineEdit* edit);
// The file chosen, backslashes made forward slashes; "" when cancelled.
std::string PickedFile(TSaveDialog& dialog);
// A folder whose name holds a line break is refused: the settings file
// keeps one value a line.
void PickFolder(TJvBrowseFolder& dialog, QLineEdit* edit);
// Every backslash in the edit becomes a forward slash.
void NormaliseSlashes(QLineEdit* edit);

} // namespace qm
