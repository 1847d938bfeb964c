// Prints, in one run, how the runner compares with QProcess on the same
// child: output latency, throughput, CPU time while a job is silent, and how
// fast the real pane takes a flood of cdrdao progress lines, with and
// without the progress parser in the path.
//   QT_QPA_PLATFORM=offscreen build/bench/quillmoor_bench
#include "platform/Paths.h"
#include "platform/QtPlatform.h"
#include "runner/Redirector.h"
#include "ui/Application.h"
#include "ui/ConsolePane.h"
#include "ui/TForm1.h"
#include "ui/ProgressWatch.h"
#include "jobs/ProgressParser.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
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

void RunRunner(const std::string& args, const TOutputEvent& out)
{
    QEventLoop loop;
    TRedirector r;
    r.OnStdOut = out;
    r.OnStdErr = out;
    r.OnTerminate = [&](TRedirector*) { QTimer::singleShot(0, &loop, &QEventLoop::quit); };
    r.SetCommandline(std::string(CHILDHELPER) + " " + args);
    r.Execute();
    loop.exec();
    r.PumpThread->Join();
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

} // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    InstallQtPlatform();
    QuietDesktop quiet;
    SetDesktop(&quiet);

    std::printf("%-44s %14s %14s\n", "figure", "TRedirector", "QProcess");

    // 1. Latency: one short line every 10 ms.
    {
        LatencyProbe ours, theirs;
        RunRunner("lines 500 10", [&](TRedirector*, const char* b, uint32_t n) { ours.Feed(b, n); });
        RunQProcess({"lines", "500", "10"}, [&](const QByteArray& a) { theirs.Feed(a.constData(), a.size()); });
        auto [o50, o99] = ours.P50P99();
        auto [t50, t99] = theirs.P50P99();
        std::printf("%-44s %11.3f ms %11.3f ms\n", "latency write->handler p50", o50, t50);
        std::printf("%-44s %11.3f ms %11.3f ms\n", "latency write->handler p99", o99, t99);
    }

    // 2. Throughput: 256 MiB into a handler that only counts.
    {
        const long long total = 256LL << 20;
        long long ourBytes = 0, theirBytes = 0;
        QElapsedTimer t;
        t.start();
        RunRunner("flood " + std::to_string(total), [&](TRedirector*, const char*, uint32_t n) { ourBytes += n; });
        const double ourS = t.nsecsElapsed() / 1e9;
        t.restart();
        RunQProcess({"flood", QString::number(total)}, [&](const QByteArray& a) { theirBytes += a.size(); });
        const double theirS = t.nsecsElapsed() / 1e9;
        std::printf("%-44s %9.0f MiB/s %9.0f MiB/s\n", "throughput, 256 MiB", ourBytes / ourS / (1 << 20),
                    theirBytes / theirS / (1 << 20));
    }

    // 3. CPU time of this program while a job sleeps 10 s without output.
    {
        double before = CpuMs();
        RunRunner("sleep 10000", [](TRedirector*, const char*, uint32_t) {});
        const double ours = CpuMs() - before;
        before = CpuMs();
        RunQProcess({"sleep", "10000"}, [](const QByteArray&) {});
        const double theirs = CpuMs() - before;
        std::printf("%-44s %11.1f ms %11.1f ms\n", "CPU time during a silent 10 s job", ours, theirs);
    }

    // 4. One million progress lines through ReadJobOutput into the real pane,
    // with the progress parser in the path and without it, in turns, so that
    // the load of the machine falls on both alike.
    {
        QTemporaryDir noTools;
        SetExecutableDirForTesting(noTools.path().toStdString());
        SetSearchDirsForTesting({});
        TForm1 form;
        form.show();
        auto run = [&](bool parser, long& longestStallUs) {
            long lastTick = NowUs();
            longestStallUs = 0;
            QTimer ticker;
            ticker.setInterval(1);
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                const long now = NowUs();
                longestStallUs = std::max(longestStallUs, now - lastTick);
                lastTick = now;
            });
            QEventLoop loop;
            QElapsedTimer t;
            TForm1::JobLaunch job;
            job.output = [&](TRedirector* s, const char* b, uint32_t n) { form.ReadJobOutput(s, b, n); };
            job.completed = [&](TRedirector* s) {
                form.JobCompleted(s);
                loop.quit();
            };
            job.banner = "Quillmoor: Reading a cd into an image...";
            job.openLog = false;
            job.commandLine = std::string(CHILDHELPER) + " progress 1000000";
            t.start();
            lastTick = NowUs();
            ticker.start();
            form.LaunchJob(job);
            if (parser)
                form.Progress->JobStarted(job.banner);
            loop.exec();
            return 1e6 / (t.nsecsElapsed() / 1e9);
        };
        std::vector<double> with, without;
        long stall = 0, longestStall = 0;
        for (int round = 0; round < 5; ++round) {
            without.push_back(run(false, stall));
            with.push_back(run(true, stall));
            longestStall = std::max(longestStall, stall);
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        std::printf("%-44s %9.0f lines/s %14s\n", "ReadJobOutput into the pane, 1e6 lines", median(with), "-");
        std::printf("%-44s %9.0f lines/s %14s\n", "  the same without the progress parser", median(without), "-");
        std::printf("%-44s %11.1f ms %14s\n", "longest event-loop stall meanwhile", longestStall / 1000.0, "-");
        std::printf("%-44s %14zu %14s\n", "pane lines at the end", form.Memo1->Lines().Count(), "-");

        // The parser alone, over the same lines: its share of the work above.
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
        std::printf("%-44s %11.1f ns %14s\n", "progress parser alone, per line", t.nsecsElapsed() / double(fed), "-");
    }
    return 0;
}
