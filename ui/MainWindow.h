#pragma once
// The main window: it composes the pages (one tab each), the console pane
// and the progress corner. The pages own their controls and ask for jobs;
// the window plans each job (commands/JobPlan.h), starts it through
// LaunchJob and keeps it in Jobs, and only shows it (IJobView). The
// start-up bus scan fills the drive lists.
#include "commands/JobPlan.h"
#include "jobs/JobControl.h"
#include "jobs/JobResult.h"
#include "jobs/OutputFolding.h"
#include "jobs/ToolPrompt.h"
#include "settings/SettingsFile.h"
#include "platform/Dialogs.h"
#include "platform/HotPlug.h"
#include "ui/ControlBuilder.h"
#include "ui/FieldBinding.h"
#include "ui/pages/Pickers.h"

#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
class QTabWidget;

namespace qm {

class AboutPage;
class AudioCdPage;
class CddbPage;
class ConsolePane;
class CopyPage;
class DriveComboBox;
class FollowUpQueue;
class KeyPreview;
class Page;
class ProgressCorner;
class ProgressWatch;
class PromptStrip;
class ReadPage;
class SettingsPage;
class TocToolsPage;
class ToolsPage;
class WritePage;
struct ToolPrompt;

class OpenQuestion;

class MainWindow : public QWidget, public IJobView {
    Q_OBJECT

public:
    // How the window is built. All at once, or, when the start-up scan is
    // to run, only what its first frame shows (the window, the tabs, the
    // page in sight and the pane) before it is shown: the rest follows once
    // that frame is painted, before the scan starts. The scan keeps the tabs
    // locked and the settings are restored at its end, so nothing out of
    // sight can be reached or changed in between.
    enum class Build { AllAtOnce, InSightFirst };

    explicit MainWindow(QWidget* parent = nullptr, Build build = Build::AllAtOnce);
    ~MainWindow() override; // saves the settings when they are sticky, ends the jobs

    // Whether every control exists (at once, or after the first frame).
    bool WindowComplete() const { return windowComplete_; }

    QTabWidget* pageTabs = nullptr;
    ConsolePane* consolePane = nullptr;
    // The pages, in tab order; the Audio CD page after the designed ones.
    ReadPage* readPage = nullptr;
    WritePage* writePage = nullptr;
    CopyPage* copyPage = nullptr;
    SettingsPage* settingsPage = nullptr;
    CddbPage* cddbPage = nullptr;
    ToolsPage* toolsPage = nullptr;
    TocToolsPage* tocToolsPage = nullptr;
    AboutPage* aboutPage = nullptr;
    AudioCdPage* audioCdPage = nullptr;

    // The file and folder dialogs the pages share.
    FileDialogs dialogs;

    // Files given to the program: music to the Audio CD page, a TOC or an
    // image's CUE to the Write page. Before the window is complete they
    // wait for it.
    void OpenFiles(const std::vector<std::string>& paths);
    // Builds the Audio CD page if need be and shows it.
    void ShowAudioCdPage();

    // The job's progress beside the tabs, on the taskbar and in notifications.
    ProgressCorner* ProgressBox = nullptr;
    std::unique_ptr<ProgressWatch> Progress;

    // The current or last job, and the runners nobody waits for any more.
    JobControl Jobs{*this};

    void LaunchJob(JobLaunch job);
    // A planned job, followed by the window: the progress corner, the
    // tool's questions and the job's end. It and the jobs that follow it
    // (QueueFollowUp) make one run: the tabs stay locked until the last has
    // ended, and the run's result is told then, last.
    void LaunchFollowed(JobLaunch job);
    // A job to run after the followed one has ended (from its JobFinished),
    // before the result is told. Each runs as it is launched; one that
    // cannot start is skipped.
    void QueueFollowUp(JobLaunch job);
    // A followed job or one after it runs, or the run's result is still to
    // be told.
    bool RunUnderWay() const { return run_.underWay; }

