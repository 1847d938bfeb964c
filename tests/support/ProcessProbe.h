#pragma once
// Which processes of a group still run. Ended ones may linger as zombies
// until whoever adopted them reaps them; those do not count.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace qm::test {

struct ProcessStat {
    char state = 0;
    int pgrp = 0;
};

// From /proc/<pid>/stat: "pid (comm) S ppid pgrp ..."; comm may hold blanks.
inline bool ReadStat(int pid, ProcessStat& stat)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* f = std::fopen(path, "r");
    if (!f)
        return false;
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    const char* close = std::strrchr(buf, ')');
    int ppid = 0;
    return close && std::sscanf(close + 1, " %c %d %d", &stat.state, &ppid, &stat.pgrp) == 3;
}

inline bool IsRunning(int pid)
{
    ProcessStat stat;
    return ReadStat(pid, stat) && stat.state != 'Z' && stat.state != 'X';
}

inline std::vector<int> LiveProcessesOfGroup(int pgid)
{
    std::vector<int> live;
    DIR* proc = opendir("/proc");
    if (!proc)
        return live;
    while (dirent* e = readdir(proc)) {
        const int pid = std::atoi(e->d_name);
        ProcessStat stat;
        if (pid > 0 && ReadStat(pid, stat) && stat.pgrp == pgid && stat.state != 'Z' && stat.state != 'X')
            live.push_back(pid);
    }
    closedir(proc);
    return live;
}

// A SIGKILL takes effect a moment after it is sent: wait (on the process
// itself, not on a clock) until pid has ended, at most limitMs.
inline bool EndsWithin(int pid, int limitMs)
{
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return !IsRunning(pid);
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, limitMs);
    ::close(fd);
    return !IsRunning(pid);
}

// Whether pid, not our child, has ended and been reaped by its parent, at
// most limitMs. A process descriptor tells the reaping (POLLHUP) on newer
// kernels; older ones tell only the end (POLLIN), after which /proc is looked
// at until the entry goes.
inline bool ReapedWithin(int pid, int limitMs)
{
    ProcessStat stat;
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return !ReadStat(pid, stat); // gone already
    bool reaped = false;
    for (int waited = 0; !reaped && waited <= limitMs;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, limitMs - waited) <= 0)
            break;
        reaped = (p.revents & POLLHUP) || !ReadStat(pid, stat);
        if (!reaped) {
            ::usleep(5000);
            waited += 5;
        }
    }
    ::close(fd);
    return reaped;
}

inline bool GroupEndsWithin(int pgid, int limitMs)
{
    for (int pid : LiveProcessesOfGroup(pgid)) {
        if (!EndsWithin(pid, limitMs))
            return false;
    }
    return true;
}

// CPU time of this process so far, all threads, user and system.
inline double ProcessCpuMs()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

} // namespace qm::test
