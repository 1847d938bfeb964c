#include "platform/Process.h"

#include "platform/Eintr.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qm {

int MakePipe(Fd& readEnd, Fd& writeEnd)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return errno;
    readEnd.reset(fds[0]);
    writeEnd.reset(fds[1]);
    return 0;
}

int SetNonBlocking(const Fd& fd)
{
    int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) < 0)
        return errno;
    return 0;
}

void EnlargePipe(const Fd& fd)
{
#ifdef F_SETPIPE_SZ
    ::fcntl(fd.get(), F_SETPIPE_SZ, 1 << 20);
#else
    (void)fd;
#endif
}

namespace {

int OpenPidFd(int pid)
{
#ifdef SYS_pidfd_open
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        return fd;
    }
#endif
    (void)pid;
    return -1;
}

// Marks every descriptor from 3 up close-on-exec, so that the child keeps
// only its three standard ends (and our error pipe stays open until exec).
void MarkHigherFdsCloseOnExec()
{
#if defined(SYS_close_range)
    constexpr unsigned kCloseRangeCloexec = 1u << 2;
    if (::syscall(SYS_close_range, 3u, ~0u, kCloseRangeCloexec) == 0)
        return;
#endif
    long max = ::sysconf(_SC_OPEN_MAX);
    if (max < 0 || max > 65536)
        max = 65536;
    for (int fd = 3; fd < max; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

void PutOnStandardFd(int fd, int target)
{
    if (fd == target) {
        ::fcntl(fd, F_SETFD, 0);
    } else {
        ::dup2(fd, target);
    }
}

} // namespace

namespace {
std::atomic<bool> denyExitWatch{false};
} // namespace

void DenyExitWatchForTests(bool deny) { denyExitWatch.store(deny); }

int ExecReplacing(const std::string& program, const std::vector<std::string>& argv)
{
    std::vector<char*> words;
    for (const std::string& word : argv)
        words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    ::execv(program.c_str(), words.data());
    return errno;
}

int Spawn(const SpawnOptions& options, Child& child)
{
    // Everything the child needs is prepared here: after fork only
    // async-signal-safe calls are allowed.
    std::vector<char*> argv;
    argv.reserve(options.argv.size() + 1);
    for (const auto& word : options.argv)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    char* const* envp = options.environment ? const_cast<char* const*>(options.environment) : environ;
    const char* program = options.program.c_str();
    const char* cwd = options.currentDirectory.empty() ? nullptr : options.currentDirectory.c_str();

    // The standard ends must not sit on 0..2 of each other's targets when
    // dup2'd; move any that lie there out of the way first.
    Fd moved[3];
    int ends[3] = {options.stdIn, options.stdOut, options.stdErr};
    for (int i = 0; i < 3; ++i) {
        if (ends[i] >= 0 && ends[i] < 3 && ends[i] != i) {
            int fd = ::fcntl(ends[i], F_DUPFD_CLOEXEC, 3);
            if (fd < 0)
                return errno;
            moved[i].reset(fd);
            ends[i] = fd;
        }
    }

    Fd errRead, errWrite;
    if (int rc = MakePipe(errRead, errWrite))
        return rc;

    const pid_t parent = ::getpid();
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);

    pid_t pid = ::fork();
    if (pid == 0) {
        // IMPORTANT: the child of a multi-threaded parent. No allocation, no
        // locks, no C++ library calls until exec: only system calls.
        for (int sig = 1; sig < NSIG; ++sig) {
            if (sig != SIGKILL && sig != SIGSTOP)
                ::signal(sig, SIG_DFL);
        }
        sigset_t none;
        sigemptyset(&none);
        ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
        ::setpgid(0, 0);
        // Should we die without ending the tool (killed, crashed), the
        // tool goes with us rather than run on unseen.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        if (options.setNice)
            ::setpriority(PRIO_PROCESS, 0, options.nice); // best effort
        PutOnStandardFd(ends[0], 0);
        PutOnStandardFd(ends[1], 1);
        PutOnStandardFd(ends[2], 2);
        MarkHigherFdsCloseOnExec();
        int err = 0;
        if (cwd && ::chdir(cwd) != 0)
            err = errno;
        if (!err) {
            ::execve(program, argv.data(), envp);
            err = errno;
        }
        ssize_t ignored = ::write(errWrite.get(), &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    int forkErr = errno;
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (pid < 0)
        return forkErr;

    // Set the group from this side too, so that it exists before we signal.
    ::setpgid(pid, pid);
    errWrite.reset();
    int childErr = 0;
    const ssize_t n = RetryOnEintr([&] { return ::read(errRead.get(), &childErr, sizeof childErr); });
    if (n == static_cast<ssize_t>(sizeof childErr)) {
        int status;
        RetryOnEintr([&] { return ::waitpid(pid, &status, 0); });
        return childErr ? childErr : ENOEXEC;
    }

    child.pid = pid;
    child.exitWatch.reset(denyExitWatch.load() ? -1 : OpenPidFd(pid));
    child.reaped = false;
    return 0;
}

long BytesWaiting(const Fd& fd)
{
    int n = 0;
    if (::ioctl(fd.get(), FIONREAD, &n) != 0)
        return -1;
    return n;
}

long ReadBytes(const Fd& fd, char* buffer, size_t size)
{
    return static_cast<long>(RetryOnEintr([&] { return ::read(fd.get(), buffer, size); }));
}

long WriteBytes(const Fd& fd, const char* buffer, size_t size)
{
    return static_cast<long>(RetryOnEintr([&] { return ::write(fd.get(), buffer, size); }));
}

int LastErrorCode() { return errno; }

bool ChildHasEnded(const Child& child)
{
    if (child.pid <= 0 || child.reaped)
        return true;
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    const int rc = RetryOnEintr(
        [&] { return ::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT); });
    if (rc < 0)
        return errno == ECHILD;
    return info.si_pid != 0;
}

int ExitStatus(const Child& child)
{
    if (child.pid <= 0 || child.reaped)
        return -1;
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    const int rc = RetryOnEintr(
        [&] { return ::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT); });
    if (rc < 0 || info.si_pid == 0)
        return -1;
    return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

namespace {

std::atomic<ChildEndWait> replacedWait{nullptr};

// How long the end of a child waits after SIGKILL before leaving the
// reaping to a thread.
constexpr int kKillWaitMs = 3000;

// Leaves the reaping to a thread of its own, which waits for the end. The
// child counts as reaped from now on.
void ReapWhenEnded(Child& child)
{
    if (child.pid > 0 && !child.reaped) {
        const int pid = child.pid;
        try {
            std::thread([pid] {
                int status;
                RetryOnEintr([&] { return ::waitpid(pid, &status, 0); });
            }).detach();
        } catch (const std::system_error&) {
            // No thread to spare: a zombie left behind beats a window that
            // cannot close.
        }
        child.reaped = true;
    }
    child.exitWatch.reset();
}

} // namespace

void ReplaceChildEndWaitForTests(ChildEndWait wait) { replacedWait.store(wait); }

bool WaitChildEnd(const Child& child, int timeoutMs)
{
    if (ChildEndWait wait = replacedWait.load())
        return wait(child, timeoutMs);
    if (ChildHasEnded(child))
        return true;
    if (child.exitWatch.valid()) {
        pollfd p{child.exitWatch.get(), POLLIN, 0};
        RetryOnEintr([&] { return ::poll(&p, 1, timeoutMs); });
        return ChildHasEnded(child);
    }
    // No exit watch on this kernel: look every 10 ms.
    for (int waited = 0; timeoutMs < 0 || waited < timeoutMs; waited += 10) {
        ::usleep(10000);
        if (ChildHasEnded(child))
            return true;
    }
    return ChildHasEnded(child);
}

void WaitForChildEnd(int pid)
{
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    RetryOnEintr([&] { return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT); });
}

