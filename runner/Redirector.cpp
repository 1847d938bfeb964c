#include "runner/Redirector.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/UiThread.h"
#include "runner/CommandLine.h"

#include <cerrno>
#include <vector>

namespace qm {
namespace {

// How long Abandon waits for the tool's end after SIGKILL.
constexpr int kKillWaitMs = 3000;

bool NiceFor(uint8_t priority, int& nice)
{
    switch (priority) {
    case 1: nice = 19; return true;
    case 2: nice = 0; return true;
    case 3: nice = -10; return true;
    case 4: nice = -20; return true;
    default: return false;
    }
}

std::string DescribeCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The pump

TRedirectorThread::TRedirectorThread(TRedirector* runner) : Redirector(runner)
{
    thread_ = std::thread([this] { Execute(); });
}

TRedirectorThread::~TRedirectorThread()
{
    if (thread_.joinable())
        Join();
}

void TRedirectorThread::Join()
{
    std::unique_lock<std::mutex> lock(finishMutex_);
    while (!finished_.load()) {
        lock.unlock();
        UiThread().RunPending();
        lock.lock();
        finishCv_.wait_for(lock, std::chrono::milliseconds(5), [this] { return finished_.load(); });
    }
    lock.unlock();
    if (thread_.joinable())
        thread_.join();
}

// A step that raises is not allowed to kill the pump and leave the job
// hanging: the error is shown, the tool is ended, and the job still winds up
// through OnTerminate so that the window is usable again.
void TRedirectorThread::HandOver(const std::function<void()>& step)
{
    TRedirector& r = *Redirector;
    if (r.abandoned_.load())
        return;
    std::string failure;
    try {
        UiThread().RunAndWait([&] {
            if (!r.abandoned_.load())
                step();
        });
        return;
    } catch (...) {
        failure = DescribeCurrentException();
    }
    ReportStepError(failure);
}

void TRedirectorThread::ReportStepError(const std::string& message)
{
    TRedirector& r = *Redirector;
    try {
        UiThread().RunAndWait([&] {
            if (!r.abandoned_.load())
                r.EndAfterStepError(message);
        });
    } catch (...) {
        // Nothing more can be reported from here.
    }
}

// One pass over both pipes, stdout first: each read takes what the peek
// saw waiting. True when anything was delivered.
bool TRedirectorThread::DeliverWaitingOutput()
{
    TRedirector& r = *Redirector;
    bool delivered = false;
    auto drainSlices = [&r, this] {
        while (r.HasPendingSlice() && !r.abandoned_.load())
            HandOver([&r] { r.DeliverPendingSlices(); });
    };
    // What is left of a read that the user-interface thread began goes first.
    drainSlices();
    long n = BytesWaiting(r.StdOutRead);
    if (n > 0) {
        HandOver([&r, n] { r.ReadStdOut(static_cast<uint32_t>(n)); });
        drainSlices();
        delivered = true;
    }
    n = BytesWaiting(r.StdErrRead);
    if (n > 0) {
        HandOver([&r, n] { r.ReadStdErr(static_cast<uint32_t>(n)); });
        drainSlices();
        delivered = true;
    }
    return delivered;
}

// While the user-interface thread reads the pipes, the pump waits for the
// tool's end, then takes the pipes back for the rest.
void TRedirectorThread::WaitForEndWhileWatched()
{
    TRedirector& r = *Redirector;
    for (;;) {
        if (r.abandoned_.load() || Terminated())
            return;
        if (ChildHasEnded(r.child_))
            break;
        if (WaitForActivity(nullptr, nullptr, r.child_, r.wake_, -1).woken)
            r.wake_.Clear();
    }
    for (;;) {
        bool stopped = false;
        HandOver([&r, &stopped] { stopped = r.StopWatching(); });
        if (stopped || r.abandoned_.load())
            return;
        // A handler runs an event loop of its own in the middle of a pass;
        // the pass ends when it returns.
        if (WaitForActivity(nullptr, nullptr, Child(), r.wake_, 10).woken)
            r.wake_.Clear();
    }
}

void TRedirectorThread::Execute()
{
    TRedirector& r = *Redirector;
    if (r.watched_.load())
        WaitForEndWhileWatched();
    bool watchOut = true, watchErr = true;

    for (;;) {
        const bool busy = DeliverWaitingOutput();
        if (r.abandoned_.load() || (Terminated() && !busy))
            break;

        // Looked at on every pass, not only on idle ones: something the tool
        // left behind may keep writing after the tool itself has ended.
        if (ChildHasEnded(r.child_)) {
            // Whatever the tool left running in its group goes before the
            // tool is reaped, while its group id is still ours.
            SignalGroup(r.child_, true);
            DeliverWaitingOutput();
            const int status = ExitStatus(r.child_);
            if (!Terminated())
                HandOver([&r, status] { r.ProcessTerminated(status); });
            if (!r.abandoned_.load())
                Reap(r.child_);
            break;
        }
        if (busy)
            continue;

        // A pipe whose writers are all gone stays "ready" for ever; stop
        // watching it once it is drained, and rely on the process.
        Activity a = WaitForActivity(watchOut ? &r.StdOutRead : nullptr, watchErr ? &r.StdErrRead : nullptr,
                                     r.child_, r.wake_, -1);
        if (a.outHangup && !a.outReady && BytesWaiting(r.StdOutRead) == 0)
            watchOut = false;
        if (a.errHangup && !a.errReady && BytesWaiting(r.StdErrRead) == 0)
            watchErr = false;
        if (a.woken)
            r.wake_.Clear();
    }

    std::lock_guard<std::mutex> lock(finishMutex_);
    finished_.store(true);
    finishCv_.notify_all();
}

// ---------------------------------------------------------------------------
// The runner

TRedirector::TRedirector() = default;

TRedirector::~TRedirector()
{
    if (PumpThread && !PumpThread->Finished()) {
        // Ending the tool is the only way to stop a pump that still runs.
        OnTerminate = nullptr;
        PumpThread->Terminate();
        Abandon(std::chrono::milliseconds(KillOnDestroy ? 500 : 2000));
    }
    PumpThread.reset();
}

void TRedirector::SetCommandline(const std::string& value)
{
    if (Active() && !SameTextIgnoringCase(value, FullCommandLine()))
        RaiseError(msg::ChangeCommandline);
    commandline_ = value;
}

void TRedirector::SetArguments(std::vector<std::string> words)
{
    if (Active() && words != arguments_)
        RaiseError(msg::ChangeCommandline);
    arguments_ = std::move(words);
}

void TRedirector::SetDefaultErrorMode(bool value)
{
    if (value != defaultErrorMode_ && Active())
        RaiseError(msg::ChangeErrorMode);
    defaultErrorMode_ = value;
}

void TRedirector::SetInititalPriority(uint8_t value)
{
    if (Active())
        RaiseError(msg::ChangePriority);
    inititalPriority_ = value;
}

std::string TRedirector::FullCommandLine() const
{
    if (!ApplicationName.empty())
        return ApplicationName + " " + commandline_;
    return commandline_;
}

void TRedirector::CreatePipes()
{
    if (int rc = MakePipe(StdInRead, StdInWrite))
        RaiseLastError(msg::StdInCreation, rc);
    if (int rc = MakePipe(StdOutRead, StdOutWrite))
        RaiseLastError(msg::StdOutCreation, rc);
    if (int rc = MakePipe(StdErrRead, StdErrWrite))
        RaiseLastError(msg::StdErrCreation, rc);
}

void TRedirector::ClosePipes()
{
    StdInRead.reset();
    StdInWrite.reset();
    StdOutRead.reset();
    StdOutWrite.reset();
    StdErrRead.reset();
    StdErrWrite.reset();
}

void TRedirector::Execute()
{
    if (Active())
        RaiseError(msg::AlreadyActive);
    if (arguments_.empty() && IsBlankLine(FullCommandLine()))
        RaiseError(msg::NoCommandline);

    // A runner that ran before has a finished pump still to be joined.
    PumpThread.reset();
    try {
        CreatePipes();

        SpawnOptions options;
        options.argv = arguments_.empty() ? SplitCommandLine(commandline_) : arguments_;
        const bool namedApplication = !IsBlankLine(ApplicationName);
        if (namedApplication && options.argv.empty())
            options.argv.push_back(ApplicationName);
        const std::string& programWord = namedApplication ? ApplicationName : options.argv.front();
        options.program = ResolveProgram(programWord);
        if (options.program.empty())
            RaiseLastError(msg::CreatingProcess, ENOENT);
        if (!IsBlankLine(CurrentDirectory))
            options.currentDirectory = CurrentDirectory;
        options.environment = Environment;
        options.setNice = NiceFor(inititalPriority_, options.nice);
        options.stdIn = StdInRead.get();
        options.stdOut = StdOutWrite.get();
        options.stdErr = StdErrWrite.get();

        if (int rc = Spawn(options, child_))
            RaiseLastError(msg::CreatingProcess, rc);
        ProcessInfo.hProcess = child_.pid;
        ProcessInfo.dwProcessId = static_cast<uint32_t>(child_.pid);
        terminateCalls_ = 0;
        exitStatus_ = -1;
        stepFailed_ = false;
        outputFailure_.clear();

        // Only the child uses its ends; without them here, a tool that ends
        // cannot be kept "alive" by us, and keys to an ended tool fail.
        StdInRead.reset();
        StdOutWrite.reset();
        StdErrWrite.reset();
        // A tool that never reads must not be able to block us on a key.
        SetNonBlocking(StdInWrite);
        // Fewer, larger reads when a tool floods us.
        EnlargePipe(StdOutRead);
        EnlargePipe(StdErrRead);

        outOpen_ = errOpen_ = true;
        inPass_ = false;
        watch_ = UiThread().WatchPipes(StdOutRead.get(), StdErrRead.get(),
                                       [this](bool outReady, bool errReady) { PipesReady(outReady, errReady); });
        watched_.store(watch_ != nullptr);
        PumpThread = std::make_unique<TRedirectorThread>(this);
    } catch (...) {
        StopWatching();
        ClosePipes();
        if (child_.pid > 0 && !child_.reaped) {
            SignalGroup(child_, true);
            Reap(child_);
        }
        child_ = Child();
        ProcessInfo = TProcessInformation();
        throw;
    }
}

void TRedirector::Terminate(uint32_t /*ExitCode*/)
{
    if (!Active())
        RaiseError(msg::TerminateInactive);
    SignalGroup(child_, terminateCalls_++ > 0);
}

void TRedirector::SendData(const char* Buffer, uint32_t Size)
{
    if (!Active())
        RaiseError(msg::SendInactive);
    if (WriteBytes(StdInWrite, Buffer, Size) < 0)
        RaiseLastError(msg::WritingStdIn, LastErrorCode());
}

void TRedirector::SendText(const std::string& Text)
{
    SendData(Text.data(), static_cast<uint32_t>(Text.size()));
}

void TRedirector::ReadPipe(const Fd& pipe, uint32_t size, const TOutputEvent& handler, const char* failure)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Kept from read to read: a fresh large block each time would cost
        // its pages again.
        if (pendingCapacity_ < size) {
            pending_.reset(new char[size]);
            pendingCapacity_ = size;
        }
        long n = ReadBytes(pipe, pending_.get(), size);
        if (n < 0)
            RaiseLastError(failure, LastErrorCode());
        pendingSize_ = static_cast<size_t>(n);
        pendingOffset_ = 0;
        pendingHandler_ = &handler;
        DeliverPendingSlices(start);
        if (HasPendingSlice() || stepFailed_ || abandoned_.load() ||
            std::chrono::steady_clock::now() - start >= kSliceTime)
            return;
        // What the tool wrote to stdout while the handler ran is read in
        // the same hand-over: a quick handler keeps up with a fast tool
        // without a thread switch per read. Only stdout: stdout comes first
        // in a pass, and stderr waits its turn behind it.
        if (&pipe != &StdOutRead)
            return;
        const long more = BytesWaiting(pipe);
        if (more <= 0)
            return;
        size = static_cast<uint32_t>(more);
    }
}

