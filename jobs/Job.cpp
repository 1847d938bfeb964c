#include "jobs/Job.h"

#include "commands/Commands.h"
#include "jobs/ToolPrompt.h"
#include "platform/Error.h"
#include "platform/Paths.h"

namespace qm {
namespace {

const char kCarriageReturnLine[] = "\r";
const char kTaskCompleted[] = "Task completed";
const char kLogNotOpened[] = "Quillmoor cannot write its log file ";
const char kLogStopped[] = "Quillmoor: The log file could not be written, the job goes on without it: ";

} // namespace

Job::Job(IJobView& view, JobLaunch launch) : view_(view), launch_(std::move(launch)) {}

Job::~Job() = default;

void Job::AddPaneLine(const std::string& line)
{
    view_.Pane().Add(line);
    view_.PaneChanged();
}

void Job::Launch()
{
    if (launch_.openLog)
        LogInitialize();
    view_.SetTabsEnabled(false);

    runner_ = std::make_unique<TRedirector>();
    // A tool that writes a disc (as its plan says) runs at normal priority:
    // at idle priority a busy desktop starves it and the drive's buffer runs
    // dry. Every other tool stays idle, so that it cannot slow the desktop.
    runner_->SetIdlePriority(!launch_.writesDisc);
    runner_->OnStdOut = [this](TRedirector*, const char* b, uint32_t n) { ShowOutput(b, n); };
    runner_->OnStdErr = runner_->OnStdOut;
    runner_->OnTerminate = [this](TRedirector*) { Complete(); };
    runner_->OnError = [this](TRedirector*, const std::string& message) { view_.ShowError(message); };
    if (launch_.clearPane)
        view_.Pane().Clear();
    if (!launch_.bannerShown) {
        AddPaneLine(launch_.banner);
        AddPaneLine(kCarriageReturnLine);
    }
    runner_->SetProgram(launch_.command.Words());
    try {
        runner_->Execute();
    } catch (...) {
        // A tool that could not be started leaves the window usable.
        view_.SetTabsEnabled(true);
        if (launch_.openLog && log_.IsOpen()) {
            try {
                LogFinalize();
            } catch (...) {
                // The start's own failure is the one to report.
            }
        }
        throw;
    }
}

void Job::Terminate()
{
    if (!Active())
        return;
    stopped_ = true;
    runner_->Terminate();
}

void Job::SendText(const std::string& text)
{
    if (Active())
        runner_->SendText(text);
}

void Job::ShowOutput(const char* bytes, uint32_t size, OutputFold fold)
{
    JobObserver* observer = launch_.observer.get();
    if (observer)
        observer->Output(bytes, size);
    if (!launch_.toPane)
        return;
    const bool log = view_.KeepLog() && log_.IsOpen();
    qm::ShowOutput(view_.Pane(), bytes, size, fold, [&](const std::string& line) {
        if (log)
            log_.AddLine(line);
        if (observer)
            observer->LinePlaced(line);
    });
    view_.PaneChanged();
    try {
        log_.Flush();
    } catch (const Error& e) {
        // The log session is over; the tool, perhaps writing a disc, goes on,
        // and the runner raises the error once the job has completed.
        AddPaneLine(std::string(kLogStopped) + e.what() + ".");
        throw;
    }
}

void Job::Complete()
{
    completed_ = true;
    AddPaneLine(kCarriageReturnLine);
    AddPaneLine(kTaskCompleted);
    // "Task completed" says the job is over, not that it went well.
    if (launch_.tellsEnd) {
        const std::vector<std::string>& words = launch_.command.Words();
        const std::string note = EndNote(words.empty() ? std::string() : words.front(), ExitStatus(), stopped_);
        if (!note.empty())
            view_.AddNote(note);
    }
    view_.SetTabsEnabled(true);
    try {
        LogFinalize();
    } catch (const Error& e) {
        view_.ShowError(e.what());
    }
    if (launch_.observer)
        launch_.observer->Finished(ExitStatus(), stopped_);
}

void Job::LogInitialize()
{
    if (!view_.KeepLog())
        return;
    const std::string path = DataFile(kLogFileName);
    try {
        log_.Begin(path, view_.StampNow());
    } catch (const Error& e) {
        // "File access denied" alone leaves the user guessing which file,
        // and why nothing ran.
        RaiseError(std::string(kLogNotOpened) + path + ", so the job was not started: " + e.what());
    }
}

void Job::LogFinalize()
{
    if (view_.KeepLog())
        log_.End(view_.StampNow());
}

std::unique_ptr<TRedirector> Job::ReleaseRunner()
{
    if (runner_) {
        // Only the user-interface thread raises events, and that is us: once
        // cleared, none reaches this job again.
        runner_->OnStdOut = nullptr;
        runner_->OnStdErr = nullptr;
        runner_->OnTerminate = nullptr;
        runner_->OnError = nullptr;
    }
    return std::move(runner_);
}

} // namespace qm
