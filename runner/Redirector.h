#pragma once
// TRedirector runs one command-line tool as a child process whose standard
// input, output and error are pipes, and raises what the tool writes, and its
// end, as events on the user-interface thread. Where the user-interface
// thread's event loop can wait on a pipe, it reads the pipes itself, one wake
// per read; its pump, TRedirectorThread, then only watches the process. Where
// it cannot, the pump watches the pipes too and hands every read over to the
// user-interface thread, waiting for each. Once the tool has ended, the pump
// takes the pipes back, and the rest of the output and the end step are
// handed over as above.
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
// thread.
//
// An error raised by an output handler never ends the tool (it may be
// writing a disc): the tool runs on, its output is still delivered, and the
// first such error is raised through OnError once OnTerminate has run.
#include "platform/Process.h"
#include "platform/UiThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

struct TProcessInformation {
    int hProcess = 0; // the child's process id here; non-zero while Active
    int hThread = 0;
    uint32_t dwProcessId = 0;
    uint32_t dwThreadId = 0;
};

// The runner's messages.
namespace msg {
inline const char* const AlreadyActive = "Process is already active";
inline const char* const NoCommandline = "No commandline to run";
inline const char* const StdInCreation = "Error on STDIN pipe creation : ";
inline const char* const StdInDuplication = "Error on STDIN pipe duplication : ";
inline const char* const StdOutCreation = "Error on STDOUT pipe creation : ";
inline const char* const StdOutDuplication = "Error on STDOUT pipe duplication : ";
inline const char* const StdErrCreation = "Error on STDERR pipe creation : ";
inline const char* const StdErrDuplication = "Error on STDERR pipe duplication : ";
inline const char* const CreatingProcess = "Error creating process : ";
inline const char* const ChangeCommandline = "Cannot change Commandline while process is active";
inline const char* const ChangeErrorMode = "Cannot change DefaultErrorMode while process is active";
inline const char* const ChangePriority = "Cannot change InititalPriority while process is active";
inline const char* const TerminateInactive = "Cannot Terminate an inactive process";
inline const char* const SendInactive = "Can't send data to an inactive process";
inline const char* const WritingStdIn = "Error writing to STDIN pipe : ";
inline const char* const ReadingStdOut = "Error reading STDOUT pipe : ";
inline const char* const ReadingStdErr = "Error reading STDERR pipe : ";
} // namespace msg

// The most a single handler call gets, unless a line is longer.
constexpr size_t kSliceBytes = 64 * 1024;
// One hand-over delivers slices until this much time has gone.
constexpr std::chrono::microseconds kSliceTime{4000};

class TRedirectorThread {
public:
    // Starts the pump for runner at once.
    explicit TRedirectorThread(TRedirector* runner);
    ~TRedirectorThread();

    TRedirector* const Redirector;

    void Terminate() { terminated_.store(true); }
    bool Terminated() const { return terminated_.load(); }
    bool Finished() const { return finished_.load(); }
    // On the user-interface thread: waits for the pump to end while running
    // the steps it hands over meanwhile, so that the two never wait for each
    // other.
    void Join();

private:
    void Execute();
    void WaitForEndWhileWatched();
    bool DeliverWaitingOutput();
    void HandOver(const std::function<void()>& step);
    void ReportStepError(const std::string& message);

    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::mutex finishMutex_;
    std::condition_variable finishCv_;
    std::thread thread_;
};

class TRedirector {
public:
    TRedirector();
    ~TRedirector();
    TRedirector(const TRedirector&) = delete;
    TRedirector& operator=(const TRedirector&) = delete;

    TProcessInformation ProcessInfo;
    std::string ApplicationName;
    bool KillOnDestroy = false;
    std::string CurrentDirectory;
    const char* const* Environment = nullptr; // nullptr: ours
    Fd StdInRead, StdInWrite;
    Fd StdOutRead, StdOutWrite;
    Fd StdErrRead, StdErrWrite;
    std::unique_ptr<TRedirectorThread> PumpThread;
    TOutputEvent OnStdOut;
    TOutputEvent OnStdErr;
    TNotifyEvent OnTerminate;
    TErrorEvent OnError;
    uint16_t ShowWindow = 0; // a Windows notion; no meaning here