// One pass of the user-interface thread's own: the rest of a read first,
// then stdout, then stderr, each what is waiting.
void TRedirector::PipesReady(bool outReady, bool errReady)
{
    if (inPass_ || !watch_ || abandoned_.load())
        return;
    inPass_ = true;
    watch_->Watch(false, false);
    auto readWaiting = [this](const Fd& pipe, bool ready, bool& open, const TOutputEvent& handler,
                              const char* failure) {
        if (!open || HasPendingSlice() || abandoned_.load())
            return;
        const long n = BytesWaiting(pipe);
        if (n > 0)
            ReadPipe(pipe, static_cast<uint32_t>(n), handler, failure);
        else if (ready)
            open = false; // ready with nothing in it: all its writers are gone
    };
    std::string failure;
    try {
        if (HasPendingSlice())
            DeliverPendingSlices();
        readWaiting(StdOutRead, outReady, outOpen_, OnStdOut, msg::ReadingStdOut);
        readWaiting(StdErrRead, errReady, errOpen_, OnStdErr, msg::ReadingStdErr);
    } catch (...) {
        failure = DescribeCurrentException();
        // A pipe that cannot be read is not watched again; the pump drains
        // what is left once the tool has ended.
        outOpen_ = errOpen_ = false;
    }
    inPass_ = false;
    if (!failure.empty() && !abandoned_.load())
        EndAfterStepError(failure);
    if (!watch_ || abandoned_.load())
        return;
    if (HasPendingSlice())
        watch_->CallAgain();
    else
        watch_->Watch(outOpen_, errOpen_);
}

