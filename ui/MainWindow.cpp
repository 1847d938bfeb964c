#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"

#include "audio/DiskCapacity.h"
#include "commands/DriveLine.h"
#include "commands/DriverOptions.h"
#include "commands/NoDriveNotice.h"
#include "platform/Devices.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "settings/ServerList.h"
#include "ui/Application.h"
#include "ui/AudioCdOpen.h"
#include "ui/AudioCdPage.h"
#include "ui/ConsolePane.h"
#include "ui/KeyPreview.h"
#include "ui/ProgressCorner.h"
#include "ui/ProgressWatch.h"
#include "ui/PromptStrip.h"
#include "jobs/ToolPrompt.h"
#include "platform/qt/QtPlatform.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QShortcut>
#include <QSocketNotifier>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace qm {
namespace {

const char kManualPage[] = "man:quillmoor";

// cdrdao's scan says little; a flood must not grow without bound.
constexpr size_t kScanOutputKept = 64 * 1024;

// The start-up scan's output fills the drive lists instead of the pane; what
// it said is kept for the notice when it finds no drive.
const char kStopQuestion[] = "Stop writing? The disc will probably be unusable.";

class DriveScan : public JobObserver {
public:
    explicit DriveScan(MainWindow& form) : form_(form) {}
    void Output(const char* bytes, uint32_t size) override
    {
        output_.append(bytes, std::min<size_t>(size, kScanOutputKept - std::min(kScanOutputKept, output_.size())));
        form_.AddDriveLines(nullptr, bytes, size);
    }
    void Completed(int) override
    {
        form_.TellDrivesFound(output_);
        form_.StartupScanCompleted(nullptr);
    }

private:
    MainWindow& form_;
    std::string output_;
};

// Follows a job for the window: the progress corner's own follower, the
// tool's questions, and the job's end.
class WindowFollower : public JobObserver {
public:
    WindowFollower(MainWindow& form, std::shared_ptr<JobObserver> progress, JobLaunch launch)
        : form_(form), progress_(std::move(progress)), launch_(std::move(launch))
    {
    }
    void Output(const char* bytes, uint32_t size) override
    {
        progress_->Output(bytes, size);
        if (!IsBlankLine(std::string(bytes, size)))
            form_.ToolWentOn();
        if (DiskInfo())
            diskInfo_.append(bytes, std::min<size_t>(size, kScanOutputKept - std::min(kScanOutputKept, diskInfo_.size())));
    }
    void LinePlaced(const std::string& line) override
    {
        progress_->LinePlaced(line);
        if (const auto prompt = PromptIn(line))
            form_.ToolAsks(*prompt);
    }
    void Finished(int exitStatus, bool stopped) override
    {
        progress_->Finished(exitStatus, stopped);
        // Medium Info tells the inserted disc's room, which the Audio CD
        // page measures its tracks against.
        if (DiskInfo() && exitStatus == 0 && form_.audioCdPage)
            form_.audioCdPage->SetDiscCapacity(ParseDiskCapacity(diskInfo_).remainingFrames);
        form_.JobFinished(launch_, exitStatus, stopped);
    }

private:
    bool DiskInfo() const
    {
        const std::vector<std::string>& w = launch_.command.Words();
        return w.size() > 1 && w[1] == "disk-info";
    }
    std::string diskInfo_;
    MainWindow& form_;
    std::shared_ptr<JobObserver> progress_;
    JobLaunch launch_; // its banner and words only: no observer
};

} // namespace

const char* const MainWindow::kDriveScanBanner = "Quillmoor scanning for devices...";

MainWindow::MainWindow(QWidget* parent, Build build) : QWidget(parent)
{
    keyPreview_ = new KeyPreview(this);
    qApp->installEventFilter(keyPreview_);
    InstallAccessibility();
    BuildWindowInSight();
    // Without the tool there is no scan to wait for, and its message comes
    // before the window.
    if (build == Build::InSightFirst && !FindTool("cdrdao").empty()) {
        ShowStartupScan();
        AfterFirstFrame([this] { Guarded([this] { CompleteWindow(); }); });
        return;
    }
    CompleteWindow();
}