    // Guarded settings.
    const std::string& Commandline() const { return commandline_; }
    void SetCommandline(const std::string& value);
    // The tool's argv word by word; when set, Execute starts it as given and
    // Commandline is only what is shown of it.
    const std::vector<std::string>& Arguments() const { return arguments_; }
    void SetArguments(std::vector<std::string> words);
    bool DefaultErrorMode() const { return defaultErrorMode_; } // no meaning here
    void SetDefaultErrorMode(bool value);
    // 1 idle (nice 19), 2 normal (0), 3 high (-10), 4 realtime (-20); else
    // the child keeps our priority.
    uint8_t InititalPriority() const { return inititalPriority_; }
    void SetInititalPriority(uint8_t value);

    bool Active() const { return ProcessInfo.hProcess != 0; }
    std::string FullCommandLine() const;

    void Execute();
    // First call: SIGTERM to the tool's process group; any further call while
    // the tool still runs: SIGKILL. ExitCode has no meaning here.
    void Terminate(uint32_t ExitCode);
    void SendData(const char* Buffer, uint32_t Size);
    void SendText(const std::string& Text);

    // Ends the tool for good without raising any further event: SIGTERM to
    // its group, SIGKILL after grace, reaped before returning, or, when it
    // has not ended a few seconds after SIGKILL, reaped in the background
    // once it ends. For closing the window while a job runs.
    void Abandon(std::chrono::milliseconds grace);

    bool PumpFinished() const { return !PumpThread || PumpThread->Finished(); }
    // How the last tool ended: its exit code, 128 + the signal that ended
    // it, or -1 while it runs or when unknown.
    int ExitStatus() const { return exitStatus_; }

private:
    friend class TRedirectorThread;

    // Steps that the pump hands over to the user-interface thread; size is
    // what the pump saw waiting.
    void ReadStdOut(uint32_t size) { ReadPipe(StdOutRead, size, OnStdOut, msg::ReadingStdOut); }
    void ReadStdErr(uint32_t size) { ReadPipe(StdErrRead, size, OnStdErr, msg::ReadingStdErr); }
    // The rest of the last read, one slice per call.
    bool HasPendingSlice() const { return pendingOffset_ < pendingSize_; }
    void DeliverPendingSlice();
    void DeliverPendingSlices() { DeliverPendingSlices(std::chrono::steady_clock::now()); }
    void DeliverPendingSlices(std::chrono::steady_clock::time_point start);
    // The user-interface thread's own pass over the pipes.
    void PipesReady(bool outReady, bool errReady);
    // Ends the user-interface thread's watch; false while a pass runs.
    bool StopWatching();
    void ProcessTerminated(int exitStatus);
    void EndAfterStepError(const std::string& message);
    void RaiseOutputFailure();

    void ReadPipe(const Fd& pipe, uint32_t size, const TOutputEvent& handler, const char* failure);
    void CreatePipes();
    void ClosePipes();

    std::unique_ptr<char[]> pending_;
    size_t pendingCapacity_ = 0;
    size_t pendingSize_ = 0;
    size_t pendingOffset_ = 0;
    const TOutputEvent* pendingHandler_ = nullptr;

    std::string commandline_;
    std::vector<std::string> arguments_;
    bool defaultErrorMode_ = false;
    uint8_t inititalPriority_ = 0;
    Child child_;
    int terminateCalls_ = 0;
    int exitStatus_ = -1;
    bool stepFailed_ = false;
    std::string outputFailure_; // the first error of an output handler
    std::atomic<bool> abandoned_{false};
    WakeEvent wake_;
    std::unique_ptr<IPipeWatch> watch_;
    std::atomic<bool> watched_{false}; // read by the pump
    bool inPass_ = false;
    bool outOpen_ = false;
    bool errOpen_ = false;
};

} // namespace qm
