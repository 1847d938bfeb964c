#pragma once
// The main window: eight tabs above the console pane. Every job starts
// through LaunchJob and lives in Jobs; the window only shows it (IJobView).
// The start-up bus scan fills the drive lists.
#include "commands/Commands.h"
#include "jobs/JobControl.h"
#include "jobs/OutputFolding.h"
#include "settings/SettingsFile.h"
#include "platform/Dialogs.h"
#include "platform/HotPlug.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSocketNotifier;
class QTabWidget;

namespace qm {

class AudioCdPage;
class ConsolePane;
class ProgressCorner;
class ProgressWatch;
class PromptStrip;
struct ToolPrompt;
class KeyPreview;
class CheckComboBox;
class DriveComboBox;
class SpinArrows;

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

    explicit MainWindow(QWidget* parent = nullptr, Build build = Build::AllAtOnce); // runs SetUpWindow
    ~MainWindow() override;                                                        // runs SaveAndEndJobs

    // Whether every control exists (at once, or after the first frame).
    bool WindowComplete() const { return windowComplete_; }

    // Controls, page by page.
    QTabWidget* pageTabs = nullptr;
    ConsolePane* consolePane = nullptr;
    QWidget* readTab = nullptr; // Read
    QWidget* writeTab = nullptr; // Write
    QWidget* copyTab = nullptr; // Copy
    QWidget* settingsTab = nullptr; // Settings
    QWidget* cddbTab = nullptr; // CDDB
    QWidget* toolsTab = nullptr; // Tools
    QWidget* tocToolsTab = nullptr; // TOC Tools
    QWidget* aboutTab = nullptr; // About

    // Read
    QLabel* readTocLabel = nullptr;
    QLineEdit* readTocEdit = nullptr;
    QPushButton* readTocPickButton = nullptr;
    QLabel* readBinLabel = nullptr;
    QLineEdit* readBinEdit = nullptr;
    QPushButton* readBinPickButton = nullptr;
    QPushButton* readButton = nullptr;
    QCheckBox* readSessionBox = nullptr;
    QLineEdit* readSessionEdit = nullptr;
    SpinArrows* readSessionArrows = nullptr;
    QCheckBox* rawReadBox = nullptr;
    QCheckBox* tocOnlyBox = nullptr;
    QCheckBox* readFastTocBox = nullptr;
    // Write
    QLabel* writeTocLabel = nullptr;
    QLineEdit* writeTocEdit = nullptr;
    QPushButton* writeTocPickButton = nullptr;
    QPushButton* writeButton = nullptr;
    QPushButton* addCddbButton = nullptr;
    QPushButton* writeFromReadButton = nullptr;
    QPushButton* checkTocButton = nullptr;
    // Copy
    QPushButton* copyButton = nullptr;
    QCheckBox* onTheFlyBox = nullptr;
    QCheckBox* keepImageBox = nullptr;
    QCheckBox* copySessionBox = nullptr;
    QLineEdit* copySessionEdit = nullptr;
    SpinArrows* copySessionArrows = nullptr;
    QCheckBox* copyFastTocBox = nullptr;
    QGroupBox* keptImageGroup = nullptr;
    QLabel* copyTocLabel = nullptr;
    QLineEdit* copyTocEdit = nullptr;
    QPushButton* copyTocPickButton = nullptr;
    QLabel* copyBinLabel = nullptr;
    QLineEdit* copyBinEdit = nullptr;
    QPushButton* copyBinPickButton = nullptr;
    // Settings
    QCheckBox* simulateBox = nullptr;
    QCheckBox* overburnBox = nullptr;
    QCheckBox* ejectBox = nullptr;
    QCheckBox* leaveSessionOpenBox = nullptr;
    QCheckBox* keepLogBox = nullptr; // "Keep log file"
    QCheckBox* stickySettingsBox = nullptr; // "Sticky settings"
    QCheckBox* retrieveCddbBox = nullptr;
    QLabel* paranoiaModeLabel = nullptr;
    QComboBox* paranoiaModeBox = nullptr;
    QGroupBox* readerGroup = nullptr;
    QGroupBox* writerGroup = nullptr;
    DriveComboBox* readerDriveBox = nullptr; // reader drive lines
    QCheckBox* readerRawBox = nullptr;
    CheckComboBox* readerOptionsBox = nullptr;
    DriveComboBox* writerDriveBox = nullptr; // writer drive lines
    QCheckBox* writerRawBox = nullptr;
    QLabel* speedLabel = nullptr;
    QComboBox* speedBox = nullptr;
    CheckComboBox* writerOptionsBox = nullptr;
    QLabel* buffersLabel = nullptr;
    SpinArrows* buffersArrows = nullptr;
    QLineEdit* buffersEdit = nullptr;
    // CDDB
    QLineEdit* cddbServerEdit = nullptr;
    QPushButton* addServerButton = nullptr;
    QListWidget* cddbServerList = nullptr;
    QPushButton* removeServerButton = nullptr;
    QLabel* cddbTimeoutLabel = nullptr;
    SpinArrows* cddbTimeoutArrows = nullptr;
    QLineEdit* cddbTimeoutEdit = nullptr;
    QLabel* cddbFolderLabel = nullptr;
    QLineEdit* cddbFolderEdit = nullptr;
    QPushButton* cddbFolderButton = nullptr;
    // Tools
    QPushButton* scanButton = nullptr;
    QPushButton* mediumInfoButton = nullptr;
    QPushButton* viewLogButton = nullptr;
    QGroupBox* writerCareGroup = nullptr;
    QComboBox* blankModeBox = nullptr;
    QPushButton* blankButton = nullptr;
    QPushButton* unlockButton = nullptr;
    QPushButton* ejectButton = nullptr;
    // TOC Tools
    QLabel* tocToolsLabel = nullptr;
    QLineEdit* tocToolsEdit = nullptr;
    QPushButton* tocToolsPickButton = nullptr;
    QPushButton* tocFromReadButton = nullptr;
    QGroupBox* toCueGroup = nullptr;
    QLabel* cueFileLabel = nullptr;
    QLineEdit* cueFileEdit = nullptr;
    QPushButton* cueFilePickButton = nullptr;
    QPushButton* toCueButton = nullptr;
    QGroupBox* toMp3Group = nullptr;
    QLabel* mp3FolderLabel = nullptr;
    QLineEdit* mp3FolderEdit = nullptr;
    QPushButton* mp3FolderButton = nullptr;
    QPushButton* toMp3Button = nullptr;
    QLabel* bitrateLabel = nullptr;
    QComboBox* bitrateBox = nullptr;
    QCheckBox* appendCdTitleBox = nullptr;
    // About
    QLabel* homepageImage = nullptr;
    QPlainTextEdit* aboutText = nullptr;
    // Audio CD, after the designed pages
    AudioCdPage* audioCdPage = nullptr;

