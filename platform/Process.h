#pragma once
// The operating system's processes and pipes, as the runner needs them.
// Every call reports failure as an errno-style code instead of throwing, so
// that the runner can raise its own messages with the code.
#include "platform/Fd.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

// Both ends close-on-exec. Returns 0 or the error code.
int MakePipe(Fd& readEnd, Fd& writeEnd);
int SetNonBlocking(const Fd& fd);
// Best effort: asks for a larger pipe buffer.
void EnlargePipe(const Fd& fd);

struct SpawnOptions {
    std::string program;            // resolved path of the executable
    std::vector<std::string> argv;  // argv[0] included
    std::string currentDirectory;   // empty: ours
    const char* const* environment = nullptr; // nullptr: ours
    bool setNice = false;
    int nice = 0;
    int stdIn = -1, stdOut = -1, stdErr = -1; // the child's ends
};

// A started child: its own process group, led by itself.
struct Child {
    int pid = 0;
    Fd exitWatch; // becomes readable when the child has ended (may be invalid)
    bool reaped = false;
};

// Returns 0, or the code of the failure (program not found, exec refused...).
int Spawn(const SpawnOptions& options, Child& child);

// Becomes program (a resolved path) with argv (argv[0] included) in this
// process; returns only on failure, with its code.
int ExecReplacing(const std::string& program, const std::vector<std::string>& argv);

// Bytes waiting in a pipe, without removing them; -1 on failure.
long BytesWaiting(const Fd& fd);
long ReadBytes(const Fd& fd, char* buffer, size_t size);
long WriteBytes(const Fd& fd, const char* buffer, size_t size);
int LastErrorCode();

// Has the child ended? It stays a zombie until Reap, so its process group
// id cannot be reused meanwhile.
bool ChildHasEnded(const Child& child);
// How an ended child ended, before Reap: its exit code, or 128 + the signal
// that ended it; -1 while it runs or when it cannot be told.
int ExitStatus(const Child& child);
// Waits up to timeoutMs (-1: no limit) for the child to end, without reaping.
bool WaitChildEnd(const Child& child, int timeoutMs);
void Reap(Child& child);
// Blocks until child pid has ended, or is no child of ours any more,
// without reaping it.
void WaitForChildEnd(int pid);
// Tests play a kernel without pidfd: children started meanwhile get no
// exit watch.
void DenyExitWatchForTests(bool deny);
// Tests play a child that never ends by replacing the wait of WaitChildEnd;
// nullptr puts the real one back.
using ChildEndWait = bool (*)(const Child& child, int timeoutMs);
void ReplaceChildEndWaitForTests(ChildEndWait wait);
// Sends SIGTERM (or SIGKILL when hard) to the child's process group.
void SignalGroup(const Child& child, bool hard);
// The one end of a child that is not let run to its end: SIGTERM to its
// group, SIGKILL after graceMs (at once for 0), reaped before returning, or,
// when even SIGKILL does not end it within a few seconds (a drive command in
// uninterruptible sleep), reaped by a thread of its own once it ends. The
// child counts as reaped from then on.
void EndChild(Child& child, int graceMs);

// Wakes a thread that waits in WaitForActivity.
class WakeEvent {
public:
    WakeEvent();
    void Signal();
    void Clear();
    int get() const { return fd_.get(); }

private:
    Fd fd_;
};

struct Activity {
    bool outReady = false, outHangup = false;
    bool errReady = false, errHangup = false;
    bool childEnded = false;
    bool woken = false;
};

// Blocks until one of the pipes has bytes or hangs up, the child ends, the
// wake event fires, or timeoutMs passes. A pipe passed as nullptr is not
// watched. When the child has no exit watch, the wait is at most 100 ms, so
// that its end is still noticed.
Activity WaitForActivity(const Fd* out, const Fd* err, const Child& child, const WakeEvent& wake,
                         int timeoutMs);

void IgnoreSigpipe();
void IgnoreFileSizeSignal();

// Blocks of 1 MiB and more get their own mapping: a growing one (the
// pane's text under a flood) is then moved by the kernel instead of copied,
// and a freed one goes back to the system at once.
void MapLargeBlocks();

} // namespace qm
