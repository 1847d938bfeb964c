#include "runner/Redirector.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/UiThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

namespace qm {
namespace {

// How long the runner's end waits after SIGTERM before SIGKILL, when its
// owner lets go of a tool that still runs.
constexpr std::chrono::milliseconds kDestroyGrace{500};
// The nice value of a tool at idle priority.
constexpr int kIdleNice = 19;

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

struct OnStack {
    int& depth;
    explicit OnStack(int& d) : depth(d) { ++depth; }
    ~OnStack() { --depth; }
};

} // namespace

// ---------------------------------------------------------------------------
// The end watcher, where the kernel has no pidfd

struct TRedirectorThread::State {
    WakeEvent ended;
    std::atomic<bool> done{false};
};

TRedirectorThread::TRedirectorThread(int pid) : state_(std::make_shared<State>())
{
    // The state is shared: a thread left behind outlives this object.
    thread_ = std::thread([state = state_, pid] {
        WaitForChildEnd(pid);
        state->ended.Signal();
        state->done.store(true);
    });
}

TRedirectorThread::~TRedirectorThread()
{
    if (state_->done.load())
        thread_.join();
    else
        thread_.detach();
}

int TRedirectorThread::EndFd() const { return state_->ended.get(); }

// ---------------------------------------------------------------------------
// The runner

TRedirector::TRedirector() = default;

TRedirector::~TRedirector()
{
    Reap(*this, kDestroyGrace);
}

void TRedirector::SetProgram(std::vector<std::string> argv)
{
    if (Active() && argv != program_)
        RaiseError(msg::ChangeProgram);
    program_ = std::move(argv);
}

void TRedirector::SetIdlePriority(bool idle)
{
    if (Active())
        RaiseError(msg::ChangePriority);
    idlePriority_ = idle;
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
    if (program_.empty() || program_.front().empty())
        RaiseError(msg::NoProgram);

    EndThread.reset();
    try {
        CreatePipes();

        SpawnOptions options;
        options.argv = program_;
        options.program = ResolveProgram(program_.front());
        if (options.program.empty())
            RaiseLastError(msg::CreatingProcess, ENOENT);
        if (!IsBlankLine(CurrentDirectory))
            options.currentDirectory = CurrentDirectory;
        options.environment = Environment;
        options.setNice = idlePriority_;
        options.nice = kIdleNice;
        options.stdIn = StdInRead.get();
        options.stdOut = StdOutWrite.get();
        options.stdErr = StdErrWrite.get();

        if (int rc = Spawn(options, child_))
            RaiseLastError(msg::CreatingProcess, rc);
        pid_ = child_.pid;
        terminateCalls_ = 0;
        exitStatus_ = -1;
        stepFailed_ = false;
        outputFailure_.clear();
        pendingSize_ = pendingOffset_ = 0;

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

        streams_[0] = {&StdOutRead, &OnStdOut, msg::ReadingStdOut, true, 0};
        streams_[1] = {&StdErrRead, &OnStdErr, msg::ReadingStdErr, true, 0};
        detached_ = ending_ = false;
        int end = child_.exitWatch.get();
        if (!child_.exitWatch.valid()) {
            EndThread = std::make_unique<TRedirectorThread>(child_.pid);
            end = EndThread->EndFd();
        }
        watch_ = UiThread().WatchPipes(StdOutRead.get(), StdErrRead.get(), end,
                                       [this](bool outReady, bool errReady, bool ended) {
                                           Ready(outReady, errReady, ended);
                                       });
        running_ = true;
    } catch (...) {
        Reap(*this, std::chrono::milliseconds(0));
        child_ = Child();
        throw;
    }
}

void TRedirector::Terminate()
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

// The event loop's call. Nothing here may throw into the loop.
void TRedirector::Ready(bool outReady, bool errReady, bool ended)
{
    if (!watch_ || detached_)
        return;
    if (depth_ > 0) {
        // A handler runs an event loop of its own (a message box): the pipes
        // and the end wait until it returns, instead of waking that loop.
        watch_->Watch(false, false, false);
        return;
    }
    OnStack onStack(depth_);
    if (ended && !ending_)
        BeginEnd();
    std::string failure;
    try {
        Pass(outReady, errReady);
    } catch (...) {
        failure = DescribeCurrentException();
        // A pipe that cannot be read is not read again.
        streams_[0].open = streams_[1].open = false;
    }
    if (!failure.empty() && !detached_)
        ReportStepError(failure);
    if (!watch_ || detached_)
        return;
    if (HasPendingSlice() || (ending_ && !Drained())) {
        // The rest after the loop's own events, with nothing to wake it
        // before.
        watch_->Watch(false, false, false);
        watch_->CallAgain();
    } else if (ending_) {
        Finish();
    } else {
        watch_->Watch(streams_[0].open, streams_[1].open, true);
    }
}

// The rest of a read first, then stdout, then stderr, each what is waiting,
// for about kSliceTime in all.
void TRedirector::Pass(bool outReady, bool errReady)
{
    const auto start = std::chrono::steady_clock::now();
    if (HasPendingSlice())
        DeliverPendingSlices(start);
    const bool ready[2] = {outReady, errReady};
    for (int i = 0; i < 2; ++i) {
        Stream& s = streams_[i];
        if (HasPendingSlice() || detached_ || std::chrono::steady_clock::now() - start >= kSliceTime)
            return;
        if (!s.open)
            continue;
        long n = BytesWaiting(*s.pipe);
        if (ending_) {
            n = std::min<long>(n, static_cast<long>(s.left));
            if (n <= 0)
                s.left = 0;
        }
        if (n > 0)
            ReadPipe(i, static_cast<size_t>(n), start);
        else if (ready[i])
            s.open = false; // ready with nothing in it: all its writers are gone
    }
}

// Whatever the tool left running in its group goes before the tool is
// reaped, while its group id is still ours. What the tool wrote is still in
// the pipes and comes before the end; what something it left behind (in a
// group of its own) writes after it is not waited for.
void TRedirector::BeginEnd()
{
    ending_ = true;
    SignalGroup(child_, true);
    for (Stream& s : streams_)
        s.left = s.open ? static_cast<size_t>(std::max(0L, BytesWaiting(*s.pipe))) : 0;
}

bool TRedirector::Drained() const
{
    return !HasPendingSlice() && std::all_of(std::begin(streams_), std::end(streams_),
                                             [](const Stream& s) { return !s.open || s.left == 0; });
}

void TRedirector::Finish()
{
    watch_.reset();
    const int status = qm::ExitStatus(child_);
    Reap(child_);
    EndThread.reset();
    try {
        ProcessTerminated(status);
    } catch (...) {
        ReportStepError(DescribeCurrentException());
    }
    running_ = false;
}

void TRedirector::ReadPipe(int stream, size_t size, std::chrono::steady_clock::time_point start)
{
    Stream& s = streams_[stream];
    for (;;) {
        // Kept from read to read: a fresh large block each time would cost
        // its pages again.
        if (pendingCapacity_ < size) {
            pending_.reset(new char[size]);
            pendingCapacity_ = size;
        }
        const long n = ReadBytes(*s.pipe, pending_.get(), size);
        if (n < 0)
            RaiseLastError(s.failure, LastErrorCode());
        if (ending_)
            s.left -= std::min(s.left, static_cast<size_t>(n));
        pendingSize_ = static_cast<size_t>(n);
        pendingOffset_ = 0;
        pendingHandler_ = s.handler;
        DeliverPendingSlices(start);
        if (HasPendingSlice() || stepFailed_ || detached_ || std::chrono::steady_clock::now() - start >= kSliceTime)
            return;
        // What the tool wrote to stdout while the handler ran is read in
        // the same pass: a quick handler keeps up with a fast tool without
        // a turn of the loop per read. Only stdout: stdout comes first in a
        // pass, and stderr waits its turn behind it.
        if (stream != 0)
            return;
        long more = BytesWaiting(*s.pipe);
        if (ending_)
            more = std::min<long>(more, static_cast<long>(s.left));
        if (more <= 0)
            return;
        size = static_cast<size_t>(more);
    }
}

// A quick handler takes many slices in one pass; a slow one gets the
// user-interface thread back to its own events after about kSliceTime.
void TRedirector::DeliverPendingSlices(std::chrono::steady_clock::time_point start)
{
    do
        DeliverPendingSlice();
    while (HasPendingSlice() && !stepFailed_ && !detached_ && std::chrono::steady_clock::now() - start < kSliceTime);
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
    struct CloseOnExit {
        TRedirector& r;
        ~CloseOnExit()
        {
            r.ClosePipes();
            r.pid_ = 0;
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
        Terminate();
}

// A step that raises is not allowed to leave the job hanging: the error is
// shown, the tool is ended, and the job still winds up through OnTerminate
// so that the window is usable again.
void TRedirector::ReportStepError(const std::string& message)
{
    try {
        EndAfterStepError(message);
    } catch (...) {
        // Nothing more can be reported from here.
    }
}

void TRedirector::Detach()
{
    detached_ = true;
    running_ = false;
    // Stops at once, also from within a pass (a handler's event loop).
    watch_.reset();
}

void Reap(TRedirector& runner, std::chrono::milliseconds grace)
{
    // A runner that Reaper has detached already is not touched again here:
    // this may be the reaper's thread.
    if (!runner.detached_)
        runner.Detach();
    EndChild(runner.child_, static_cast<int>(grace.count()));
    runner.EndThread.reset();
    runner.ClosePipes();
    runner.pid_ = 0;
}

} // namespace qm
