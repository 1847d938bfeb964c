// Prints, in one run, how the runner compares with QProcess on the same
// child (output latency, throughput, CPU time while a job is silent), and
// how the real window takes floods of output: the longest gap between timer
// ticks on the user-interface thread, and how much memory grows; the
// progress flood runs with the progress parser in the path and without it,
// and the parser alone shows its cost per line; what a screen reader's
// questions to the pane cost after a flood.
// "pacedwrite" prints how a writer held to the drive's pace keeps it through
// the real job path while stress-ng loads every core, at the priority the
// job gives it and, for contrast, at the idle priority of other tools.
//   QT_QPA_PLATFORM=offscreen build/bench/quillmoor_bench [floods [N] | runner | throughput | pane | pacedwrite [ROUNDS]]
#include "commands/Commands.h"
#include "commands/JobPlan.h"
#include "jobs/JobControl.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/qt/QtPlatform.h"
#include "tests/support/CommandLine.h"
#include "runner/Redirector.h"
#include "ui/Application.h"
#include "ui/ConsolePane.h"
#include "ui/MainWindow.h"
#include "ui/ProgressWatch.h"
#include "jobs/ProgressParser.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <string>
#include <functional>
#include <memory>
#include <ctime>
#include <sys/resource.h>
#include <vector>

using namespace qm;

namespace {

long NowUs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000L + ts.tv_nsec / 1000;
}

long ThreadCpuUs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000000L + ts.tv_nsec / 1000;
}

long StatusKb(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) == 0)
            kb = std::atol(line + n);
    }
    std::fclose(f);
    return kb;
}
long RssKb() { return StatusKb("VmRSS:"); }
long PeakRssKb() { return StatusKb("VmHWM:"); }
// The peak starts again from the present size.
void ResetPeakRss()
{
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double CpuMs()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

class QuietDesktop : public IDesktop {
public:
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    bool RunSaveDialog(TSaveDialog&) override { return false; }
    bool RunFolderDialog(TJvBrowseFolder&) override { return false; }
    void Open(const std::string&) override {}
};

// Collects "T<us>" lines split across deliveries and records each latency.
struct LatencyProbe {
    std::string pending;
    std::vector<long> samples;
    void Feed(const char* b, size_t n)
    {
        const long now = NowUs();
        pending.append(b, n);
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            if (pending[0] == 'T')
                samples.push_back(now - std::atol(pending.c_str() + 1));
            pending.erase(0, nl + 1);
        }
    }
    std::pair<double, double> P50P99()
    {
        std::sort(samples.begin(), samples.end());
        if (samples.empty())
            return {0, 0};
        return {samples[samples.size() / 2] / 1000.0, samples[samples.size() * 99 / 100] / 1000.0};
    }
};

// Rounds of the latency and throughput figures, the two readers in turns.
constexpr int kRounds = 6;

// The runner first in one round, QProcess first in the next.
void InTurns(const std::function<void()>& ours, const std::function<void()>& theirs, int rounds = kRounds)
{
    for (int round = 0; round < rounds; ++round) {
        (round % 2 == 0 ? ours : theirs)();
        (round % 2 == 0 ? theirs : ours)();
    }
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void RunRunner(const std::string& args, const TOutputEvent& out)
{
    QEventLoop loop;
    TRedirector r;
    r.OnStdOut = out;
    r.OnStdErr = out;
    r.OnTerminate = [&](TRedirector*) { QTimer::singleShot(0, &loop, &QEventLoop::quit); };
    r.SetProgram(SplitCommandLine(std::string(CHILDHELPER) + " " + args));
    r.Execute();
    loop.exec();
}

void RunQProcess(const QStringList& args, const std::function<void(const QByteArray&)>& out)
{
    QEventLoop loop;
    QProcess p;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, [&] { out(p.readAllStandardOutput()); });
    QObject::connect(&p, &QProcess::finished, [&] {
        out(p.readAllStandardOutput());
        loop.quit();
    });
    p.start(CHILDHELPER, args);
    loop.exec();
}