bool TRedirector::StopWatching()
{
    if (inPass_)
        return false;
    watch_.reset();
    watched_.store(false);
    return true;
}

// A hand-over costs two thread switches, so a handler that is quick takes
// many slices in one; a slow one gets the user-interface thread back to its
// own events after about kSliceTime.
void TRedirector::DeliverPendingSlices(std::chrono::steady_clock::time_point start)
{
    do
        DeliverPendingSlice();
    while (HasPendingSlice() && !stepFailed_ && !abandoned_.load() &&
           std::chrono::steady_clock::now() - start < kSliceTime);
}

void TRedirector::DeliverPendingSlice()
{
    const char* data = pending_.get() + pendingOffset_;
    const size_t length = TextSliceLength(data, pendingSize_ - pendingOffset_, kSliceBytes);
    // Taken before the handler runs: a handler that raises does not get the
    // same slice again.
    pendingOffset_ += length;
    struct ReleaseAtEnd {
        TRedirector& r;
        ~ReleaseAtEnd()
        {
            if (!r.HasPendingSlice() || r.stepFailed_)
                r.pendingSize_ = r.pendingOffset_ = 0;
        }
    } release{*this};
    // After a failed step the rest of the output is drained, not shown.
    if (!*pendingHandler_ || stepFailed_)
        return;
    try {
        (*pendingHandler_)(this, data, static_cast<uint32_t>(length));
    } catch (...) {
        // A box here would stall the tool on a full pipe; it waits for the end.
        if (outputFailure_.empty())
            outputFailure_ = DescribeCurrentException();
    }
}

