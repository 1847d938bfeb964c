// A job's whole life with real child processes and no window: the view is
// a recorder, the user-interface thread is the test's own.
#include "commands/Commands.h"
#include "jobs/JobControl.h"
#include "jobs/ToolPrompt.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "support/CommandLine.h"
#include "support/FileSizeLimit.h"
#include "support/ProcessProbe.h"
#include "support/TestUiThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef CHILDHELPER
#error CHILDHELPER must name the helper program
#endif

namespace qm {
namespace {

// A test's command line, split once into the job's words.
Command Words(const std::string& line)
{
    Command c;
    for (const std::string& w : SplitCommandLine(line))
        c.Add(w);
    return c;
}

using Lines = std::vector<std::string>;

class RecordingView : public IJobView {
public:
    void SetTabsEnabled(bool enabled) override { calls.push_back(enabled ? "unlock" : "lock"); }
    ConsoleLines& Pane() override { return pane; }
    void PaneChanged() override { ++paneChanges; }
    void ShowError(const std::string& message) override { calls.push_back("error: " + message); }
    bool KeepLog() const override { return keepLog; }
    std::string StampNow() const override { return "16.12.2026 17:00:00"; }

    ConsoleLines pane;
    Lines calls;
    int paneChanges = 0;
    bool keepLog = false;
};

class RecordingObserver : public JobObserver {
public:
    void Output(const char* bytes, uint32_t size) override { output.append(bytes, size); }
    void LinePlaced(const std::string& line) override { lines.push_back(line); }
    void Completed(int exitStatus) override { status = exitStatus; }

