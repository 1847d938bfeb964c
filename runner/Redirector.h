#pragma once
// TRedirector runs one command-line tool as a child process whose standard
// input, output and error are pipes, and raises what the tool writes, and its
// end, as events on the user-interface thread. That thread's event loop
// watches three descriptors: the two pipes and the tool's end (its pidfd;
// where the kernel has none, an event that TRedirectorThread sets once the
// tool has ended). On the end, what the tool left running in its process
// group is killed, the pipes are drained of what they hold, and OnTerminate
// runs; only then is the tool reaped.
//
// Guarantees: handlers run on the user-interface thread, one at a time, never
// before the caller of Execute has returned to its event loop; the bytes of
// one stream arrive in order; within one pass stdout comes before stderr;
// OnTerminate comes after the last delivery, nothing follows it, and Active
// is still true while it runs (ExitStatus already tells how the tool
// ended). A large read reaches the handler in slices of about kSliceBytes;
// one pass delivers slices for about kSliceTime at most, so that the
// user-interface thread runs its own events between them, and within that
// time also reads what arrived on stdout while the handler ran; slices are cut
// only where the read's lines stay as they are (see TextSliceLength). A
// handler that runs an event loop of its own (a message box) is not called
// again until it returns. All operations are called on the user-interface
// thread; only Reap may end a detached runner's tool on another.
//
// An error raised by an output handler never ends the tool (it may be
// writing a disc): the tool runs on, its output is still delivered, and the
// first such error is raised through OnError once OnTerminate has run.
#include "platform/Process.h"
#include "platform/UiThread.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qm {

class TRedirector;

// handler(Sender, Buffer, Size): the bytes are valid only during the call.
using TOutputEvent = std::function<void(TRedirector* Sender, const char* Buffer, uint32_t Size)>;
using TNotifyEvent = std::function<void(TRedirector* Sender)>;
// A step that failed: whoever runs the job decides how to show it. An output
// handler's error comes after OnTerminate; any other failure (a pipe that
// cannot be read, OnTerminate itself) ends the tool.
using TErrorEvent = std::function<void(TRedirector* Sender, const std::string& Message)>;

// The runner's messages.
namespace msg {
inline const char* const AlreadyActive = "Process is already active";
inline const char* const NoProgram = "No program to run";
inline const char* const StdInCreation = "Error on STDIN pipe creation : ";
inline const char* const StdOutCreation = "Error on STDOUT pipe creation : ";
inline const char* const StdErrCreation = "Error on STDERR pipe creation : ";
inline const char* const CreatingProcess = "Error creating process : ";
inline const char* const ChangeProgram = "Cannot change the program while it runs";
inline const char* const ChangePriority = "Cannot change the priority while the program runs";
inline const char* const TerminateInactive = "Cannot Terminate an inactive process";
inline const char* const SendInactive = "Can't send data to an inactive process";
inline const char* const WritingStdIn = "Error writing to STDIN pipe : ";
inline const char* const ReadingStdOut = "Error reading STDOUT pipe : ";
inline const char* const ReadingStdErr = "Error reading STDERR pipe : ";
} // namespace msg

// The most a single handler call gets, unless a line is longer.
constexpr size_t kSliceBytes = 64 * 1024;
// One pass delivers slices until this much time has gone.
constexpr std::chrono::microseconds kSliceTime{4000};

// Where the kernel has no pidfd: waits for the tool's end on a thread of its
// own and then sets an event that the event loop watches instead.
class TRedirectorThread {
public:
    // Starts waiting for the end of child pid at once.
    explicit TRedirectorThread(int pid);
    // Joins the thread once the end was seen; else leaves it to end with
    // the child (reaped elsewhere).
    ~TRedirectorThread();
    TRedirectorThread(const TRedirectorThread&) = delete;
    TRedirectorThread& operator=(const TRedirectorThread&) = delete;

    // Readable once the child has ended.
    int EndFd() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

class TRedirector {
public:
    TRedirector();
    ~TRedirector();
    TRedirector(const TRedirector&) = delete;
    TRedirector& operator=(const TRedirector&) = delete;