void TRedirector::ProcessTerminated(int exitStatus)
{
    exitStatus_ = exitStatus;
    if (PumpThread)
        PumpThread->Terminate();
    struct CloseOnExit {
        TRedirector& r;
        ~CloseOnExit()
        {
            r.watch_.reset();
            r.ClosePipes();
            r.ProcessInfo = TProcessInformation();
        }
    } closeOnExit{*this};
    try {
        if (OnTerminate)
            OnTerminate(this);
    } catch (...) {
        RaiseOutputFailure();
        throw;
    }
    RaiseOutputFailure();
}

void TRedirector::RaiseOutputFailure()
{
    if (outputFailure_.empty())
        return;
    const std::string message = std::move(outputFailure_);
    outputFailure_.clear();
    if (OnError)
        OnError(this, message);
}

void TRedirector::EndAfterStepError(const std::string& message)
{
    stepFailed_ = true;
    if (OnError)
        OnError(this, message);
    if (Active())
        Terminate(0);
}

void TRedirector::Abandon(std::chrono::milliseconds grace)
{
    abandoned_.store(true);
    // Stops at once, also from within a pass (a handler's event loop).
    watch_.reset();
    wake_.Signal();
    if (PumpThread)
        PumpThread->Join();
    if (child_.pid > 0 && !child_.reaped) {
        SignalGroup(child_, false);
        WaitChildEnd(child_, static_cast<int>(grace.count()));
        SignalGroup(child_, true);
        // A tool stuck in a drive command can outlive SIGKILL for as long as
        // the drive takes; closing the window must not wait for it.
        if (WaitChildEnd(child_, kKillWaitMs))
            Reap(child_);
        else
            ReapWhenEnded(child_);
    }
    ClosePipes();
    ProcessInfo = TProcessInformation();
}

} // namespace qm
