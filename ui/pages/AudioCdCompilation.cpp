// The Audio CD page's compilation as the user's own work: kept as a CUE
// sheet, opened again as it was, and never lost to a close without a
// question.
#include "audio/CueSheet.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/qt/QtText.h"
#include "ui/pages/AudioCdPage.h"

#include <QLabel>
#include <QStandardPaths>

#include <filesystem>

namespace qm {
namespace {

namespace fs = std::filesystem;

// Where Save… proposes a new sheet: beside the first track, named after
// the album.
std::string ProposedName(const AlbumPlan& plan)
{
    std::string name = plan.title.empty() ? "compilation" : plan.title;
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '-';
    std::string folder = ToLocal8Bit(QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    if (!plan.tracks.empty())
        folder = fs::path(plan.tracks.front().path).parent_path().string();
    return (fs::path(folder) / (name + ".cue")).string();
}

} // namespace

bool AudioCdPage::Modified() const
{
    // An empty page never saved holds nothing to lose.
    return modified_ && !(rows_.empty() && compilationFile_.empty());
}

bool AudioCdPage::MayDiscard(const std::string& before)
{
    TakeTypedCatalog();
    if (!Modified())
        return true;
    const std::string what = compilationFile_.empty() ? "The compilation on the Audio CD page has not been saved."
                                                      : "The compilation " + compilationFile_ +
                                                            " has changes that have not been saved.";
    switch (Ask(what + " Save it before " + before + "?", {"Save", "Discard", "Cancel"}, 2)) {
    case 0: return SaveCompilationAs();
    case 1: return true;
    default: return false;
    }
}

bool AudioCdPage::MayClose() { return MayDiscard("closing"); }

void AudioCdPage::SaveCompilation() { SaveCompilationAs(); }

bool AudioCdPage::SaveCompilationAs()
{
    TakeTypedCatalog();
    saveDialog_.FileName = compilationFile_.empty() ? ProposedName(Plan()) : compilationFile_;
    if (!saveDialog_.Execute())
        return false;
    std::string path = saveDialog_.FileName;
    if (fs::path(path).extension().empty())
        path += ".cue";
    std::error_code error;
    // Only a sheet this run wrote is replaced without a word: one opened
    // may hold what a ripper wrote beside its tracks.
    if (path != writtenFile_ && fs::exists(fs::symlink_status(path, error)) &&
        Ask(path + " already exists. Replace it with this compilation?", {"Replace", "Cancel"}, 1) != 0)
        return false;
    try {
        SaveCueSheet(Plan(), path);
    } catch (const Error& e) {
        ShowMessage(e.what());
        return false;
    }
    compilationFile_ = writtenFile_ = path;
    modified_ = false;
    if (statusLabel && !Busy() && !writing_)
        statusLabel->setText(QStringLiteral("Saved as ") + FromLocal8Bit(path) + QLatin1Char('.'));
    return true;
}

bool AudioCdPage::OpenCueSheet(const std::string& path)
{
    if (composing_ || !MayDiscard("opening another"))
        return false;
    LoadCompilation(path);
    return true;
}

void AudioCdPage::OpenCompilation()
{
    if (composing_ || !MayDiscard("opening another"))
        return;
    if (sheetDialog_.Directory.empty())
        sheetDialog_.Directory =
            compilationFile_.empty() ? ToLocal8Bit(QStandardPaths::writableLocation(QStandardPaths::MusicLocation))
                                     : fs::path(compilationFile_).parent_path().string();
    if (sheetDialog_.Execute() && !sheetDialog_.Files.empty())
        LoadCompilation(sheetDialog_.Files.front());
}

} // namespace qm