namespace {

// Runs a call once the window has painted its first frame, or, where it is
// not painted soon (shown but not exposed: minimised, or covered), after a
// short while, so that the call never waits for the window to come into
// view.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> call) : QObject(window), call_(std::move(call))
    {
        window->installEventFilter(this);
        QTimer::singleShot(kNotExposedMs, this, [this] { Run(); });
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The frame is on the screen once this paint's pass has ended.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { Run(); });
        return false;
    }

private:
    static constexpr int kNotExposedMs = 200;
    // Once. The call may open a message box; whatever comes in its loop
    // (the paint, the timer) finds nothing left to run, and the watch goes
    // only when the call has returned.
    void Run()
    {
        auto call = std::exchange(call_, nullptr);
        if (!call)
            return;
        parent()->removeEventFilter(this);
        deleteLater();
        call();
    }
    std::function<void()> call_;
};

// Nine tabs and the progress corner share the designed width: each tab
// keeps a little less room around its caption.
class CompactTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::max(value - 6, 8) : value;
    }
};

} // namespace

void MainWindow::AfterFirstFrame(std::function<void()> call) { new FirstFrameWatch(this, std::move(call)); }

void MainWindow::CompleteWindow()
{
    if (windowComplete_)
        return;
    windowComplete_ = true;
    BuildRows(FormLayoutRows().size());
    FinishWindow();
    // Empty until first shown: its controls cost the start-up nothing.
    audioCdPage = new AudioCdPage(*this, pageTabs);
    auto* compact = new CompactTabs;
    compact->setParent(pageTabs->tabBar());
    pageTabs->tabBar()->setStyle(compact);
    pageTabs->addTab(audioCdPage, QStringLiteral("Audio CD"));
    ProgressBox = new ProgressCorner(this);
    ProgressBox->PlaceBeside(pageTabs);
    Progress = std::make_unique<ProgressWatch>(ProgressBox, [this] { return isActiveWindow(); });
    BindEvents();
    BindHelpKey();
    SetUpWindow();
    WatchDrives(NewDriveWatch());
    if (!filesToOpen_.empty())
        OpenFiles(std::exchange(filesToOpen_, {}));
}

void MainWindow::OpenFiles(const std::vector<std::string>& paths)
{
    if (!windowComplete_) {
        filesToOpen_.insert(filesToOpen_.end(), paths.begin(), paths.end());
        return;
    }
    OpenFilesInWindow(*this, paths);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(keyPreview_);
    SaveAndEndJobs();
}

// The window's own key rather than the key preview's: F1 is no key for the
// tool, and it works while a job runs.
void MainWindow::BindHelpKey()
{
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { Guarded([] { Desktop().Open(kManualPage); }); });
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

void MainWindow::SetUpWindow()
{
    paranoiaModeBox->setCurrentIndex(paranoiaModeBox->findText(QString::fromLatin1(defaults::kParanoiaMode)));
    speedBox->setCurrentIndex(speedBox->findText(QString::fromLatin1(defaults::kSpeed)));
    bitrateBox->setCurrentIndex(bitrateBox->findText(QString::fromLatin1(defaults::kBitrate)));
    keptImageGroup->hide();

    readerOptionsBox->SetCaption(kReaderOptionsCaption);
    ReaderOptionValues.clear();
    for (const DriverOption& option : ReaderDriverOptionTable()) {
        readerOptionsBox->AddItem(QString::fromLatin1(option.caption), false);
        ReaderOptionValues.push_back(option.flag);
    }
    writerOptionsBox->SetCaption(kWriterOptionsCaption);
    WriterOptionValues.clear();
    for (const DriverOption& option : WriterDriverOptionTable()) {
        writerOptionsBox->AddItem(QString::fromLatin1(option.caption), false);
        WriterOptionValues.push_back(option.flag);
    }

    // A scan already shown found its tool when the window was made.
    LoadServerList();
    if (!startupScanShown_ && FindTool("cdrdao").empty()) {
        ShowMessage(std::string("cdrdao") + kExeSuffix + " not found!");
        // No scan, so no settings are read in this run: the list alone.
        ShowUnreadFiles();
    } else {
        ShowStartupScan();
        QTimer::singleShot(0, this, [this] { StartStartupScan(); });
    }
}

