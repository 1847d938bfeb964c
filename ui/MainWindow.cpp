#include "ui/MainWindow.h"
#include "ui/MainWindowLayout.h"

#include "commands/DiscState.h"
#include "commands/DriverOptions.h"
#include "commands/NoDriveNotice.h"
#include "platform/Devices.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "settings/ServerList.h"
#include "ui/Application.h"
#include "ui/pages/AudioCdOpen.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/ConsolePane.h"
#include "ui/FollowUpQueue.h"
#include "ui/KeyPreview.h"
#include "ui/ProgressCorner.h"
#include "ui/ProgressWatch.h"
#include "ui/PromptStrip.h"
#include "jobs/JobResult.h"
#include "jobs/StopQuestion.h"
#include "jobs/ToolPrompt.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "ui/CheckComboBox.h"
#include "ui/DriveComboBox.h"
#include "ui/pages/CddbPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/WritePage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QShortcut>
#include <QSocketNotifier>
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

// While the last job's end step is still on its way out (a message of it
// may be open), a new job must not replace it: look again a little later.
constexpr int kJobEndingRetryMs = 100;

// Closing with Stop: "Stopped." stays in sight for a moment before the
// window goes.
constexpr int kCloseAfterRunMs = 800;

// The tool's name as results quote it: "cdrdao".
std::string ToolName(const JobLaunch& launch)
{
    const std::vector<std::string>& words = launch.command.Words();
    if (words.empty())
        return {};
    const size_t slash = words.front().rfind('/');
    return slash == std::string::npos ? words.front() : words.front().substr(slash + 1);
}

// The start-up scan's output fills the drive lists instead of the pane; what
// it said is kept for the notice when it finds no drive.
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

// A report's summary: its last line that says "Verified" or "Verify
// failed". Its progress lines come on the other stream, which may be read
// after the report, so the last line of all is not it.
std::string SummaryLine(const std::string& text)
{
    std::string summary;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        if (line.compare(0, 8, "Verified") == 0 || line.compare(0, 13, "Verify failed") == 0)
            summary = line;
        from = end + 1;
    }
    return summary;
}

// Follows a job for the window: the progress corner's own follower, the
// tool's questions, and the job's end.
class WindowFollower : public JobObserver {
public:
    WindowFollower(MainWindow& form, std::shared_ptr<JobObserver> progress, JobLaunch launch)
        : form_(form), progress_(std::move(progress)), launch_(std::move(launch))
    {
    }
    // The plan says which readers its lines get.
    void Output(const char* bytes, uint32_t size) override
    {
        if (launch_.parsers.progress)
            progress_->Output(bytes, size);
        if (launch_.parsers.prompts)
            form_.ToolOutput(bytes, size);
        else if (!IsBlankLine(std::string(bytes, size)))
            form_.ToolWentOn();
        if (launch_.parsers.summary) {
            // Only the end is wanted: the report's last line.
            tail_.append(bytes, size);
            if (tail_.size() > kTailKept)
                tail_.erase(0, tail_.size() - kTailKept);
        }
        if (launch_.parsers.discCapacity)
            diskInfo_.append(bytes, std::min<size_t>(size, kScanOutputKept - std::min(kScanOutputKept, diskInfo_.size())));
    }
    void LinePlaced(const std::string& line) override
    {
        progress_->LinePlaced(line);
        errors_.AddLine(line);
    }
    // The corner and the pane tell the result once the run has ended
    // (MainWindow::EndRun), after the jobs that follow this one.
    void Finished(int exitStatus, bool stopped) override
    {
        JobOutcome outcome = launch_.parsers.summary ? VerifyOutcome(exitStatus, stopped, SummaryLine(tail_))
                                                     : OutcomeOf(ToolName(launch_), exitStatus, stopped, errors_);
        // A drive that cannot close its tray (a slot's, a laptop's) has
        // failed nothing: what follows asks for the disc.
        if (launch_.kind == JobKind::CloseTray && !stopped && exitStatus != 0) {
            outcome = JobOutcome();
            outcome.result = "Tray not closed";
        }
        // Medium Info and the Write CD dialog's look tell what disc is in
        // the writer, whose room the Audio CD page measures its tracks
        // against. A stopped look tells nothing.
        if (launch_.parsers.discCapacity && form_.audioCdPage)
            form_.audioCdPage->DiscSeen(ParseDiscState(diskInfo_, stopped ? -1 : exitStatus));
        form_.JobFinished(launch_, exitStatus, stopped, outcome);
    }

private:
    ToolErrors errors_; // the tool's own ERROR lines, for the result
    std::string diskInfo_;
    static constexpr size_t kTailKept = 4096;
    std::string tail_; // the end of a report, whose last line sums it up
    MainWindow& form_;
    std::shared_ptr<JobObserver> progress_;
    JobLaunch launch_; // its facts only: no observer
};