    // Escape, the Stop buttons (the corner's, the strip's, the Audio CD
    // page's) and closing the window: the job stops, or the page's
    // composing does. A tool that has begun to change the disc asks first,
    // one question at a time; a question left up when its job ends goes
    // with it. A second stop while the tool is still ending kills it.
    // thenClose: the window closes once the run has ended.
    void StopJob(bool thenClose = false);
    // The stop question is up.
    bool StopAsked() const { return stopAsking_; }
    // The tool waits for the user, or has gone on.
    void ToolAsks(const ToolPrompt& prompt);
    void ToolWentOn();
    // A followed job's output, watched for the tool's questions (which may
    // come in pieces); other output means the tool went on.
    void ToolOutput(const char* bytes, uint32_t size);
    // A click on the strip: the keys reach the tool once per question.
    void AnswerPrompt(int choice);
    // A question of ours in the strip, between jobs: Continue or Stop
    // (Enter and Escape too) call answer once.
    void AskUser(const std::string& question, std::function<void(bool goOn)> answer);
    // What follows a write: its verify and further copies.
    FollowUpQueue& FollowUps() { return *followUps_; }
    // After a followed job: its end, and what is to follow it (a failed or
    // stopped write unlocks the tray).
    void JobFinished(const JobLaunch& launch, int exitStatus, bool stopped, const JobOutcome& outcome);
    // A job queued after it has ended.
    void FollowUpEnded(const JobLaunch& launch, int exitStatus, bool stopped);
    // The startup scan found exactly one drive: chosen where nothing is saved.
    void ChooseTheOnlyDrive();
    void TellDrivesFound(const std::string& scanOutput);
    PromptStrip* Prompt = nullptr;

    void HandleKeyDown(int Key);
    void HandleKeyPress(char Key);

    void AddDriveLines(TRedirector* Sender, const char* Buffer, uint32_t Size);
    void StartupScanCompleted(TRedirector* Sender);
    // The banner of the scans that fill the drive lists.
    static const char* const kDriveScanBanner;

    // Optical drives plugged in or out: a burst of changes gives one scan
    // of the bus, which refills the drive lists once no job runs (a job's
    // end runs a scan that had to wait). The system's watch from the start;
    // tests give one of their own.
    void WatchDrives(std::unique_ptr<IDriveWatch> watch);
    void DrivesChanged();
    // The end of such a scan: what it said, and how it ended.
    void RescanCompleted(const std::string& output, int exitStatus);
    // A scan is on its way from the event loop, or waits for the job's end.
    bool RescanQueued() const { return rescanQueued_; }
    bool RescanWaitsForJob() const { return rescanPending_; }

    // IJobView
    void SetTabsEnabled(bool enabled) override;
    ConsoleLines& Pane() override;
    void PaneChanged() override;
    void AddNote(const std::string& text) override;
    void ShowError(const std::string& message) override;
    bool KeepLog() const override;
    std::string StampNow() const override { return LogStamp(); }

    // The --with-cddb options of the settings as they are now.
    Command CddbOptions() const;

    // The jobs the pages ask for.
    void StartRead();
    void StartWrite();
    void StartCopy();
    void StartScan();
    void StartMediumInfo();
    void StartAddCddb();
    void StartCheckToc();
    void StartTocToCue();
    void StartTocToMp3();
    void StartBlank();
    void StartUnlock();
    void StartEject();
    // The disc in the reader against the image the Tools tab chose.
    void StartCompare();
    // A write of this image, asked for by the Audio CD page with the Write
    // CD dialog's choices: the Write tab shows the image, and the job is
    // planned like the Write tab's own (the plan adds the CD-Text flag for a
    // TOC with CD-Text). False when it was refused or did not start.
    bool WriteImage(const std::string& tocFile, const PlanExtras& extras);
    // cdrdao disk-info for the Audio CD page's Write CD dialog, planned as
    // Medium Info: "" when it started, else why not, said in the dialog
    // rather than in a message box.
    std::string LookAtTheDisc();

    // The command line of the last job launched.
    Command JobCommandLine;

    // Quillmoor.ini and cddb.txt.
    void RestoreSettings();
    // The kept settings as they are now (the file writes its fields of it).
    JobSettings CurrentSettingsValues() const;
    void LoadServerList();
    // The kept files that start-up could not read, told in one message.
    std::vector<std::string> unreadFiles_;
    void ShowUnreadFiles();
    // Writes a whole file so that it is never left half written; a failure
    // is shown naming the file, the old file then stays. True on success.
    static bool WriteWholeFile(const std::string& path, const std::string& bytes);
    // Now, as the log writes it: the locale's short date and long time.
    static std::string LogStamp();

    // What the jobs read, from the controls as they are now.
    JobSettings Settings() const;
    ToolPresence Tools() const;
    // Every control bound to its row of the field table, page by page.
    std::vector<FieldBinding> Bindings() const;
    // Restores every bound field (the drives only where this run has them).
    void RestoreFields(const JobSettings& values);