void Reap(Child& child)
{
    if (child.pid > 0 && !child.reaped) {
        int status;
        RetryOnEintr([&] { return ::waitpid(child.pid, &status, 0); });
        child.reaped = true;
    }
    child.exitWatch.reset();
}

void SignalGroup(const Child& child, bool hard)
{
    if (child.pid > 0 && !child.reaped)
        ::kill(-child.pid, hard ? SIGKILL : SIGTERM);
}

void EndChild(Child& child, int graceMs)
{
    if (child.pid > 0 && !child.reaped) {
        if (graceMs > 0) {
            SignalGroup(child, false);
            WaitChildEnd(child, graceMs);
        }
        SignalGroup(child, true);
        // A tool stuck in a drive command can outlive SIGKILL for as long as
        // the drive takes; nobody may wait that long for it.
        if (WaitChildEnd(child, kKillWaitMs))
            Reap(child);
        else
            ReapWhenEnded(child);
    }
    child.exitWatch.reset();
}

WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void WakeEvent::Signal()
{
    uint64_t one = 1;
    ssize_t ignored = ::write(fd_.get(), &one, sizeof one);
    (void)ignored;
}

void WakeEvent::Clear()
{
    uint64_t value;
    ssize_t ignored = ::read(fd_.get(), &value, sizeof value);
    (void)ignored;
}

Activity WaitForActivity(const Fd* out, const Fd* err, const Child& child, const WakeEvent& wake,
                         int timeoutMs)
{
    pollfd fds[4];
    int count = 0;
    int outIndex = -1, errIndex = -1, childIndex = -1;
    if (out) {
        outIndex = count;
        fds[count++] = {out->get(), POLLIN, 0};
    }
    if (err) {
        errIndex = count;
        fds[count++] = {err->get(), POLLIN, 0};
    }
    if (child.exitWatch.valid()) {
        childIndex = count;
        fds[count++] = {child.exitWatch.get(), POLLIN, 0};
    } else if (timeoutMs < 0 || timeoutMs > 100) {
        timeoutMs = 100;
    }
    const int wakeIndex = count;
    fds[count++] = {wake.get(), POLLIN, 0};

    Activity a;
    int rc = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
    if (rc <= 0)
        return a;
    auto ready = [&](int i) { return i >= 0 && (fds[i].revents & POLLIN); };
    auto hangup = [&](int i) { return i >= 0 && (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)); };
    a.outReady = ready(outIndex);
    a.outHangup = hangup(outIndex);
    a.errReady = ready(errIndex);
    a.errHangup = hangup(errIndex);
    a.childEnded = childIndex >= 0 && fds[childIndex].revents != 0;
    a.woken = fds[wakeIndex].revents != 0;
    return a;
}

namespace {

// Tools get every signal's default back before exec.
void IgnoreSignal(int sig)
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = SIG_IGN;
    ::sigaction(sig, &sa, nullptr);
}

} // namespace

void IgnoreSigpipe() { IgnoreSignal(SIGPIPE); }

// Under a file size limit (ulimit -f) a write past it would end us, and with
// us the tool, perhaps half way through a disc; ignored, the write fails with
// EFBIG and is told like a full disk.
void IgnoreFileSizeSignal() { IgnoreSignal(SIGXFSZ); }

void MapLargeBlocks()
{
#ifdef __GLIBC__
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

} // namespace qm