// A job queued after a followed one: its end goes on with the queue.
class FollowUpWatch : public JobObserver {
public:
    FollowUpWatch(MainWindow& form, JobLaunch launch) : form_(form), launch_(std::move(launch)) {}
    void Finished(int exitStatus, bool stopped) override { form_.FollowUpEnded(launch_, exitStatus, stopped); }

private:
    MainWindow& form_;
    JobLaunch launch_; // its facts only: no observer
};

} // namespace

const char* const MainWindow::kDriveScanBanner = qm::kDriveScanBanner;

MainWindow::MainWindow(QWidget* parent, Build build) : QWidget(parent)
{
    followUps_ = new FollowUpQueue(*this);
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

} // namespace

void MainWindow::AfterFirstFrame(std::function<void()> call) { new FirstFrameWatch(this, std::move(call)); }

void MainWindow::CompleteWindow()
{
    if (windowComplete_)
        return;
    windowComplete_ = true;
    FinishWindow();
    // Empty until first shown: its controls cost the start-up nothing.
    audioCdPage = new AudioCdPage(pageTabs, consolePane, built_.scale);
    audioCdPage->WriteComposed = [this](const std::string& toc, const PlanExtras& extras) {
        // The Write tab shows the image in any case, to be written from
        // there once the other job has ended.
        if (Jobs.Active() || RunUnderWay()) {
            writePage->SetTocFile(FromLocal8Bit(toc));
            return AudioCdPage::WriteAnswer::Busy;
        }
        return WriteImage(toc, extras) ? AudioCdPage::WriteAnswer::Started : AudioCdPage::WriteAnswer::Refused;
    };
    audioCdPage->CurrentSettings = [this] { return Settings(); };
    audioCdPage->CurrentTools = [this] { return Tools(); };
    audioCdPage->LookAtDisc = [this] { return LookAtTheDisc(); };
    // The composed audio stays until the last copy (and its verify) is over.
    followUps_->Ended = [this](const JobLaunch& write, const AfterWrite::Outcome& outcome) {
        if (write.kind == JobKind::WriteAudioCd && audioCdPage)
            audioCdPage->WriteEnded(outcome);
    };
    audioCdPage->StopRequested = [this] { StopJob(); };
    pageTabs->addTab(audioCdPage, QStringLiteral("A&udio CD"));
    audioCdPage->setAccessibleName(QStringLiteral("Audio CD")); // as the other pages, by its tab
    ProgressBox = new ProgressCorner(this);
    KeepTabsWhole();
    ProgressBox->Stop = [this] { Guarded([this] { StopJob(); }); };
    ProgressBox->SetStoppable(!pageTabs->isEnabled());
    Progress = std::make_unique<ProgressWatch>(ProgressBox, [this] { return isActiveWindow(); });
    ConnectPages();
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
    std::vector<std::string> music;
    for (const std::string& path : paths) {
        switch (KindOfOpenedFile(path)) {
        case OpenedFileKind::MusicCueSheet:
            audioCdPage->AddCueSheet(path);
            ShowAudioCdPage();
            break;
        case OpenedFileKind::Image:
            writePage->SetTocFile(FromLocal8Bit(path));
            pageTabs->setCurrentWidget(writePage);
            break;
        case OpenedFileKind::Music: music.push_back(path); break;
        }
    }
    if (!music.empty()) {
        audioCdPage->AddPaths(music);
        ShowAudioCdPage();
    }
}

