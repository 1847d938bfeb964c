#pragma once
// The "Audio CD" tab: music files become the tracks of an audio CD, which
// is composed into one WAV and its TOC in the chosen folder, and the page
// then asks the window for a write of that image (WriteComposed), planned
// as the Write tab's own, which adds the CD-Text flag for the TOC's text. The page is made empty
// with the window; its controls are made, and its decoders opened
// (audio/AudioCore.h), when it is first shown or first given files, so that
// the start-up pays nothing for it. Reading folders, probing and composing
// run on worker threads.
#include "audio/AudioPlan.h"
#include "audio/Checks.h"
#include "audio/Compose.h"
#include "audio/FileList.h"
#include "commands/JobPlan.h"
#include "jobs/AfterWrite.h"
#include "commands/JobSettings.h"
#include "platform/Dialogs.h"
#include "ui/dialogs/WriteCdDialog.h"
#include "ui/pages/Page.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace qm {

class AudioCdWorker;

class AudioCdPage : public Page {
    Q_OBJECT

public:
    // nextInFocus: where Tab goes after the page's last control; scale: the
    // window's, for when the page is built.
    AudioCdPage(QWidget* parent, QWidget* nextInFocus, double scale);
    ~AudioCdPage() override; // stops a compose and waits for its thread

    // Not in the designed table: the page lays its controls out itself.
    const std::vector<ControlRow>& Rows() const override;
    // The folder, kept whether or not the page was ever shown.
    void AddBindings(std::vector<FieldBinding>& bindings) const override;

    // Files and folders, read and probed off the user-interface thread and
    // added at the end in CD order; what cannot be added is named in a
    // message.
    void AddPaths(const std::vector<std::string>& paths);
    // A ripper's CUE sheet or a saved compilation: its tracks with their
    // texts, codes and gaps. Into an empty page, it is the compilation
    // (as LoadCompilation), else its tracks are added at the end.
    void AddCueSheet(const std::string& path);
    // A CUE sheet to be written as an audio CD (the Write tab's offer): the
    // page's whole compilation, as Open… makes it, after asking about
    // unsaved changes. False when the user kept what was there.
    bool OpenCueSheet(const std::string& path);

    // Where the project is composed, as kept in the settings ("": a new
    // folder of its own under the user's cache, ComposeCacheDir()).
    std::string Folder() const { return folder_; }
    void SetFolder(const std::string& folder);
    static std::string DefaultFolder();

    // The tracks and the album's text as they are now, and their checks.
    AlbumPlan Plan() const;
    PlanChecks Checks() const;
    // The inserted disc's room as the last Medium Info (cdrdao disk-info)
    // told it, in CD frames; -1: not known.
    void SetDiscCapacity(int64_t frames);
    // What a disk-info found (Medium Info, or the Write CD dialog's look at
    // the disc): the room of a blank disc becomes the measure of the
    // compilation, anything else leaves 80 minutes; the open dialog says it.
    void DiscSeen(const DiscState& disc);
    int64_t DiscCapacity() const { return discFrames_; }
    bool Busy() const { return probing_ > 0 || composing_; }
    bool Composing() const { return composing_; }

    // What the page asks of the window. A write of the composed image with
    // these extras: "" when it started, else why not (another job runs, or
    // a check refused it and has said so).
    enum class WriteAnswer { Started, Busy, Refused };
    std::function<WriteAnswer(const std::string& tocFile, const PlanExtras& extras)> WriteComposed;
    // The Settings tab's choices as they are now: the writer, Overburn, and
    // the Write CD dialog's defaults.
    std::function<JobSettings()> CurrentSettings;
    // The tools found and the drives the last scan found, as the window's
    // checks see them.
    std::function<ToolPresence()> CurrentTools;
    // A look at the disc in the writer (cdrdao disk-info): "" when it
    // started, else why not. Its answer comes back through DiscSeen.
    std::function<std::string()> LookAtDisc;
    // The page's Stop: the window's one stop for every job (it stops the
    // composing through StopCompose). Unset: Stop stops the composing.
    std::function<void()> StopRequested;
    // The window tells the end of the write WriteComposed started, once
    // the last copy and its verify are over (jobs/AfterWrite.h).
    void WriteEnded(const AfterWrite::Outcome& outcome);
    bool Writing() const { return writing_; }

    // The compilation kept as a CUE sheet that names the music files, with
    // every text, code and gap (audio/CueSheet.h). Save… asks where (the
    // last file by default) and writes safely; Open… replaces the tracks
    // with the sheet's, once unsaved changes are saved or given up.
    void SaveCompilation();
    void OpenCompilation();
    // Save…'s work; false when the user cancelled or it failed (and said so).
    bool SaveCompilationAs();
    // The sheet as the page's whole compilation, read on the reader's thread.
    void LoadCompilation(const std::string& path);
    // The file last saved or opened; "" for none.
    std::string CompilationFile() const { return compilationFile_; }
    // Tracks added, removed, moved or edited since then.
    bool Modified() const;
    // Closing the window: with unsaved changes, asks Save, Discard or
    // Cancel; false when the window is to stay open.
    bool MayClose();

