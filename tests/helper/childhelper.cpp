// One helper program for the runner's tests; the first argument picks what it
// does. Plain POSIX so that it behaves the same under every sanitizer.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void Put(int fd, const std::string& s)
{
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

void SleepMs(long ms)
{
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

long NowUs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000L + ts.tv_nsec / 1000;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "silent";
    auto arg = [&](int i) { return std::string(i < argc ? argv[i] : ""); };

    if (what == "silent")
        return 0;
    if (what == "out") { // out TEXT: TEXT on stdout, then exit at once
        Put(1, arg(2));
        return 0;
    }
    if (what == "err") {
        Put(2, arg(2));
        return 0;
    }
    if (what == "argv") { // each word as [word] on its own line
        for (int i = 0; i < argc; ++i)
            Put(1, std::string("[") + argv[i] + "]\n");
        return 0;
    }
    if (what == "fds") { // which descriptors beyond 0..2 the child has
        std::string open;
        for (int fd = 3; fd < 1024; ++fd) {
            if (fcntl(fd, F_GETFD) != -1)
                open += std::to_string(fd) + " ";
        }
        Put(1, "fds:" + open + "\n");
        return 0;
    }
    if (what == "nice") {
        errno = 0;
        Put(1, "nice " + std::to_string(getpriority(PRIO_PROCESS, 0)) + "\n");
        return 0;
    }
    if (what == "order") { // order FIFO: stderr then stdout, both waiting at once
        Put(2, "x");
        char c;
        if (read(0, &c, 1) != 1)
            return 1;
        Put(2, "E");
        Put(1, "O");
        int fd = open(arg(2).c_str(), O_WRONLY);
        Put(fd, "d");
        close(fd);
        return 0;
    }
    if (what == "echo") { // each byte read reported as its code, until 'q' or EOF
        Put(1, "ready\n");
        char c;
        while (read(0, &c, 1) == 1) {
            Put(1, "got " + std::to_string(static_cast<unsigned char>(c)) + "\n");
            if (c == 'q')
                break;
        }
        return 0;
    }
    if (what == "ignore-term") {
        signal(SIGTERM, SIG_IGN);
        Put(1, "ready\n");
        for (;;)
            pause();
    }
    if (what == "exit") // exit N: ends with code N
        return std::atoi(arg(2).c_str());
    if (what == "kill-self") {
        raise(SIGKILL);
        return 0;
    }
    if (what == "close-sleep") { // close-sleep MS: closes stdout and stderr, then sleeps
        Put(1, "closing\n");
        close(1);
        close(2);
        SleepMs(std::atol(arg(2).c_str()));
        return 0;
    }
    if (what == "sleep") { // sleep MS, silent
        SleepMs(std::atol(arg(2).c_str()));
        return 0;
    }
    if (what == "grandchild") { // leaves a child that holds the pipes open
        pid_t pid = fork();
        if (pid == 0) {
            SleepMs(600000);
            _exit(0);
        }
        Put(1, "grandchild " + std::to_string(pid) + "\n");
        return 0;
    }
    if (what == "grandchild-flood") { // leaves a child that writes for ever
        if (fork() == 0) {
            static char block[4096];
            std::memset(block, 'y', sizeof block);
            for (;;)
                if (write(1, block, sizeof block) < 0)
                    _exit(0);
        }
        Put(2, "left a writer behind\n");
        return 0;
    }
    if (what == "lines") { // lines N MS: N lines "T<microseconds>" every MS
        long n = std::atol(arg(2).c_str());
        long ms = std::atol(arg(3).c_str());
        for (long i = 0; i < n; ++i) {
            Put(1, "T" + std::to_string(NowUs()) + "\n");
            SleepMs(ms);
        }
        return 0;
    }
    if (what == "flood" || what == "floodlines") { // flood BYTES on stdout, fast; floodlines: lines of 64
        long long left = std::atoll(arg(2).c_str());
        static char block[65536];
        std::memset(block, 'x', sizeof block);
        if (what == "floodlines") {
            for (size_t i = 63; i < sizeof block; i += 64)
                block[i] = '\n';
        }
        while (left > 0) {
            size_t n = left < static_cast<long long>(sizeof block) ? static_cast<size_t>(left) : sizeof block;
            ssize_t w = write(1, block, n);
            if (w <= 0)
                return 1;
            left -= w;
        }
        return 0;
    }
    if (what == "shortlines") { // shortlines N: N short numbered lines, fast
        long n = std::atol(arg(2).c_str());
        std::string chunk;
        for (long i = 0; i < n; ++i) {
            chunk += "line " + std::to_string(i) + "\n";
            if (chunk.size() > 60000) {
                Put(1, chunk);
                chunk.clear();
            }
        }
        Put(1, chunk);
        return 0;
    }
    if (what == "longline") { // longline BYTES: one line of BYTES, then its end
        std::string line(static_cast<size_t>(std::atoll(arg(2).c_str())), 'z');
        Put(1, line + "\n");
        return 0;
    }
    if (what == "longlines") { // longlines N BYTES: N lines of BYTES each
        const std::string line = std::string(static_cast<size_t>(std::atoll(arg(3).c_str())), 'z') + "\n";
        for (long i = std::atol(arg(2).c_str()); i > 0; --i)
            Put(1, line);
        return 0;
    }
    if (what == "paced") { // paced N PERIOD_MS WORK_MS: a writer held to the drive's pace
        // Each step does WORK_MS of CPU work (filling the buffer), then waits
        // for its slot, every PERIOD_MS from the start, and says so as cdrdao
        // does. A starved step only catches up, never waits more.
        const long n = std::atol(arg(2).c_str()), period = std::atol(arg(3).c_str()), work = std::atol(arg(4).c_str());
        timespec start;
        clock_gettime(CLOCK_MONOTONIC, &start);
        volatile unsigned long sink = 0;
        for (long i = 1; i <= n; ++i) {
            timespec cpu;
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            const long until = cpu.tv_sec * 1000000L + cpu.tv_nsec / 1000 + work * 1000;
            for (long now = 0; now < until;) {
                for (int k = 0; k < 10000; ++k)
                    sink = sink * 31 + static_cast<unsigned long>(k);
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                now = cpu.tv_sec * 1000000L + cpu.tv_nsec / 1000;
            }
            const long slotNs = start.tv_nsec + (i * period % 1000) * 1000000L;
            timespec slot{start.tv_sec + i * period / 1000 + slotNs / 1000000000L, slotNs % 1000000000L};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &slot, nullptr) == EINTR) {
            }
            Put(2, "Wrote " + std::to_string(i) + " of " + std::to_string(n) + " MB (Buffers 100%  99%).\r");
        }
        return 0;
    }
    if (what == "progress") { // progress N: cdrdao progress lines ended by CR
        long n = std::atol(arg(2).c_str());
        std::string chunk;
        for (long i = 0; i < n; ++i) {
            chunk += "Wrote 5 of 650 MB (Buffers 100%  98%).\r";
            if (chunk.size() > 60000) {
                Put(2, chunk);
                chunk.clear();
            }
        }
        Put(2, chunk);
        return 0;
    }
    Put(2, "childhelper: unknown behaviour " + what + "\n");
    return 2;
}