void MainWindow::ShowAudioCdPage()
{
    audioCdPage->EnsureBuilt();
    pageTabs->setCurrentWidget(audioCdPage);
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
    JobLaunch scan = LaunchOf(JobKind::DriveScan, JobSettings());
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
    if (windowComplete_ && settingsPage->stickySettingsBox->isChecked()) {
        const bool servers =
            serverListUnread_ || WriteWholeFile(DataFile(kServerListFileName), ServerListText(cddbPage->ServerEntries()));
        if (servers && !settingsUnread_)
            WriteWholeFile(DataFile(kSettingsFileName), SettingsFileText(CurrentSettingsValues()));
    }
    // A job still running is ended without a question, also when a file could
    // not be written; its handlers must not touch this window any more.
    Jobs.EndAll();
}

void MainWindow::AddDriveLines(TRedirector*, const char* Buffer, uint32_t Size)
{
    // Each drive is read from its line once, here.
    for (const Drive& drive : DrivesOf(Buffer, Size)) {
        settingsPage->AddDrive(drive);
    }
}

// After the job's own completion (closing lines, tabs unlocked).
void MainWindow::StartupScanCompleted(TRedirector*)
{
    if (PathPresent(DataFile(kSettingsFileName))) {
        settingsPage->stickySettingsBox->setChecked(true);
        RestoreSettings();
    }
    ChooseTheOnlyDrive();
    ShowUnreadFiles();
}

// The scan's own output is not shown: name what it found, or why nothing.
void MainWindow::TellDrivesFound(const std::string& scanOutput)
{
    const DriveComboBox* drives = settingsPage->readerDriveBox;
    if (drives->count() == 0)
        AddNote(NoDriveNotice(scanOutput, DeniedDriveDevices()));
    for (int i = 0; i < drives->count(); ++i)
        AddNote("Found: " + DriveLineAt(drives, i));
}

void MainWindow::ChooseTheOnlyDrive()
{
    // A saved choice is never replaced, also when its drive is missing now.
    const std::pair<QComboBox*, const char*> lists[] = {{settingsPage->readerDriveBox, "Reader"}, {settingsPage->writerDriveBox, "Writer"}};
    for (const auto& [combo, section] : lists) {
        const bool saved = std::find(unseenDriveSections_.begin(), unseenDriveSections_.end(), section) !=
                           unseenDriveSections_.end();
        if (combo->count() == 1 && combo->currentIndex() < 0 && !saved)
            combo->setCurrentIndex(0);
    }
}

// ---------------------------------------------------------------------------
// Jobs

void MainWindow::LaunchFollowed(JobLaunch job)
{
    const std::string name = job.name;
    // The run tells how it ended, after what follows the job.
    job.tellsEnd = false;
    job.observer = std::make_shared<WindowFollower>(*this, Progress->Follower(), job);
    prompts_ = PromptWatch();
    run_ = FollowedRun();
    run_.underWay = true;
    run_.writesDisc = job.writesDisc;
    try {
        LaunchJob(std::move(job));
    } catch (...) {
        // Nothing runs: the tabs, locked for the run, are free again.
        run_ = FollowedRun();
        SetTabsEnabled(true);
        throw;
    }
    Progress->JobStarted(name);
}

void MainWindow::LaunchJob(JobLaunch job)
{
    // A question about the last job is no question about this one.
    CloseStopQuestion();
    ++launches_;
    unlockStopTold_ = false;
    Jobs.Launch(std::move(job));
}