// What a running screen reader turns on (QAccessible::setActive only tells
// observers).
void SetAccessibilityActive(bool on)
{
    if (QPlatformAccessibility* a = QGuiApplicationPrivate::platformIntegration()->accessibility())
        a->setActive(on);
}

// What a screen reader asks of the pane after a flood of 300,000 lines:
// the line, the word and the character at an offset.
void PaneQueries()
{
    ConsolePane pane(nullptr);
    for (int i = 0; i < 300000; ++i)
        pane.Lines().Add("Wrote " + std::to_string(i) + " of 650 MB");
    pane.Sync();
    while (pane.Pending())
        QCoreApplication::processEvents();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&pane)->textInterface();
    const int middle = text->characterCount() / 2;
    const std::pair<const char*, QAccessible::TextBoundaryType> asks[] = {
        {"pane, 300,000 lines: the line at an offset", QAccessible::LineBoundary},
        {"pane, 300,000 lines: the word at an offset", QAccessible::WordBoundary},
        {"pane, 300,000 lines: the character at one", QAccessible::CharBoundary},
    };
    std::printf("\n");
    for (const auto& [name, type] : asks) {
        QElapsedTimer t;
        t.start();
        long rounds = 0;
        do {
            int start = 0, end = 0;
            text->textAtOffset(middle, type, &start, &end);
            ++rounds;
        } while (t.nsecsElapsed() < 300 * 1000 * 1000);
        std::printf("%-44s %11.1f us\n", name, t.nsecsElapsed() / 1e3 / rounds);
    }
}

} // namespace


// A job's view that keeps nothing but the pane.
class BareView : public IJobView {
public:
    void SetTabsEnabled(bool) override {}
    ConsoleLines& Pane() override { return pane_; }
    void PaneChanged() override {}
    void ShowError(const std::string& m) override { std::fprintf(stderr, "error: %s\n", m.c_str()); }
    bool KeepLog() const override { return false; }
    std::string StampNow() const override { return {}; }

private:
    ConsoleLines pane_;
};

class StepCounter : public JobObserver {
public:
    explicit StepCounter(QEventLoop& loop) : loop_(loop) {}
    void LinePlaced(const std::string& line) override { steps += line.rfind("Wrote ", 0) == 0; }
    void Completed(int) override { QTimer::singleShot(0, &loop_, &QEventLoop::quit); }
    int steps = 0;

private:
    QEventLoop& loop_;
};

constexpr int kPacedSteps = 40;
constexpr int kPacedPeriodMs = 100;
constexpr int kPacedWorkMs = 5;  // CPU time per step: the reader filling the buffer
constexpr int kPacedLimitMs = 60000;

// Runs a job of this kind as the window launches it (its priority is the
// plan's), its tool the stand-in; its pace: the steps it made in their due
// time over the time they took (1 keeps the drive's pace).
double PacedJob(JobKind kind, const JobSettings& s)
{
    BareView view;
    JobControl jobs(view);
    QEventLoop loop;
    JobLaunch launch = LaunchOf(kind, s);
    launch.banner = "pace";
    launch.fold = OutputFold::Write;
    launch.openLog = false;
    auto counter = std::make_shared<StepCounter>(loop);
    launch.observer = counter;
    QElapsedTimer clock;
    clock.start();
    jobs.Launch(std::move(launch));
    // A starved tool is stopped at the limit; its pace so far is the figure.
    QTimer::singleShot(kPacedLimitMs, &loop, [&] { jobs.Terminate(); });
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    return counter->steps * (kPacedPeriodMs / 1000.0) / seconds;
}

double LoadAverage()
{
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}

