/*
 * Runs a dialog and delivers the choice to an edit or as a string, with forward slashes.
 */
#include "ui/pages/Pickers.h"

#include "platform/Desktop.h"
#include "platform/qt/QtText.h"

#include <QLineEdit>

namespace qm {

void PickFile(TSaveDialog& dialog, QLineEdit* edit)
{
    if (!dialog.Execute())
        return;
    edit->setText(FromLocal8Bit(dialog.FileName));
    NormaliseSlashes(edit);
}

std::string PickedFile(TSaveDialog& dialog)
{
    if (!dialog.Execute())
        return {};
    // A copy, so the dialog's own FileName keeps its backslashes.
    std::string path = dialog.FileName;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

void PickFolder(TJvBrowseFolder& dialog, QLineEdit* edit)
{
    // Kept so that a refused folder does not stay behind as the dialog's directory.
    const std::string before = dialog.Directory;
    if (dialog.Execute()) {
        const std::string folder = dialog.Directory;
        // Such a name cannot be kept in the settings file, one value a line.
        if (folder.find_first_of("\r\n") != std::string::npos) {
            dialog.Directory = before;
            ShowMessage("The folder name contains a line break. Please choose another folder.");
        } else {
            edit->setText(FromLocal8Bit(folder));
        }
    }
    // Also reached after a cancel or a refusal, when it tidies the text already there.
    NormaliseSlashes(edit);
}

void NormaliseSlashes(QLineEdit* edit)
{
    edit->setText(edit->text().replace(QLatin1Char('\\'), QLatin1Char('/')));
}

} // namespace qm