void MainWindow::StopJob(bool thenClose)
{
    // One question at a time: a stop asked for while it is up adds none.
    if (stopAsking_)
        return;
    Job* job = Jobs.Current();
    if (!job || !job->Active()) {
        // Between the jobs after a write: nothing is written, nothing asked.
        if (followUps_->Running())
            followUps_->Stop();
        else if (audioCdPage && audioCdPage->Composing())
            audioCdPage->StopCompose();
        return;
    }
    // The unlock after a failed or stopped write takes a few seconds and
    // frees the tray: a stray Escape left over from stopping the write does
    // not end it. Asked again, it ends.
    if (run_.ended && job->Launched().kind == JobKind::Unlock && !unlockStopTold_) {
        unlockStopTold_ = true;
        AddNote("Unlocking the tray; stop again to end it now.");
        return;
    }
    // A second stop (the tool did not end on the first) kills it, unasked.
    if (job->Stopping()) {
        Jobs.Terminate();
        return;
    }
    const StopQuestion question = StopQuestionFor(job->Launched(), Progress->Progress(), Progress->IsWaiting());
    if (!question.Asks()) {
        SendStop(thenClose);
        return;
    }
    stopAsking_ = true;
    const unsigned asked = launches_;
    auto box = AskOpen(question.text, question.buttons, 1, [this, asked, thenClose](int answer) {
        // The handle goes once the answer has been dealt with.
        const std::unique_ptr<OpenQuestion> answered = std::move(stopQuestion_);
        stopAsking_ = false;
        // Only the job asked about, and only while it runs.
        if (answer == 0 && asked == launches_ && Jobs.Active())
            Guarded([&] { SendStop(thenClose); });
    });
    // A desktop that cannot ask later has answered already.
    if (stopAsking_)
        stopQuestion_ = std::move(box);
}

void MainWindow::SendStop(bool thenClose)
{
    if (thenClose)
        closeAfterRun_ = true;
    Jobs.Terminate();
}

void MainWindow::CloseStopQuestion()
{
    stopAsking_ = false;
    stopQuestion_.reset();
}

void MainWindow::ToolAsks(const ToolPrompt& prompt)
{
    if (!Prompt)
        Prompt = new PromptStrip(this);
    Prompt->Answer = [this](int choice) { Guarded([&] { AnswerPrompt(choice); }); };
    Prompt->Stop = [this] { Guarded([this] { StopJob(); }); };
    Prompt->Ask(prompt, consolePane);
    consolePane->ReserveTop(Prompt->height());
    Progress->Waiting(prompt.question);
}

void MainWindow::AskUser(const std::string& question, std::function<void(bool goOn)> answer)
{
    if (!Prompt)
        Prompt = new PromptStrip(this);
    Prompt->Answer = [this, answer](int) {
        Guarded([&] {
            ToolWentOn();
            answer(true);
        });
    };
    Prompt->Stop = [this, answer] {
        Guarded([&] {
            ToolWentOn();
            answer(false);
        });
    };
    Prompt->AskOurs(question, consolePane);
    consolePane->ReserveTop(Prompt->height());
}

void MainWindow::ToolOutput(const char* bytes, uint32_t size)
{
    if (const auto prompt = prompts_.Output(bytes, size)) {
        ToolAsks(*prompt);
        return;
    }
    if (!IsBlankLine(std::string(bytes, size))) {
        prompts_.Dismiss();
        ToolWentOn();
    }
}

void MainWindow::AnswerPrompt(int choice)
{
    ToolWentOn();
    if (const auto keys = prompts_.Answer(choice))
        Jobs.SendText(*keys);
}

void MainWindow::ToolWentOn()
{
    // The strip hides itself as it is answered; the pane takes its room
    // back either way.
    if (Prompt && (Prompt->isVisible() || consolePane->ReservedTop() != 0)) {
        Prompt->Dismiss();
        consolePane->ReserveTop(0);
    }
    Progress->Answered();
}

void MainWindow::JobFinished(const JobLaunch& launch, int exitStatus, bool stopped, const JobOutcome& outcome)
{
    prompts_.Dismiss();
    ToolWentOn();
    // The question about this job goes with it, unanswered.
    CloseStopQuestion();
    run_.ended = true;
    run_.outcome = outcome;
    run_.exitStatus = exitStatus;
    run_.stopped = stopped;
    // cdrdao locks the tray while it writes; after a failure or a stop it
    // may stay locked, so unlock it as its manual page says to.
    if (launch.writesDisc && (exitStatus != 0 || stopped)) {
        PlannedJob unlock = UnlockAfter(launch);
        if (!unlock.Refused())
            QueueFollowUp(std::move(unlock.launch));
    }
    // From the event loop: the finished job is still on the stack here.
    QTimer::singleShot(0, this, [this] { Guarded([this] { RunFollowUps(); }); });
}