    // The Write CD dialog while it is open (it is opened without waiting
    // on it); null otherwise.
    WriteCdDialog* WriteDialog() const { return writeDialog_; }

    // The buttons and the keys of the table.
    void AddFiles();
    void RemoveTracks();
    void MoveTrackUp();
    void MoveTrackDown();
    void PickFolder();
    void StartWriteCd();
    void StopPressed();
    void StopCompose();

    // The controls; null until built.
    QLineEdit* albumTitleEdit = nullptr;
    QLineEdit* albumPerformerEdit = nullptr;
    QLineEdit* albumSongwriterEdit = nullptr;
    QLineEdit* albumComposerEdit = nullptr;
    QLineEdit* catalogEdit = nullptr;
    QTableWidget* trackTable = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* addFilesButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* moveUpButton = nullptr;
    QPushButton* moveDownButton = nullptr;
    QLineEdit* folderEdit = nullptr;
    QPushButton* folderButton = nullptr;
    QProgressBar* discTimeBar = nullptr;
    QProgressBar* composeBar = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* writeCdButton = nullptr;
    QPushButton* stopButton = nullptr;

    enum Column {
        NumberColumn,
        TitleColumn,
        PerformerColumn,
        SongwriterColumn,
        ComposerColumn,
        LengthColumn,
        GapColumn,
        IsrcColumn,
        ChecksColumn,
        Columns
    };

    // Makes the controls now (they are made once).
    void EnsureBuilt();

protected:
    void showEvent(QShowEvent* event) override;
    // Makes and connects the controls.
    void Bind() override;

private:
    int64_t discFrames_ = -1;
    struct Row {
        TrackPlan plan;
        ProbeResult probe;
    };
    struct Added {
        std::vector<Row> rows;
        AlbumPlan album; // its text only
        // A compilation opened: it replaces the page's (unless it failed).
        std::string compilation;
        bool failed = false;
        std::vector<SkippedPath> skipped;
        std::vector<std::string> notes;
    };
    // A CUE sheet's tracks, added at the end or as the whole compilation.
    void ReadSheet(const std::string& path, bool compilation);
    void TakeAdded(const Added& added);
    void Fill();
    void ShowChecks();
    void Move(int by);
    void TrackEdited(int row, int column);
    // Puts back what a refused edit replaced and says why, naming the
    // track (or the disc) and the field.
    void Refuse(QTableWidgetItem* item, const QString& was, const std::string& why);
    void SetCellText(QTableWidgetItem* item, const QString& text);
    void CatalogEdited();
    void TakeTypedCatalog();
    // Something the user would lose without saving changed.
    void Changed() { modified_ = true; }
    // With unsaved changes: saved or given up ("Save", "Discard") before
    // what `before` names; false for "Cancel".
    bool MayDiscard(const std::string& before);
    // Checks that need no decoding; false when one refused (and said so).
    // overburnAgreed: the user has already chosen to write past the disc's
    // end for this write; the question is not asked again.
    bool CheckedBeforeWrite(const JobSettings& settings, bool& overburnAgreed);
    void StartCompose(const JobSettings& settings, bool keepComposed, const PlanExtras& choices);
    // Asks for a look at the disc for the open Write CD dialog.
    void LookAtTheDisc();
    void ComposeEnded(const ComposeResult& result, const std::string& error);
    void ClearComposed();
    void ComposeProgress(int percent, size_t track);
    void ShowBusy();
    void AudioCoreMissing(const std::string& problem);
    // Runs call on the user-interface thread, from a worker; dropped if
    // the page has gone by then.
    template <class F>
    void Later(F call)
    {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    }

    QWidget* nextInFocus_;
    double scale_;
    bool filling_ = false;
    std::vector<Row> rows_;
    AlbumPlan album_; // the disc's text and catalogue number (UTF-8); its tracks are rows_
    std::string folder_;
    std::string coreProblem_; // why the decoders cannot be loaded; the page says so while it lives
    TOpenDialog openDialog_{"Add Music Files",
                            "Music files|*.WAV;*.FLAC;*.OGG;*.OGA;*.OPUS;*.MP3;*.AIF;*.AIFF|All files|*"};
    TJvBrowseFolder folderDialog_;
    TSaveDialog saveDialog_{"Save the Compilation", "CUE sheets|*.cue|All files|*"};
    TOpenDialog sheetDialog_{"Open a Compilation", "CUE sheets|*.cue|All files|*"};
    std::string compilationFile_;
    std::string writtenFile_; // the sheet this run last saved
    bool modified_ = false;
    int probing_ = 0;
    bool composing_ = false;
    bool writing_ = false;
    ComposeResult composed_; // what the current write composed; removed after it unless kept
    bool keepComposed_ = false;
    PlanExtras choices_; // the Write CD dialog's, for this write only
    QPointer<WriteCdDialog> writeDialog_;
    std::atomic<bool> stopCompose_{false};
    std::atomic<int> composePercent_{-1};
    // Last: ended first, while everything their tasks touch still exists.
    std::unique_ptr<AudioCdWorker> reader_, composer_;
};

} // namespace qm