    // Files given to the program: music to the Audio CD page, a TOC or an
    // image's CUE to the Write page. Before the window is complete they
    // wait for it.
    void OpenFiles(const std::vector<std::string>& paths);
    // Driver-option flags added to the next write only (the composer's
    // CD-Text), never to the options the user ticked.
    uint32_t NextWriteExtraFlags = 0;

    // Dialogs
    TSaveDialog tocFileDialog{"Select CUE Sheet", "CUE Sheets (TOC, CUE, TXT)|*.TOC;*.CUE;*.TXT|TOC|*.TOC|CUE|*.CUE|TXT|*.TXT"};
    TSaveDialog imageFileDialog{"Select BIN Image File", "Image Files (BIN, WAV)|*.BIN;*.WAV"};
    TJvBrowseFolder folderDialog;

    // The flag words beside the driver-option items, in item order.
    std::vector<uint32_t> ReaderOptionValues;
    std::vector<uint32_t> WriterOptionValues;

    // The job's progress beside the tabs, on the taskbar and in notifications.
    ProgressCorner* ProgressBox = nullptr;
    std::unique_ptr<ProgressWatch> Progress;

    // The current or last job, and the runners nobody waits for any more.
    JobControl Jobs{*this};

    void LaunchJob(JobLaunch job);
    // The usual job: folded output, log and cleared pane.
    void LaunchJob(OutputFold fold, const std::string& banner, const Command& command, bool writesDisc = false);

    // Escape, the strip's Stop and closing the window: a job that writes a
    // disc asks first; true when the tool is being stopped (or none runs).
    bool StopJob();
    // The tool waits for the user, or has gone on.
    void ToolAsks(const ToolPrompt& prompt);
    void ToolWentOn();
    // After a job: its own end (a failed or stopped write unlocks the tray).
    void JobFinished(const JobLaunch& launch, int exitStatus, bool stopped);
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