void MainWindow::QueueFollowUp(JobLaunch job) { run_.followUps.push_back(std::move(job)); }

void MainWindow::RunFollowUps()
{
    if (!run_.underWay)
        return;
    if (!Jobs.Idle()) {
        QTimer::singleShot(kJobEndingRetryMs, this, [this] { Guarded([this] { RunFollowUps(); }); });
        return;
    }
    while (!run_.followUps.empty()) {
        JobLaunch next = std::move(run_.followUps.front());
        run_.followUps.pop_front();
        next.tellsEnd = false;
        next.observer = std::make_shared<FollowUpWatch>(*this, next);
        Progress->FollowUp(next.name);
        bool started = false;
        Guarded([&] {
            LaunchJob(std::move(next));
            started = true;
        });
        if (started)
            return;
    }
    EndRun();
}

void MainWindow::FollowUpEnded(const JobLaunch& launch, int exitStatus, bool stopped)
{
    // Its own end, short: the run's result comes last.
    if (stopped)
        AddNote(launch.name + " was stopped.");
    else if (exitStatus != 0)
        AddNote(launch.name + " failed (" + ToolName(launch) +
                (exitStatus < 0 ? ")." : " exit status " + std::to_string(exitStatus) + ")."));
    QTimer::singleShot(0, this, [this] { Guarded([this] { RunFollowUps(); }); });
}