// The tool starts from a later pass of the event loop, so that the window
// shows without waiting for its start; the first frame already shows the
// scan as running.
void MainWindow::ShowStartupScan()
{
    if (startupScanShown_)
        return;
    startupScanShown_ = true;
    SetTabsEnabled(false);
    consolePane->AddLine(kDriveScanBanner);
    consolePane->AddLine("\r");
}

// The bus scan runs like a job, but only fills the drive lists: its output
// goes to the observer, below what the pane holds, without a log.
JobLaunch MainWindow::DriveScanLaunch(std::shared_ptr<JobObserver> observer)
{
    JobLaunch scan;
    scan.banner = kDriveScanBanner;
    scan.command = ScanBusJobCommandLine();
    scan.toPane = false;
    scan.openLog = false;
    scan.clearPane = false;
    scan.observer = std::move(observer);
    return scan;
}

void MainWindow::StartStartupScan()
{
    JobLaunch scan = DriveScanLaunch(std::make_shared<DriveScan>(*this));
    scan.bannerShown = true;
    Guarded([&] { LaunchJob(std::move(scan)); });
    // A scan that could not start never completes: say now what was unread.
    if (!Jobs.Active())
        ShowUnreadFiles();
}

void MainWindow::SaveAndEndJobs()
{
    // Before the window was complete nothing was restored or changed.
    if (windowComplete_ && stickySettingsBox->isChecked()) {
        const bool servers =
            serverListUnread_ || WriteWholeFile(DataFile(kServerListFileName), ServerListText(ServerEntries()));
        if (servers && !settingsUnread_)
            WriteWholeFile(DataFile(kSettingsFileName), SettingsFileText(CurrentSettingsValues()));
    }
    // A job still running is ended without a question, also when a file could
    // not be written; its handlers must not touch this window any more.
    Jobs.EndAll();
    ReaderOptionValues.clear();
    WriterOptionValues.clear();
}

void MainWindow::AddDriveLines(TRedirector*, const char* Buffer, uint32_t Size)
{
    for (const std::string& line : DriveLinesOf(Buffer, Size)) {
        const QString shown = ConsolePane::Display(line);
        const QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
        for (QComboBox* combo : {readerDriveBox, writerDriveBox}) {
            // Adding must not choose a drive: only the user or the saved
            // settings do.
            const int selected = combo->currentIndex();
            combo->addItem(shown, bytes);
            combo->setCurrentIndex(selected);
        }
    }
}

// After the job's own completion (closing lines, tabs unlocked).
void MainWindow::StartupScanCompleted(TRedirector*)
{
    if (PathPresent(DataFile(kSettingsFileName))) {
        stickySettingsBox->setChecked(true);
        RestoreSettings();
    }
    ChooseTheOnlyDrive();
    ShowUnreadFiles();
}

// The scan's own output is not shown: name what it found, or why nothing.
void MainWindow::TellDrivesFound(const std::string& scanOutput)
{
    if (readerDriveBox->count() == 0)
        AddNote(NoDriveNotice(scanOutput, DeniedDriveDevices()));
    for (int i = 0; i < readerDriveBox->count(); ++i)
        AddNote("Found: " + DriveLineAt(readerDriveBox, i));
}

void MainWindow::ChooseTheOnlyDrive()
{
    // A saved choice is never replaced, also when its drive is missing now.
    const std::pair<QComboBox*, const char*> lists[] = {{readerDriveBox, "Reader"}, {writerDriveBox, "Writer"}};
    for (const auto& [combo, section] : lists) {
        const bool saved = std::find(unseenDriveSections_.begin(), unseenDriveSections_.end(), section) !=
                           unseenDriveSections_.end();
        if (combo->count() == 1 && combo->currentIndex() < 0 && !saved)
            combo->setCurrentIndex(0);
    }
}