int PacedWrite(int rounds)
{
    QTemporaryDir tools;
    QFile standIn(tools.filePath("cdrdao"));
    if (!standIn.open(QIODevice::WriteOnly))
        return 1;
    standIn.write(QStringLiteral("#!/bin/sh\nexec '%1' paced %2 %3 %4\n")
                      .arg(QString::fromUtf8(CHILDHELPER))
                      .arg(kPacedSteps)
                      .arg(kPacedPeriodMs)
                      .arg(kPacedWorkMs)
                      .toUtf8());
    standIn.close();
    standIn.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    SetExecutableDirForTesting(tools.path().toStdString());
    SetSearchDirsForTesting({});

    JobSettings s;
    s.reader = "/dev/sr0 : ACME, READER, 1.0";
    s.writer = "/dev/sr1 : ACME, WRITER, 2.0";
    s.writeTocFile = s.readTocFile = "disc.toc";
    s.readBinFile = "disc.bin";
    const JobKind write = JobKind::WriteImage; // a job that writes a disc: normal priority
    const JobKind read = JobKind::ReadCd;      // one that does not: idle priority
    if (!LaunchOf(write, s).writesDisc || LaunchOf(read, s).writesDisc) {
        std::fprintf(stderr, "the plan no longer tells a write from a read\n");
        return 1;
    }
    std::printf("paced write: %d steps of %d ms, %d ms CPU each, %d round(s)\n", kPacedSteps, kPacedPeriodMs,
                kPacedWorkMs, rounds);

    // Two busy workers for every core, four at least: a desktop whose every
    // core is taken (a build, a video call) whatever the machine's size.
    const int stressors = std::max(4, 2 * QThread::idealThreadCount());
    std::vector<double> idleWrite, idleRead, loadedWrite, loadedRead;
    double loadBefore = 0, loadUnder = 0;
    for (int round = 0; round < rounds; ++round) {
        loadBefore = LoadAverage();
        idleWrite.push_back(PacedJob(write, s));
        idleRead.push_back(PacedJob(read, s));
        QProcess stress;
        stress.start("stress-ng", {"--cpu", QString::number(stressors), "--timeout", "300", "--quiet"});
        if (!stress.waitForStarted()) {
            std::fprintf(stderr, "stress-ng is missing (Debian's stress-ng package)\n");
            return 1;
        }
        QThread::msleep(1500); // its workers under way
        loadedWrite.push_back(PacedJob(write, s));
        loadedRead.push_back(PacedJob(read, s));
        loadUnder = LoadAverage();
        stress.terminate();
        stress.waitForFinished(10000);
    }
    const double w0 = Median(idleWrite), r0 = Median(idleRead), w1 = Median(loadedWrite), r1 = Median(loadedRead);
    std::printf("%-44s %14s %14s\n", "pace (1 = the drive's)", "nice 0 (write)", "nice 19");
    std::printf("%-44s %14.3f %14.3f\n", "  machine as it is (load before)", w0, r0);
    std::printf("%-44s %14.3f %14.3f\n", ("  with stress-ng --cpu " + std::to_string(stressors)).c_str(), w1, r1);
    std::printf("%-44s %14.2f %14.2f\n", "  loaded / as it is (goal >= 0.9 for writes)", w1 / w0, r1 / r0);
    std::printf("load average: %.1f before, %.1f under stress\n", loadBefore, loadUnder);
    return 0;
}

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    InstallQtPlatform();
    QuietDesktop quiet;
    SetDesktop(&quiet);

    // "floods" runs the window floods only, "runner" the runner's figures
    // only, "throughput" that figure alone.
    const bool floodsOnly = argc > 1 && std::strcmp(argv[1], "floods") == 0;
    const bool throughputOnly = argc > 1 && std::strcmp(argv[1], "throughput") == 0;
    const bool runnerOnly = throughputOnly || (argc > 1 && std::strcmp(argv[1], "runner") == 0);
    if (argc > 1 && std::strcmp(argv[1], "pacedwrite") == 0)
        return PacedWrite(argc > 2 ? std::max(1, std::atoi(argv[2])) : 1);
    if (argc > 1 && std::strcmp(argv[1], "pane") == 0) {
        PaneQueries();
        return 0;
    }
    std::printf("%-44s %14s %14s\n", "figure", "TRedirector", "QProcess");

    // 1. Latency: one short line every 10 ms, in 60 rounds of 10 lines, the
    // two readers in turns like the throughput below, so that a busy spell
    // of the machine falls on both alike. Where a child lands on the cores
    // sets how soon its writes wake the reader for its whole life (a
    // child's median read from 20 to 94 us, for either reader), so each
    // reader gets many short children rather than a few long ones.
    if (!floodsOnly && !throughputOnly) {
        LatencyProbe ours, theirs;
        auto runOurs = [&] {
            RunRunner("lines 10 10", [&](TRedirector*, const char* b, uint32_t n) { ours.Feed(b, n); });
        };
        auto runTheirs = [&] {
            RunQProcess({"lines", "10", "10"}, [&](const QByteArray& a) { theirs.Feed(a.constData(), a.size()); });
        };
        InTurns(runOurs, runTheirs, 60);
        auto [o50, o99] = ours.P50P99();
        auto [t50, t99] = theirs.P50P99();
        std::printf("%-44s %11.3f ms %11.3f ms\n", "latency write->handler p50", o50, t50);
        std::printf("%-44s %11.3f ms %11.3f ms\n", "latency write->handler p99", o99, t99);
    }

    // 2. Throughput: 256 MiB into a handler that only counts, then the same
    // in lines of 64 bytes, which reach the handler in slices. The load of
    // the machine swings one run by a third, so each is run in rounds, the
    // two readers in turns (one first, then the other first), and the
    // medians are compared.
    if (!floodsOnly) {
        for (const char* what : {"flood", "floodlines"}) {
            const long long total = 256LL << 20;
            std::vector<double> ours, theirs;
            long long ourBytes = 0, theirBytes = 0;
            long ourCalls = 0, theirCalls = 0;
            // The reader's own CPU time: what the load of the machine does
            // not move as much as the wall clock.
            double ourCpu = 0, theirCpu = 0;
            auto runOurs = [&] {
                long long bytes = 0;
                const double cpu = CpuMs();
                QElapsedTimer t;
                t.start();
                RunRunner(std::string(what) + " " + std::to_string(total), [&](TRedirector*, const char*, uint32_t n) {
                    bytes += n;
                    ++ourCalls;
                });
                ours.push_back(bytes / (t.nsecsElapsed() / 1e9) / (1 << 20));
                ourCpu += CpuMs() - cpu;
                ourBytes += bytes;
            };
            auto runTheirs = [&] {
                long long bytes = 0;
                const double cpu = CpuMs();
                QElapsedTimer t;
                t.start();
                RunQProcess({what, QString::number(total)}, [&](const QByteArray& a) {
                    bytes += a.size();
                    ++theirCalls;
                });
                theirs.push_back(bytes / (t.nsecsElapsed() / 1e9) / (1 << 20));
                theirCpu += CpuMs() - cpu;
                theirBytes += bytes;
            };
            InTurns(runOurs, runTheirs);
            const bool lines = std::strcmp(what, "floodlines") == 0;
            std::printf("%-44s %9.0f MiB/s %9.0f MiB/s\n",
                        lines ? "throughput, 256 MiB in lines of 64" : "throughput, 256 MiB", Median(ours), Median(theirs));
            std::printf("%-44s %9.0f-%-5.0f     %9.0f-%-5.0f\n", "  slowest-fastest of the rounds",
                        *std::min_element(ours.begin(), ours.end()), *std::max_element(ours.begin(), ours.end()),
                        *std::min_element(theirs.begin(), theirs.end()), *std::max_element(theirs.begin(), theirs.end()));
            std::printf("%-44s %11.0f ms %11.0f ms\n", "  the reader's CPU time per GiB", ourCpu / (ourBytes / double(1 << 30)),
                        theirCpu / (theirBytes / double(1 << 30)));
            if (!lines)
                std::printf("%-44s %11.0f KiB %11.0f KiB\n", "  bytes per handler call",
                            ourBytes / 1024.0 / std::max(1L, ourCalls), theirBytes / 1024.0 / std::max(1L, theirCalls));
        }
    }

    // 3. CPU time of this program while a job sleeps 10 s without output.
    if (!floodsOnly && !throughputOnly) {
        double before = CpuMs();
        RunRunner("sleep 10000", [](TRedirector*, const char*, uint32_t) {});
        const double ours = CpuMs() - before;
        before = CpuMs();
        RunQProcess({"sleep", "10000"}, [](const QByteArray&) {});
        const double theirs = CpuMs() - before;
        std::printf("%-44s %11.1f ms %11.1f ms\n", "CPU time during a silent 10 s job", ours, theirs);
        // A tool that closed its output and sleeps: the pipes hang up at
        // once, and a loop left watching them would spin for the 10 s.
        before = CpuMs();
        RunRunner("close-sleep 10000", [](TRedirector*, const char*, uint32_t) {});
        const double oursClosed = CpuMs() - before;
        before = CpuMs();
        RunQProcess({"close-sleep", "10000"}, [](const QByteArray&) {});
        const double theirsClosed = CpuMs() - before;
        std::printf("%-44s %11.1f ms %11.1f ms\n", "CPU time, 10 s after the tool closed its output", oursClosed,
                    theirsClosed);
    }

    // 4. Floods through the real window: how long the longest gap between
    // timer ticks on this thread gets, and how much resident memory grows.
    if (!runnerOnly) {
        // As the program does; after the figures above, so that QProcess
        // is measured with the allocator as it comes.
        MapLargeBlocks();
        QTemporaryDir noTools;
        SetExecutableDirForTesting(noTools.path().toStdString());
        SetSearchDirsForTesting({});
        struct Flood {
            const char* name;
            const char* args;
            OutputFold fold;
            bool progress = false; // the progress parser follows the job
            bool accessible = false; // as while a screen reader runs
        };
        const Flood floods[] = {
            {"300,000 short lines, plain handler", "shortlines 300000", OutputFold::Plain},
            {"one 5 MB line, plain handler", "longline 5000000", OutputFold::Plain},
            {"20 MB without a line end, plain handler", "flood 20000000", OutputFold::Plain},
            {"1e6 progress lines, read handler", "progress 1000000", OutputFold::Read},
            {"the same, progress parser in the path", "progress 1000000", OutputFold::Read, true},
            {"2,200,000 short lines, plain handler", "shortlines 2200000", OutputFold::Plain},
            {"300,000 short lines, accessibility on", "shortlines 300000", OutputFold::Plain, false, true},
            {"20 MB without a line end, accessibility on", "flood 20000000", OutputFold::Plain, false, true},
            {"200 lines of 1 MB, read handler", "longlines 200 1000000", OutputFold::Read},
            {"the same, accessibility on", "longlines 200 1000000", OutputFold::Read, false, true},
        };
        std::printf("\n%-40s %9s %13s %13s %11s %7s\n", "flood through the window", "time", "longest stall",
                    "its CPU time", "peak RSS +", "lines");
        // "floods N" runs the Nth only. Otherwise each runs in a process of
        // its own: memory freed by one flood and kept by the allocator would
        // hide what the next one takes.
        const int only = floodsOnly && argc > 2 ? std::atoi(argv[2]) : 0;
        if (!only) {
            std::fflush(stdout);
            for (int n = 1; n <= static_cast<int>(std::size(floods)); ++n) {
                QProcess one;
                one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                one.start(QCoreApplication::applicationFilePath(), {"floods", QString::number(n)});
                one.waitForFinished(-1);
                // Its own header and the parser's line are left out.
                const QList<QByteArray> lines = one.readAllStandardOutput().split('\n');
                if (lines.size() > 3)
                    std::printf("%s\n", lines[3].constData());
            }
        }
        int index = 0;
        for (const Flood& flood : floods) {
            if (++index != only)
                continue;
            if (flood.accessible)
                SetAccessibilityActive(true);
            auto form = std::make_unique<MainWindow>();
            form->show();
            // The window's first paint is not the flood's.
            form->repaint();
            QCoreApplication::processEvents();
            const long idleKb = RssKb();
            ResetPeakRss();
            // The wall-clock gap counts time the thread waited for a core on
            // a loaded machine; the CPU time the thread spent between two
            // ticks is the work that kept the loop away.
            long longestStallUs = 0, lastTick = NowUs();
            long longestBusyUs = 0, lastCpu = ThreadCpuUs();
            QTimer ticker;
            ticker.setInterval(1);
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                const long now = NowUs(), cpu = ThreadCpuUs();
                longestStallUs = std::max(longestStallUs, now - lastTick);
                longestBusyUs = std::max(longestBusyUs, cpu - lastCpu);
                lastTick = now;
                lastCpu = cpu;
            });
            QEventLoop loop;
            QElapsedTimer t;
            // With the window's own follower of the job, or without.
            struct QuitOnCompletion : JobObserver {
                QEventLoop& loop;
                std::shared_ptr<JobObserver> progress;
                QuitOnCompletion(QEventLoop& l, std::shared_ptr<JobObserver> p) : loop(l), progress(std::move(p)) {}
                void Output(const char* b, uint32_t n) override
                {
                    if (progress)
                        progress->Output(b, n);
                }
                void Completed(int status) override
                {
                    if (progress)
                        progress->Completed(status);
                    loop.quit();
                }
            };
            MainWindow* f = form.get();
            JobLaunch job;
            job.name = "flood";
            job.banner = "Quillmoor: flood";
            for (const std::string& w : SplitCommandLine(std::string(CHILDHELPER) + " " + flood.args))
                job.command.Add(w);
            job.fold = flood.fold;
            job.openLog = false;
            job.observer = std::make_shared<QuitOnCompletion>(loop, flood.progress ? form->Progress->Follower() : nullptr);
            t.start();
            lastTick = NowUs();
            lastCpu = ThreadCpuUs();
            ticker.start();
            const std::string name = job.name;
            form->LaunchJob(std::move(job));
            if (flood.progress)
                form->Progress->JobStarted(name);
            loop.exec();
            // The pane may still be catching up; that is part of the cost.
            while (f->consolePane->Pending())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double ms = t.nsecsElapsed() / 1e6;
            ticker.stop();
            const long peakKb = PeakRssKb();
            std::printf("%-40s %6.0f ms %10.1f ms %10.1f ms %8.1f MB %7zu\n", flood.name, ms, longestStallUs / 1000.0,
                        longestBusyUs / 1000.0, (peakKb - idleKb) / 1024.0, f->consolePane->Lines().Count());
        }

        // The parser alone over the same lines: its share of the work above.
        std::string chunk;
        while (chunk.size() < 60000)
            chunk += "Wrote 5 of 650 MB (Buffers 100%  98%).\r";
        ProgressParser parser;
        parser.Start(ProgressParser::Clock::now());
        long fed = 0;
        const long lines = static_cast<long>(chunk.size() / 40);
        QElapsedTimer t;
        t.start();
        for (; fed < 1000000; fed += lines)
            parser.Feed(chunk.data(), chunk.size(), ProgressParser::Clock::now());
        std::printf("%-40s %6.1f ns per line\n", "the progress parser alone", t.nsecsElapsed() / double(fed));
    }

    // 5. What a screen reader asks of the pane.
    if (argc == 1)
        PaneQueries();
    return 0;
}