    std::string output;
    Lines lines;
    int status = -2; // not completed
};

class JobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IgnoreSigpipe();
        char tmpl[] = "/tmp/qmjobXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        SetExecutableDirForTesting(dir);
    }
    void TearDown() override
    {
        jobs.reset();
        ResetPathsForTesting();
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    JobLaunch Helper(const std::string& args, OutputFold fold = OutputFold::Plain)
    {
        JobLaunch launch;
        launch.banner = "Quillmoor: Checking TOC structure...";
        launch.command = Words(std::string(CHILDHELPER) + " " + args);
        launch.fold = fold;
        launch.observer = observer;
        return launch;
    }
    bool RunToCompletion(Job& job) { return ui.RunUntil([&] { return job.Completed(); }); }
    std::string Log()
    {
        std::ifstream in(dir + "/log.txt", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    test::TestUiThread ui;
    std::string dir;
    RecordingView view;
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
    std::unique_ptr<JobControl> jobs = std::make_unique<JobControl>(view);
};

const char kHeader[] = "\r\nQuillmoor Log Session :\r\n16.12.2026 17:00:00\r\n\r\n";
const char kFooter[] = "\r\nEnd of Quillmoor Log Session :\r\n16.12.2026 17:00:00\r\n";

TEST_F(JobTest, AJobFromLaunchToCompletion)
{
    view.keepLog = true;
    view.pane.Add("left from before");
    Job& job = jobs->Launch(Helper("progress 3", OutputFold::Read));
    EXPECT_EQ(view.calls, Lines{"lock"});
    EXPECT_EQ(view.pane.Lines(), (Lines{"Quillmoor: Checking TOC structure...", "\r"}));
    EXPECT_TRUE(jobs->Active());
    ASSERT_TRUE(RunToCompletion(job));

    const std::string line = "Wrote 5 of 650 MB (Buffers 100%  98%).";
    EXPECT_EQ(view.pane.Lines(),
              (Lines{"Quillmoor: Checking TOC structure...", "\r", line, line, line, "\r", "Task completed"}));
    EXPECT_EQ(view.calls, (Lines{"lock", "unlock"}));
    EXPECT_GT(view.paneChanges, 0);
    EXPECT_EQ(observer->output, line + "\r" + line + "\r" + line + "\r");
    EXPECT_EQ(observer->lines, (Lines{line, line, line}));
    EXPECT_EQ(observer->status, 0);
    EXPECT_EQ(Log(), kHeader + line + "\r\n" + line + "\r\n" + line + "\r\n" + kFooter);
}

TEST_F(JobTest, WhatAJobLeavesOutOfThePaneAndTheLog)
{
    // The start-up scan's kind: output to the observer only, pane kept, no log.
    view.keepLog = true;
    view.pane.Add("kept");
    JobLaunch launch = Helper("out \"0,1,0: A, B, C\"");
    launch.toPane = false;
    launch.clearPane = false;
    launch.openLog = false;
    Job& job = jobs->Launch(std::move(launch));
    ASSERT_TRUE(RunToCompletion(job));
    EXPECT_EQ(view.pane.Lines(), (Lines{"kept", "Quillmoor: Checking TOC structure...", "\r", "\r", "Task completed"}));
    EXPECT_EQ(observer->output, "0,1,0: A, B, C");
    EXPECT_TRUE(observer->lines.empty());
    EXPECT_EQ(Log(), "");

    // "Keep log file" unticked: no log at all.
    view.keepLog = false;
    Job& second = jobs->Launch(Helper("out text"));
    ASSERT_TRUE(RunToCompletion(second));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(view.pane.Lines().front(), "Quillmoor: Checking TOC structure...") << "cleared first";
}

TEST_F(JobTest, ALaunchThatCannotStartIsUndone)
{
    view.keepLog = true;
    JobLaunch launch = Helper("");
    launch.command = Words("quillmoor-no-such-tool x.toc");
    try {
        jobs->Launch(std::move(launch));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Error creating process : 2");
    }
    EXPECT_EQ(view.calls, (Lines{"lock", "unlock"}));
    EXPECT_FALSE(jobs->Active());
    EXPECT_EQ(Log(), std::string(kHeader) + kFooter) << "the session is closed";
    EXPECT_EQ(observer->status, -2) << "nothing completed";
}

TEST_F(JobTest, ALogThatCannotBeOpenedStopsTheLaunchBeforeAnythingElse)
{
    view.keepLog = true;
    ASSERT_EQ(mkdir((dir + "/log.txt").c_str(), 0700), 0);
    try {
        jobs->Launch(Helper("silent"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Quillmoor cannot write its log file " + dir + "/log.txt, so the job was not started: File access denied");
    }
    EXPECT_TRUE(view.calls.empty()) << "the tabs were never locked";
    EXPECT_EQ(view.pane.Count(), 0u);
    EXPECT_FALSE(jobs->Active());
}

TEST_F(JobTest, ALogWriteThatFailsIsShownAndTheToolGoesOn)
{
    view.keepLog = true;
    // The header fits under the file size limit, the tool's lines do not.
    test::FileSizeLimit limit(100);
    Job& job = jobs->Launch(Helper("progress 3"));
    const bool completed = RunToCompletion(job);
    limit.Lift();
    ASSERT_TRUE(completed);
    EXPECT_EQ(view.calls, (Lines{"lock", "unlock", "error: I/O error 27"})) << "once, after the job";
    const std::string stopped = "Quillmoor: The log file could not be written, the job goes on without it: I/O error 27.";
    const Lines pane = view.pane.Lines();
    EXPECT_EQ(std::count(pane.begin(), pane.end(), stopped), 1);
    EXPECT_EQ(observer->lines.size(), 3u) << "every line still reaches the pane";
    EXPECT_EQ(observer->status, 0) << "the tool was not ended";
    const std::string log = Log();
    EXPECT_EQ(log.rfind(kHeader, 0), 0u);
    EXPECT_EQ(log.find("End of Quillmoor Log Session"), std::string::npos) << "no footer after a failure";
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n") << "no torn line at the end";
}

TEST_F(JobTest, AHeaderThatDoesNotFitLeavesNothingInTheLog)
{
    view.keepLog = true;
    test::FileSizeLimit limit(10);
    EXPECT_THROW(jobs->Launch(Helper("silent")), Error);
    limit.Lift();
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(jobs->Active());
}

TEST_F(JobTest, FailuresAfterTheLaunchReachTheView)
{
    // An output hook that fails: the tool runs on, the error comes after.
    struct Failing : JobObserver {
        void Output(const char*, uint32_t) override { throw Error("Disk full"); }
        void Completed(int status) override
        {
            ended = status;
            if (failCompletion)
                throw Error("File access denied");
        }
        int ended = -2;
        bool failCompletion = false;
    };
    auto failing = std::make_shared<Failing>();
    JobLaunch launch = Helper("lines 3 20");
    launch.observer = failing;
    ASSERT_TRUE(RunToCompletion(jobs->Launch(std::move(launch))));
    EXPECT_EQ(view.calls, (Lines{"lock", "unlock", "error: Disk full"}));
    EXPECT_EQ(failing->ended, 0) << "the tool ran to its end";
    EXPECT_EQ(view.pane.Lines().back(), "Task completed");

    // A completion hook that fails: shown, the job is still complete.
    view.calls.clear();
    failing = std::make_shared<Failing>();
    failing->failCompletion = true;
    launch = Helper("silent");
    launch.observer = failing;
    Job& job = jobs->Launch(std::move(launch));
    ASSERT_TRUE(ui.RunUntil([&] { return view.calls.size() == 3; }));
    EXPECT_EQ(view.calls, (Lines{"lock", "unlock", "error: File access denied"}));
    EXPECT_TRUE(job.Completed());
    EXPECT_FALSE(job.Active());
}

TEST_F(JobTest, KeysReachTheRunningToolAndAreIgnoredWhenIdle)
{
    jobs->Terminate();
    jobs->SendText("\n");
    Job& job = jobs->Launch(Helper("echo"));
    ASSERT_TRUE(ui.RunUntil([&] { return observer->output == "ready\n"; }));
    jobs->SendText("7");
    ASSERT_TRUE(ui.RunUntil([&] { return observer->output.find("got 55\n") != std::string::npos; }));
    jobs->Terminate();
    ASSERT_TRUE(RunToCompletion(job));
    EXPECT_EQ(job.ExitStatus(), 128 + SIGTERM);
    jobs->Terminate();
    jobs->SendText("1");
}

// "Task completed" ends every job; one more line says when it did not go
// well, so that a failed write never reads like a good one.
TEST_F(JobTest, AFailedOrStoppedToolIsSaidSoAfterTaskCompleted)
{
    Job& failed = jobs->Launch(Helper("exit 3"));
    ASSERT_TRUE(RunToCompletion(failed));
    EXPECT_EQ(view.pane.Lines(), (Lines{"Quillmoor: Checking TOC structure...", "\r", "\r", "Task completed",
                                        "Failed: " + std::string(CHILDHELPER) + " ended with exit status 3."}));
    EXPECT_FALSE(failed.Stopping());

    Job& stopped = jobs->Launch(Helper("echo"));
    ASSERT_TRUE(ui.RunUntil([&] { return observer->output.find("ready") != std::string::npos; }));
    jobs->Terminate();
    ASSERT_TRUE(RunToCompletion(stopped));
    EXPECT_TRUE(stopped.Stopping());
    EXPECT_EQ(view.pane.Lines().back(), "Stopped.");

    Job& good = jobs->Launch(Helper("silent"));
    ASSERT_TRUE(RunToCompletion(good));
    EXPECT_EQ(view.pane.Lines().back(), "Task completed");
}

// The words a command builder makes reach the tool's argv one for one
// through the runner: nothing is split again on the way.
TEST_F(JobTest, TheBuildersWordsAreTheToolsArgv)
{
    JobSettings s;
    s.writer = "/dev/sr1 : ACME, WRITER, 2.0";
    s.writeTocFile = "-my \"best\"\tdisc .toc";
    s.buffers = "64";
    s.speed = "8x";
    const Command built = WriteJobCommandLine(s);
    Command probe(CHILDHELPER);
    probe.Add("argv");
    for (size_t i = 1; i < built.Words().size(); ++i)
        probe.Add(built.Words()[i]);
    JobLaunch launch = Helper("");
    launch.command = probe;
    Job& job = jobs->Launch(launch);
    ASSERT_TRUE(RunToCompletion(job));
    std::string expected = "[" + std::string(CHILDHELPER) + "]\n[argv]\n";
    for (size_t i = 1; i < built.Words().size(); ++i)
        expected += "[" + built.Words()[i] + "]\n";
    EXPECT_EQ(observer->output, expected);
    EXPECT_NE(expected.find("[./-my \"best\"\tdisc .toc]"), std::string::npos);
}

// A tool that writes a disc runs at normal priority, so that a busy desktop
// cannot starve it into an underrun; every other tool at idle priority. The
// real builders' words reach a stand-in cdrdao that reports its nice value.
TEST_F(JobTest, OnlyAToolThatWritesADiscRunsAtNormalPriority)
{
    const std::string standIn = dir + "/cdrdao";
    {
        std::ofstream script(standIn);
        script << "#!/bin/sh\nexec '" << CHILDHELPER << "' nice\n";
    }
    ASSERT_EQ(chmod(standIn.c_str(), 0755), 0);
    // Lowering the nice value back to 0 needs privilege; without it the tool
    // keeps ours.
    const int normal = geteuid() == 0 ? 0 : std::max(0, getpriority(PRIO_PROCESS, 0));

    JobSettings s;
    s.reader = "/dev/sr0 : ACME, READER, 1.0";
    s.writer = "/dev/sr1 : ACME, WRITER, 2.0";
    s.writeTocFile = dir + "/disc.toc";
    std::ofstream(s.writeTocFile) << "CD_DA\n";
    s.readTocFile = "disc.toc";
    s.readBinFile = "disc.bin";
    JobSettings simulated = s;
    simulated.simulate = true;
    ToolPresence tools;
    tools.cdrdao = tools.toc2cue = tools.toc2mp3 = tools.eject = true;
    // The priority follows the plan alone: a writing kind planned as not
    // writing would run idle here and fail.
    const struct {
        const char* what;
        JobKind kind;
        const JobSettings& settings;
        int nice;
    } cases[] = {
        {"write", JobKind::WriteImage, s, normal},
        {"simulated write", JobKind::WriteImage, simulated, normal},
        {"audio CD", JobKind::WriteAudioCd, s, normal},
        {"copy", JobKind::CopyCd, s, normal},
        {"minimal blank", JobKind::BlankCdRw, s, normal},
        {"full blank", JobKind::BlankCdRwFull, s, normal},
        {"read", JobKind::ReadCd, s, 19},
        {"scan bus", JobKind::ScanBus, s, 19},
        {"medium info", JobKind::MediumInfo, s, 19},
        {"unlock", JobKind::Unlock, s, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlannedJob planned = Plan(c.kind, c.settings, tools);
        ASSERT_FALSE(planned.Refused()) << planned.refusal;
        JobLaunch launch = planned.launch;
        ASSERT_EQ(launch.command.Words().front(), "cdrdao");
        launch.observer = observer;
        launch.openLog = false;
        observer->output.clear();
        Job& job = jobs->Launch(launch);
        ASSERT_TRUE(RunToCompletion(job));
        EXPECT_EQ(observer->output, "nice " + std::to_string(c.nice) + "\n");
    }

    // A launch may say so itself, whatever its tool.
    JobLaunch flagged = Helper("nice");
    flagged.writesDisc = true;
    observer->output.clear();
    ASSERT_TRUE(RunToCompletion(jobs->Launch(flagged)));
    EXPECT_EQ(observer->output, "nice " + std::to_string(normal) + "\n");
}

// Stands in for the wait through the grace after SIGTERM, held until the
// test opens it; then the real waits come back.
struct GraceGate {
    static inline std::mutex mutex;
    static inline std::condition_variable cv;
    static inline bool waiting = false, open = false;

    static bool Wait(const Child& child, int timeoutMs)
    {
        {
            std::unique_lock<std::mutex> lock(mutex);
            waiting = true;
            cv.notify_all();
            // The limit only ends a failing test.
            cv.wait_for(lock, std::chrono::seconds(20), [] { return open; });
        }
        ReplaceChildEndWaitForTests(nullptr);
        return WaitChildEnd(child, timeoutMs);
    }
    static bool WaitUntil(bool& flag)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return flag; });
    }
};

// Closing ends the tool on a thread of its own: the window is not held
// through the grace, the control's end waits for the tool, and no event
// reaches the view.
TEST_F(JobTest, ClosingEndsARunningToolOffTheWindowsThread)
{
    Job& job = jobs->Launch(Helper("ignore-term"));
    ASSERT_TRUE(ui.RunUntil([&] { return observer->output == "ready\n"; }));
    const Lines paneBefore = view.pane.Lines();
    const int pid = job.Runner()->Pid();
    GraceGate::waiting = GraceGate::open = false;
    ReplaceChildEndWaitForTests(&GraceGate::Wait);
    jobs->EndAll(std::chrono::milliseconds(50));
    EXPECT_TRUE(GraceGate::WaitUntil(GraceGate::waiting)) << "the grace began";
    EXPECT_FALSE(jobs->Active());
    EXPECT_FALSE(jobs->Idle()) << "the tool is still being ended";
    EXPECT_TRUE(test::IsRunning(pid));
    {
        std::lock_guard<std::mutex> lock(GraceGate::mutex);
        GraceGate::open = true;
        GraceGate::cv.notify_all();
    }
    for (int i = 0; i < 10; ++i)
        ui.RunOnce(0);
    EXPECT_FALSE(job.Completed());
    EXPECT_EQ(view.pane.Lines(), paneBefore) << "no completion reaches the view";
    EXPECT_EQ(view.calls, Lines{"lock"});
    jobs.reset();
    EXPECT_NE(kill(pid, 0), 0) << "ended and reaped";
}

TEST_F(JobTest, AReplacedJobsRunnerIsHeldUntilItIsDone)
{
    Job& first = jobs->Launch(Helper("out one"));
    ASSERT_TRUE(RunToCompletion(first));
    Job& second = jobs->Launch(Helper("out two"));
    ASSERT_TRUE(RunToCompletion(second));
    EXPECT_EQ(observer->output, "onetwo");
    // Destroying the control ends every runner; none may touch the view after.
    jobs.reset();
    EXPECT_EQ(view.calls, (Lines{"lock", "unlock", "lock", "unlock"}));
}

TEST_F(JobTest, LaunchingOverARunningJobEndsTheOldTool)
{
    Job& first = jobs->Launch(Helper("ignore-term"));
    ASSERT_TRUE(ui.RunUntil([&] { return observer->output == "ready\n"; }));
    const int pid = first.Runner()->Pid();
    auto second = std::make_shared<RecordingObserver>();
    JobLaunch launch = Helper("out two");
    launch.observer = second;
    Job& job = jobs->Launch(std::move(launch));
    ASSERT_TRUE(RunToCompletion(job));
    EXPECT_EQ(second->output, "two");
    EXPECT_EQ(observer->status, -2) << "the old job never completes";
    EXPECT_TRUE(test::EndsWithin(pid, 10000));
    jobs.reset();
    EXPECT_NE(kill(pid, 0), 0) << "ended and reaped";
}

} // namespace
} // namespace qm