    std::string CurrentDirectory;
    const char* const* Environment = nullptr; // nullptr: ours
    Fd StdInRead, StdInWrite;
    Fd StdOutRead, StdOutWrite;
    Fd StdErrRead, StdErrWrite;
    // Only where the kernel has no pidfd.
    std::unique_ptr<TRedirectorThread> EndThread;
    TOutputEvent OnStdOut;
    TOutputEvent OnStdErr;
    TNotifyEvent OnTerminate;
    TErrorEvent OnError;

    // Guarded settings: raise while a tool runs.
    // The tool's argv word by word: the first names the program (looked
    // for on the search path unless it names a file), each word reaches it
    // as it is.
    const std::vector<std::string>& Program() const { return program_; }
    void SetProgram(std::vector<std::string> argv);
    // At the lowest priority (nice 19), else at ours.
    bool IdlePriority() const { return idlePriority_; }
    void SetIdlePriority(bool idle);

    bool Active() const { return pid_ != 0; }
    // The tool's process id while it runs, else 0.
    int Pid() const { return pid_; }

    void Execute();
    // First call: SIGTERM to the tool's process group; any further call while
    // the tool still runs: SIGKILL.
    void Terminate();
    void SendData(const char* Buffer, uint32_t Size);
    void SendText(const std::string& Text);

    // Nothing of the runner runs on this thread any more: no end step to
    // come (it has run, or the runner is detached), no event on the stack.
    bool PumpFinished() const { return depth_ == 0 && !running_; }
    // How the last tool ended: its exit code, 128 + the signal that ended
    // it, or -1 while it runs or when unknown.
    int ExitStatus() const { return exitStatus_; }

private:
    friend void Reap(TRedirector& runner, std::chrono::milliseconds grace);
    friend class Reaper;
    // No event is raised any more, and the event loop lets go of the tool.
    void Detach();

    // The event loop's call: one pass over the pipes, and the end once they
    // hold no more of what the tool wrote.
    void Ready(bool outReady, bool errReady, bool ended);
    void Pass(bool outReady, bool errReady);
    void BeginEnd();
    bool Drained() const;
    void Finish();
    void ReadPipe(int stream, size_t size, std::chrono::steady_clock::time_point start);
    // The rest of the last read, one slice per call.
    bool HasPendingSlice() const { return pendingOffset_ < pendingSize_; }
    void DeliverPendingSlice();
    void DeliverPendingSlices(std::chrono::steady_clock::time_point start);
    void ProcessTerminated(int exitStatus);
    void EndAfterStepError(const std::string& message);
    void ReportStepError(const std::string& message);
    void RaiseOutputFailure();

    void CreatePipes();
    void ClosePipes();

    // stdout and stderr, as streams 0 and 1.
    struct Stream {
        const Fd* pipe;
        const TOutputEvent* handler;
        const char* failure;
        bool open = false;
        size_t left = 0; // after the end: what is still to be drained
    };
    Stream streams_[2];

    std::unique_ptr<char[]> pending_;
    size_t pendingCapacity_ = 0;
    size_t pendingSize_ = 0;
    size_t pendingOffset_ = 0;
    const TOutputEvent* pendingHandler_ = nullptr;

    std::vector<std::string> program_;
    bool idlePriority_ = false;
    Child child_;
    int pid_ = 0; // the child's while Active
    int terminateCalls_ = 0;
    int exitStatus_ = -1;
    bool stepFailed_ = false;
    std::string outputFailure_; // the first error of an output handler
    std::unique_ptr<IPipeWatch> watch_;
    bool running_ = false; // from Execute until the end step has run or Detach
    bool detached_ = false;
    bool ending_ = false;
    int depth_ = 0; // events of ours on the stack
};

// The one end of a runner's tool that is not let run to its end: the runner
// raises no event any more (the event loop lets go of it at once, also from
// within one of its handlers), and its tool gets EndChild (platform/Process.h):
// SIGTERM to its group, SIGKILL after grace, reaped. The runner's destructor
// calls it for a tool still running; Reaper (runner/Reaper.h) calls it on a
// thread of its own, after detaching the runner on this one, so that closing
// the window never waits for a tool.
void Reap(TRedirector& runner, std::chrono::milliseconds grace);


} // namespace qm
