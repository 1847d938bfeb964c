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
class TCheckComboBox;
class TEnhComboBox;
class TUpDown;

class TForm1 : public QWidget, public IJobView {
    Q_OBJECT

public:
    // How the window is built. All at once, or, when the start-up scan is
    // to run, only what its first frame shows (the window, the tabs, the
    // page in sight and the pane) before it is shown: the rest follows once
    // that frame is painted, before the scan starts. The scan keeps the tabs
    // locked and the settings are restored at its end, so nothing out of
    // sight can be reached or changed in between.
    enum class Build { AllAtOnce, InSightFirst };

    explicit TForm1(QWidget* parent = nullptr, Build build = Build::AllAtOnce); // runs FormCreate
    ~TForm1() override;                                                        // runs FormDestroy

    // Whether every control exists (at once, or after the first frame).
    bool WindowComplete() const { return windowComplete_; }

    // Controls, page by page.
    QTabWidget* PageControl1 = nullptr;
    ConsolePane* Memo1 = nullptr;
    QWidget* TabSheet1 = nullptr; // Read
    QWidget* TabSheet2 = nullptr; // Write
    QWidget* TabSheet3 = nullptr; // Copy
    QWidget* TabSheet4 = nullptr; // Settings
    QWidget* TabSheet7 = nullptr; // CDDB
    QWidget* TabSheet6 = nullptr; // Tools
    QWidget* TabSheet8 = nullptr; // TOC Tools
    QWidget* TabSheet5 = nullptr; // About

    // Read
    QLabel* Label5 = nullptr;
    QLineEdit* ReadCueEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* ReadBinEdit = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* CheckBox13 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox11 = nullptr;
    QCheckBox* CheckBox12 = nullptr;
    // Write
    QLabel* Label6 = nullptr;
    QLineEdit* WriteCueEdit = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button15 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button16 = nullptr;
    // Copy
    QPushButton* Button5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox14 = nullptr;
    QLineEdit* Edit2 = nullptr;
    TUpDown* UpDown2 = nullptr;
    QCheckBox* CheckBox15 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button10 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* Button11 = nullptr;
    // Settings
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox10 = nullptr; // "Keep log file"
    QCheckBox* CheckBox16 = nullptr; // "Sticky settings"
    QCheckBox* CheckBox17 = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    TEnhComboBox* ComboBox3 = nullptr; // reader drive lines
    QCheckBox* CheckBox8 = nullptr;
    TCheckComboBox* CheckComboBox1 = nullptr;
    TEnhComboBox* ComboBox4 = nullptr; // writer drive lines
    QCheckBox* CheckBox9 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TCheckComboBox* CheckComboBox2 = nullptr;
    QLabel* Label4 = nullptr;
    TUpDown* UpDown4 = nullptr;
    QLineEdit* Edit8 = nullptr;
    // CDDB
    QLineEdit* Edit7 = nullptr;
    QPushButton* Button13 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button14 = nullptr;
    QLabel* Label11 = nullptr;
    TUpDown* UpDown3 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QPushButton* Button12 = nullptr;
    // Tools
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QGroupBox* DriveCareBox = nullptr;
    QComboBox* BlankModeBox = nullptr;
    QPushButton* BlankButton = nullptr;
    QPushButton* UnlockButton = nullptr;
    QPushButton* EjectButton = nullptr;
    // TOC Tools
    QLabel* Label13 = nullptr;
    QLineEdit* TOCToolsEdit = nullptr;
    QPushButton* Button17 = nullptr;
    QPushButton* Button18 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QPushButton* Button19 = nullptr;
    QPushButton* Button20 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QPushButton* Button22 = nullptr;
    QPushButton* Button21 = nullptr;
    QLabel* Label16 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QCheckBox* CheckBox18 = nullptr;
    // About
    QLabel* Image1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    // Audio CD, after the designed pages
    AudioCdPage* AudioCd = nullptr;

    // Files given to the program: music to the Audio CD page, a TOC or an
    // image's CUE to the Write page. Before the window is complete they
    // wait for it.
    void OpenFiles(const std::vector<std::string>& paths);
    // Driver-option flags added to the next write only (the composer's
    // CD-Text), never to the options the user ticked.
    uint32_t NextWriteExtraFlags = 0;

    // Dialogs
    TSaveDialog SaveDialog1{"Select CUE Sheet", "CUE Sheets (TOC, CUE, TXT)|*.TOC;*.CUE;*.TXT|TOC|*.TOC|CUE|*.CUE|TXT|*.TXT"};
    TSaveDialog SaveDialog2{"Select BIN Image File", "Image Files (BIN, WAV)|*.BIN;*.WAV"};
    TJvBrowseFolder JvBrowseFolder1;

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

    void FormKeyDown(int Key);
    void FormKeyPress(char Key);

    void DeviceLineOutput(TRedirector* Sender, const char* Buffer, uint32_t Size);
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

    // Controls that start no job.
    void Button1Click();
    void Button6Click();
    void Button3Click();
    void Button10Click();
    void Button11Click();
    void BitBtn1Click();
    void CheckBox13Click();
    void CheckBox14Click();
    void CheckBox5Click();
    void Button9Click();
    // The writer's care on the Tools tab.
    void BlankButtonClick();
    void UnlockButtonClick();
    void EjectButtonClick();
    void GoHomepage();

    // Drives and driver options.
    std::string ReaderDriverOptions() const;
    std::string WriterDriverOptions() const;
    void CheckComboBox1Change();
    void CheckComboBox2CheckClick();
    Command CDDBstring() const;

    // Jobs.
    void Button2Click();  // read
    void Button4Click();  // write
    void Button5Click();  // copy
    void Button7Click();  // scan for devices
    void Button8Click();  // medium info
    void Button15Click(); // add CDDB data
    void Button16Click(); // check TOC
    void Button20Click(); // TOC to CUE
    void Button21Click(); // TOC to MP3
    // CDDB page.
    void Button13Click();
    void Button14Click();
    void ListBox1Click();
    void Button12Click();
    // TOC Tools page.
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button22Click();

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
    void FormCreate();
    // Locks the tabs and shows the scan's banner, once.
    void ShowStartupScan();
    void StartStartupScan();
    JobLaunch DriveScanLaunch(std::shared_ptr<JobObserver> observer);
    void FormDestroy();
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