// The run's result: the pane's last line, the corner's text, the
// notification; then the tabs are free.
void MainWindow::EndRun()
{
    const JobOutcome outcome = run_.outcome;
    const int exitStatus = run_.exitStatus;
    const bool stopped = run_.stopped;
    run_ = FollowedRun();
    // The hint may take lines of its own; the result is the last.
    if (!outcome.hint.empty())
        AddNote(outcome.hint);
    if (!outcome.line.empty())
        AddNote(outcome.line);
    Progress->JobEnded(outcome);
    // What follows a write that ended well (the tray closed, its verify,
    // the next copy) starts once the write's run is told; the tabs stay
    // locked until the chain is over.
    if (!closeAfterRun_)
        followUps_->JobEnded(exitStatus, stopped, outcome.result);
    else
        followUps_->Abandon();
    if (!followUps_->Running() && !Jobs.Active())
        SetTabsEnabled(true);
    if (closeAfterRun_)
        QTimer::singleShot(kCloseAfterRunMs, this, [this] { close(); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The Audio CD page's unsaved compilation first; once only, not again
    // as the window closes after a stop.
    if (!TerminationRequested() && !closeAfterRun_ && audioCdPage && !audioCdPage->MayClose())
        return event->ignore();
    // Asked to end by the system, no one may be there to answer; a second
    // close while a stop runs its course ends at once. Either way a tool
    // that still runs is ended as the window goes.
    if (TerminationRequested() || closeAfterRun_) {
        QWidget::closeEvent(event);
        return;
    }
    // A disc is being written, or the jobs after its write run: the window
    // stays until the write is stopped (after its question), the tray
    // unlocked and "Stopped." said.
    if (run_.underWay && run_.writesDisc) {
        event->ignore();
        const Job* job = Jobs.Current();
        if (!run_.ended && job && job->Active() && !job->Stopping())
            StopJob(true);
        else
            closeAfterRun_ = true;
        return;
    }
    // Any other tool ends unasked, and the window goes.
    Jobs.Terminate();
    QWidget::closeEvent(event);
}

void MainWindow::HandleKeyDown(int Key)
{
    if (Key == kVkEscape)
        StopJob();
    if (Key == kVkReturn) {
        // The question after a write is answered as Continue would.
        if (followUps_->Asking()) {
            followUps_->Answer(true);
            return;
        }
        Jobs.SendText("\n");
        // Enter answers the open question as Continue would.
        if (prompts_.Asking()) {
            prompts_.Dismiss();
            ToolWentOn();
        }
    }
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
    // A run keeps them locked until its result is told.
    if (enabled && run_.underWay)
        return;
    pageTabs->setEnabled(enabled);
    if (ProgressBox)
        ProgressBox->SetStoppable(!enabled);
    if (enabled && std::exchange(rescanPending_, false))
        DrivesChanged();
}
ConsoleLines& MainWindow::Pane() { return consolePane->Lines(); }
void MainWindow::PaneChanged() { consolePane->Sync(); }
void MainWindow::AddNote(const std::string& text) { consolePane->AddNote(text); }
void MainWindow::ShowError(const std::string& message) { ShowTopLevelError(message); }
bool MainWindow::KeepLog() const { return settingsPage->keepLogBox->isChecked(); }


// ---------------------------------------------------------------------------
// Drives plugged in or out while the program runs: the system's watch
// (platform/HotPlug.h) on the event loop, and the bus scan that refills the
// drive lists, kept out of any job's way.
namespace {

// The scan's output goes to the lists at its end, all at once, so that the
// lists never show half a scan and one that fails leaves them as they were.
class DriveRescan : public JobObserver {
public:
    explicit DriveRescan(MainWindow& form) : form_(form) {}
    void Output(const char* bytes, uint32_t size) override
    {
        output_.append(bytes, std::min<size_t>(size, kScanOutputKept - std::min(kScanOutputKept, output_.size())));
    }
    void Completed(int exitStatus) override { form_.RescanCompleted(output_, exitStatus); }

private:
    MainWindow& form_;
    std::string output_;
};

} // namespace

void MainWindow::WatchDrives(std::unique_ptr<IDriveWatch> watch)
{
    driveNotifier_.reset();
    driveWatch_ = std::move(watch);
    if (!driveWatch_)
        return;
    driveWatch_->OnDrivesChanged = [this] { DrivesChanged(); };
    if (driveWatch_->Descriptor() < 0)
        return;
    driveNotifier_ = std::make_unique<QSocketNotifier>(driveWatch_->Descriptor(), QSocketNotifier::Read);
    connect(driveNotifier_.get(), &QSocketNotifier::activated, this,
            [this] { Guarded([this] { driveWatch_->DescriptorReady(); }); });
}

// A drive plugged in tells udev several times (the disk, then its
// properties); the events of one pass of the loop give one scan.
void MainWindow::DrivesChanged()
{
    if (std::exchange(rescanQueued_, true))
        return;
    QTimer::singleShot(0, this, [this] { Guarded([this] { RunQueuedRescan(); }); });
}

void MainWindow::RunQueuedRescan()
{
    rescanQueued_ = false;
    // A job runs (or the start-up scan): its end asks again.
    if (!pageTabs->isEnabled()) {
        rescanPending_ = true;
        return;
    }
    if (const Job* job = Jobs.Current(); job && !job->Finished()) {
        rescanQueued_ = true;
        QTimer::singleShot(kJobEndingRetryMs, this, [this] { Guarded([this] { RunQueuedRescan(); }); });
        return;
    }
    StartRescan();
}

// As the start-up scan shows it: the banner and "Task completed", below
// what the pane holds.
void MainWindow::StartRescan()
{
    if (!CheckScanBusJob(Tools()).empty())
        return;
    LaunchJob(DriveScanLaunch(std::make_shared<DriveRescan>(*this)));
}

void MainWindow::RescanCompleted(const std::string& output, int exitStatus)
{
    // Ended by Escape, or failed: what it said may be only part of the bus.
    if (exitStatus != 0)
        return;
    const JobSettings before = Settings();
    settingsPage->ClearDrives();
    AddDriveLines(nullptr, output.data(), static_cast<uint32_t>(output.size()));
    KeepDriveChoices(before);
    TellDrivesFound(output);
    ChooseTheOnlyDrive();
}

std::string MainWindow::DriveLineAt(const DriveComboBox* combo, int index) { return combo->DriveAt(index).line; }

std::string MainWindow::SelectedDriveLine(const DriveComboBox* combo) { return combo->ChosenDrive().line; }

} // namespace qm