// ---------------------------------------------------------------------------
// Jobs

void MainWindow::LaunchJob(OutputFold fold, const std::string& banner, const Command& command, bool writesDisc)
{
    JobLaunch job;
    job.banner = banner;
    job.command = command;
    job.fold = fold;
    job.writesDisc = writesDisc;
    job.observer = std::make_shared<WindowFollower>(*this, Progress->Follower(), job);
    LaunchJob(std::move(job));
    Progress->JobStarted(banner);
}

void MainWindow::LaunchJob(JobLaunch job) { Jobs.Launch(std::move(job)); }

bool MainWindow::StopJob()
{
    Job* job = Jobs.Current();
    if (!job || !job->Active())
        return true;
    // A second stop (the tool did not end on the first) kills it, unasked.
    if (job->Launched().writesDisc && !job->Stopping() &&
        Ask(kStopQuestion, {"Stop", "Keep Writing"}, 1) != 0)
        return false;
    Jobs.Terminate();
    return true;
}

void MainWindow::ToolAsks(const ToolPrompt& prompt)
{
    if (!Prompt) {
        Prompt = new PromptStrip(this);
        Prompt->Answer = [this](const std::string& keys) { Guarded([&] { Jobs.SendText(keys); }); };
        Prompt->Stop = [this] { Guarded([this] { StopJob(); }); };
    }
    Prompt->Ask(prompt, consolePane);
    consolePane->ReserveTop(Prompt->height());
    Progress->Waiting(prompt.question);
}

void MainWindow::ToolWentOn()
{
    if (Prompt && Prompt->isVisible()) {
        Prompt->Dismiss();
        consolePane->ReserveTop(0);
    }
    Progress->Answered();
}

void MainWindow::JobFinished(const JobLaunch& launch, int exitStatus, bool stopped)
{
    ToolWentOn();
    // cdrdao locks the tray while it writes; after a failure or a stop it
    // may stay locked, so unlock it as its manual page says to.
    if (!launch.writesDisc || (exitStatus == 0 && !stopped))
        return;
    const std::vector<std::string>& words = launch.command.Words();
    const auto device = std::find(words.begin(), words.end(), "--device");
    if (device == words.end() || device + 1 == words.end())
        return;
    Command unlock("cdrdao");
    unlock.Add("unlock");
    unlock.Add("--device");
    unlock.Add(*(device + 1));
    // From the event loop: the finished job is still on the stack here.
    QTimer::singleShot(0, this, [this, unlock] {
        if (!Jobs.Idle())
            return;
        JobLaunch job;
        job.banner = "Quillmoor: Unlocking the writer...";
        job.command = unlock;
        job.clearPane = false;
        Guarded([&] { LaunchJob(std::move(job)); });
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Asked to end by the system: no one may be there to answer.
    if (!TerminationRequested() && !StopJob()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void MainWindow::HandleKeyDown(int Key)
{
    if (Key == kVkEscape)
        StopJob();
    if (Key == kVkReturn)
        Jobs.SendText("\n");
}

void MainWindow::HandleKeyPress(char Key)
{
    if (Key >= '0' && Key <= '9')
        Jobs.SendText(std::string(1, Key));
}


// ---------------------------------------------------------------------------
// What a job sees of the window

void MainWindow::SetTabsEnabled(bool enabled)
{
    pageTabs->setEnabled(enabled);
    if (enabled && std::exchange(rescanPending_, false))
        DrivesChanged();
}
ConsoleLines& MainWindow::Pane() { return consolePane->Lines(); }
void MainWindow::PaneChanged() { consolePane->Sync(); }
void MainWindow::AddNote(const std::string& text) { consolePane->AddNote(text); }
void MainWindow::ShowError(const std::string& message) { ShowTopLevelError(message); }
bool MainWindow::KeepLog() const { return keepLogBox->isChecked(); }

} // namespace qm