    // IJobView
    void SetTabsEnabled(bool enabled) override;
    ConsoleLines& Pane() override;
    void PaneChanged() override;
    void AddNote(const std::string& text) override;
    void ShowError(const std::string& message) override;
    bool KeepLog() const override;
    std::string StampNow() const override { return LogStamp(); }

    // Controls that start no job.
    void PickReadToc();
    void PickReadBin();
    void PickWriteToc();
    void PickCopyToc();
    void PickCopyBin();
    void TakeWriteTocFromRead();
    void ReadSessionToggled();
    void CopySessionToggled();
    void KeepImageToggled();
    void ViewLog();
    // The writer's care on the Tools tab.
    void StartBlank();
    void StartUnlock();
    void StartEject();
    void GoHomepage();

    // Drives and driver options.
    std::string ReaderDriverOptions() const;
    std::string WriterDriverOptions() const;
    void ReaderOptionsChanged();
    void WriterOptionClicked();
    Command CddbOptions() const;

    // Jobs.
    void StartRead();  // read
    void StartWrite();  // write
    void StartCopy();  // copy
    void StartScan();  // scan for devices
    void StartMediumInfo();  // medium info
    void StartAddCddb(); // add CDDB data
    void StartCheckToc(); // check TOC
    void StartTocToCue(); // TOC to CUE
    void StartTocToMp3(); // TOC to MP3
    // CDDB page.
    void AddServer();
    void RemoveServer();
    void ServerClicked();
    void PickCddbFolder();
    // TOC Tools page.
    void PickTocToolsFile();
    void TakeTocToolsFromRead();
    void PickCueFile();
    void PickMp3Folder();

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
    // The CDDB server entries as bytes, and adding one.
    std::vector<std::string> ServerEntries() const;
    void AddServerEntry(const std::string& entry);

    // The project's homepage: the About text names it, the picture opens it.
    static const char* const kHomepage;
    static const char* const kCdrdaoHomepage;

    // Names of the controls whose caption would be cut at the window's font,
    // or at another.
    QStringList CaptionsThatDoNotFit() const;
    QStringList CaptionsThatDoNotFit(const QFont& font) const;

    // A drive line as it was received (the combo shows it decoded); the
    // selected one, or "" when none is.
    static std::string DriveLineAt(const QComboBox* combo, int index);
    static std::string SelectedDriveLine(const QComboBox* combo);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window with its font, the tabs, the first page and the pane.
    void BuildWindowInSight();
    // The rows of the layout table up to end, from the first not built yet.
    void BuildRows(size_t end);
    // Links the labels, binds every control pointer, sets the icon.
    void FinishWindow();
    void CompleteWindow();
    void AfterFirstFrame(std::function<void()> call);
    void FitFont();
    // A frame to assistive technology, with the lists of its own controls.
    static void InstallAccessibility();
    // F1 opens the manual page.
    void BindHelpKey();
    void BindEvents();
    void BindJobButtons();
    // A file picker: the dialog's choice into the edit, backslashes made
    // forward slashes.
    void PickFile(TSaveDialog& dialog, QLineEdit* edit);
    // Every backslash in the edit becomes a forward slash.
    static void NormaliseSlashes(QLineEdit* edit);
    // Shows a check's refusal, or builds the command line and launches;
    // true when the job started.
    bool LaunchChecked(const std::string& refusal, const std::function<Command()>& commandLine, OutputFold fold,
                       const char* banner, bool writesDisc = false);
    // The shared folder dialog into edit; backslashes go in any case.
    void PickFolder(QLineEdit* edit);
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
    // Every field of JobSettings and the control it is read from and
    // restored into; one list for Settings() and RestoreSettings().
    struct Binding;
    std::vector<Binding> Bindings() const;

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

    // What building the window keeps from the rows in sight to the rest.
    struct RowsBuilt {
        size_t next = 0; // the first row not built yet
        double scale = 1; // of the layout, for a large desktop font
        QHash<QString, QWidget*> byName;
        QHash<QString, QWidget*> pageOf;
        QHash<QWidget*, QWidget*> lastFocusIn; // per page, and the window's own
    };
    RowsBuilt rowsBuilt_;
    bool windowComplete_ = false;
    bool startupScanShown_ = false;

    std::unique_ptr<IDriveWatch> driveWatch_;
    std::unique_ptr<QSocketNotifier> driveNotifier_; // after the watch: goes before its descriptor
    bool rescanQueued_ = false;  // a scan is on its way from the event loop
    bool rescanPending_ = false; // a scan waits for the job's end
    std::vector<std::string> filesToOpen_;
};

} // namespace qm