    // Names of the controls whose caption would be cut at the window's font,
    // or at another.
    QStringList CaptionsThatDoNotFit() const;
    QStringList CaptionsThatDoNotFit(const QFont& font) const;

    // A drive line as it was received (the list shows it decoded); the
    // chosen one, or "" when none is.
    static std::string DriveLineAt(const DriveComboBox* combo, int index);
    static std::string SelectedDriveLine(const DriveComboBox* combo);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The window with its font, the tabs, the first page and the pane.
    void BuildWindowInSight();
    // The pages, made empty as tabs; each makes its controls when built.
    QWidget* MakePage(const ControlRow& row, QWidget* tabs);
    std::vector<Page*> Pages() const;
    // The pages out of sight, the focus order's end, the icon.
    void FinishWindow();
    void CompleteWindow();
    void AfterFirstFrame(std::function<void()> call);
    void FitFont();
    // The tab row shows every caption whole: the window is at least as wide
    // as the row needs, as far as the screen has room.
    void KeepTabsWhole();
    void FitToTabs();
    // The tabs, the pane and what lies over them, for the window's size.
    void LayOutWindow();
    // Moves the window's frame within the screen's available room.
    void KeepInsideScreen();
    bool placed_ = false;
    // A frame to assistive technology, with the lists of its own controls.
    static void InstallAccessibility();
    // F1 opens the manual page.
    void BindHelpKey();
    // The pages' requests to the window's jobs and to each other.
    void ConnectPages();
    bool StartWriteOf(JobKind kind, const JobSettings& settings, const PlanExtras& extras);
    // Shows the plan's refusal, or launches the planned job; true when the
    // job started.
    bool LaunchPlanned(JobKind kind, const JobSettings& settings, const PlanExtras& extras = {});
    void SetUpWindow();
    // Locks the tabs and shows the scan's banner, once.
    void ShowStartupScan();
    void StartStartupScan();
    JobLaunch DriveScanLaunch(std::shared_ptr<JobObserver> observer);
    void SaveAndEndJobs();
    void RunQueuedRescan();
    void StartRescan();
    // After a rescan refilled the lists: each keeps its drive; a chosen one
    // that went away is kept like a saved drive missing at start-up; a kept
    // one that is back is chosen again with its values.
    void KeepDriveChoices(const JobSettings& before);
    // Restores the fields of one section of the settings file; one with a
    // drive only when this run's list has that drive (else false).
    bool RestoreSection(const JobSettings& values, const std::string& section);

    // A kept file that could not be read is never written over: what the
    // user has in it would otherwise be lost to this run's defaults.
    bool serverListUnread_ = false;
    bool settingsUnread_ = false;
    // The sections of a saved drive that this run's scan did not find (an
    // unplugged burner), with the file's values: written back as they were
    // while no drive is picked there, so that the next run finds them again.
    std::vector<std::string> unseenDriveSections_;
    JobSettings keptSettings_;
    KeyPreview* keyPreview_ = nullptr;
    FollowUpQueue* followUps_ = nullptr; // a child of the window

    // The window's own controls as built: the tabs, the empty pages, the pane.
    BuiltControls built_;
    bool windowComplete_ = false;
    bool startupScanShown_ = false;

    std::unique_ptr<IDriveWatch> driveWatch_;
    std::unique_ptr<QSocketNotifier> driveNotifier_; // after the watch: goes before its descriptor
    bool rescanQueued_ = false;  // a scan is on its way from the event loop
    bool rescanPending_ = false; // a scan waits for the job's end
    std::vector<std::string> filesToOpen_;
    PromptWatch prompts_; // the followed job's questions

    // The followed job and the jobs queued after it.
    struct FollowedRun {
        bool underWay = false;
        bool writesDisc = false; // the followed job writes a disc
        bool ended = false;      // the followed job has ended
        JobOutcome outcome;      // its end, told once the queue is empty
        int exitStatus = 0;      // the followed job's, for what follows a write
        bool stopped = false;
        std::deque<JobLaunch> followUps;
    } run_;
    void RunFollowUps();
    void EndRun();
    void SendStop(bool thenClose);
    void CloseStopQuestion();
    std::unique_ptr<OpenQuestion> stopQuestion_;
    bool stopAsking_ = false;
    bool unlockStopTold_ = false; // a stop during the unlock after a write was answered with a note
    unsigned launches_ = 0;      // tells a question's job from the ones after it
    bool closeAfterRun_ = false; // the window closes once the run has ended
};

} // namespace qm
