// The runner with real child processes (the childhelper program), read by
// a poll() loop on the test's thread as the program's event loop reads it.
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "runner/Redirector.h"
#include "support/CommandLine.h"
#include "support/ProcessProbe.h"
#include "support/RecordingDesktop.h"
#include "support/SignalFifo.h"
#include "support/TestUiThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CHILDHELPER
#error CHILDHELPER must name the helper program
#endif

namespace qm {
namespace {

using test::RecordingDesktop;
using test::TestUiThread;

// Runs the helper program through TRedirector in the mode a test names and checks which events
// come, in what order and with what bytes. Runner() wires the handlers to append to one shared
// list; they run on the test's own thread while it turns the loop in ui, so the list needs no
// lock. The usual path is Runner, Execute, RunToEnd, then checks on Stream, EndCount and the
// runner's state. Some tests leave the loop alone on purpose, to let output or the tool's end pile
// up first. The later tests end a tool early through Reap or the destructor, after which no event
// may follow.
struct Event {
    std::string kind; // "out", "err", "end", "error"
    std::string bytes;
    bool activeAtEvent = false;
};

class RedirectorTest : public ::testing::Test {
protected:
    // Without this, writing to a tool that has ended would kill the test process by SIGPIPE
    // instead of failing with an error code.
    void SetUp() override { IgnoreSigpipe(); }

    // A runner wired to record its events.
    std::unique_ptr<TRedirector> Runner(const std::string& args)
    {
        auto r = std::make_unique<TRedirector>();
        // The handlers keep the plain pointer because the unique_ptr moves to the caller; the
        // object itself stays where it is.
        TRedirector* raw = r.get();
        r->OnStdOut = [this, raw](TRedirector*, const char* b, uint32_t n) {
            events.push_back({"out", std::string(b, n), raw->Active()});
        };
        r->OnStdErr = [this, raw](TRedirector*, const char* b, uint32_t n) {
            events.push_back({"err", std::string(b, n), raw->Active()});
        };
        r->OnTerminate = [this, raw](TRedirector*) { events.push_back({"end", "", raw->Active()}); };
        r->OnError = [this, raw](TRedirector*, const std::string& m) { events.push_back({"error", m, raw->Active()}); };
        // The arguments are split like a command line, so quotes group: out "last words" gives the
        // two words out and last words.
        r->SetProgram(SplitCommandLine(std::string(CHILDHELPER) + " " + args));
        return r;
    }

    // Looks at the whole list, so an end left from an earlier run counts as well. Clear events
    // before waiting for a second run's end.
    bool Ended() { return EndCount() > 0; }
    int EndCount()
    {
        int n = 0;
        for (auto& e : events)
            n += e.kind == "end";
        return n;
    }
    // Joins the pieces of one stream, since a read may cut the output at any byte. Tests compare
    // the joined text rather than single events, unless the order is the point.
    std::string Stream(const std::string& kind)
    {
        std::string s;
        for (auto& e : events)
            if (e.kind == kind)
                s += e.bytes;
        return s;
    }
    // Waits for the pump as well as the end event, because an error kept from a handler is raised
    // only after OnTerminate.
    bool RunToEnd(TRedirector& r) { return ui.RunUntil([&] { return Ended() && r.PumpFinished(); }); }

    // These outlive a runner held in a test's local variable, so its handlers never refer to a
    // list that is gone.
    TestUiThread ui;
    RecordingDesktop desktop;
    std::vector<Event> events;
};

TEST_F(RedirectorTest, OutputBeforeExitArrivesBeforeOneTerminate)
{
    auto r = Runner("out \"last words\"");
    r->Execute();
    EXPECT_TRUE(r->Active());
    EXPECT_TRUE(events.empty()) << "no handler may run before the caller returns to its loop";
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(Stream("out"), "last words");
    EXPECT_EQ(EndCount(), 1);
    EXPECT_TRUE(events.back().activeAtEvent) << "Active while OnTerminate runs";
    EXPECT_FALSE(r->Active());
    EXPECT_FALSE(r->StdOutRead.valid());
}

TEST_F(RedirectorTest, SilentChildGivesExactlyOneTerminate)
{
    auto r = Runner("silent");
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    // Also shows that the closing of the two empty pipes is not passed on as output of zero bytes.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "end");
}

TEST_F(RedirectorTest, StdoutComesBeforeStderrWithinOnePass)
{
    test::SignalFifo fifo;
    ASSERT_TRUE(fifo.valid());
    auto r = Runner("order " + fifo.path());
    r->Execute();
    // The first event is the child's "x" on stderr; it shows that the child is up before the key
    // is sent.
    ASSERT_TRUE(ui.RunUntil([&] { return !events.empty(); }));
    // The child writes to stderr, then to stdout, and tells us through the
    // fifo; meanwhile this thread is away from its loop, so both wait.
    r->SendText("g");
    // Blocks outside the loop until the child has written both, so the next pass finds both pipes
    // filled.
    ASSERT_TRUE(fifo.Wait());
    ASSERT_TRUE(RunToEnd(*r));
    // The four are err "x", out "O", err "E" and the end. "O" comes before "E" although the child
    // wrote "E" first.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, "err");
    EXPECT_EQ(events[0].bytes, "x");
    EXPECT_EQ(events[1].kind, "out");
    EXPECT_EQ(events[1].bytes, "O");
    EXPECT_EQ(events[2].kind, "err");
    EXPECT_EQ(events[2].bytes, "E");
}

TEST_F(RedirectorTest, LargeOutputKeepsItsOrderAndMaySplitAnywhere)
{
    auto r = Runner("flood 4000000");
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(Stream("out"), std::string(4000000, 'x'));
    // More than two events means at least two pieces of output besides the end.
    EXPECT_GT(events.size(), 2u) << "a pipe holds less than the whole output";
}

TEST_F(RedirectorTest, LinesOfALargeReadArriveInSlicesCutAtLineEnds)
{
    auto r = Runner("shortlines 200000");
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    std::string expected;
    for (int i = 0; i < 200000; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(Stream("out"), expected);
    for (const Event& e : events) {
        if (e.kind != "out")
            continue;
        EXPECT_LE(e.bytes.size(), kSliceBytes);
    }
}

// A handler slower than a pass's share of time gets one slice per call of
// the loop, so the user-interface thread runs its own events in between.
TEST_F(RedirectorTest, ASlowHandlerGetsOneSlicePerPass)
{
    TRedirector r;
    std::string out;
    std::vector<long> callOfSlice;
    bool ended = false;
    r.OnStdOut = [&](TRedirector*, const char* b, uint32_t n) {
        out.append(b, n);
        // Notes which call of the loop delivered this slice.
        callOfSlice.push_back(ui.Calls());
        const auto start = std::chrono::steady_clock::now();
        // Spins for the whole time share, so that one slice alone uses up the pass.
        while (std::chrono::steady_clock::now() - start < kSliceTime) {
        }
    };
    r.OnTerminate = [&](TRedirector*) { ended = true; };
    r.SetProgram({CHILDHELPER, "shortlines", "100000"});
    r.Execute();
    ASSERT_TRUE(ui.RunUntil([&] { return ended; }));
    std::string expected;
    for (int i = 0; i < 100000; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(out, expected);
    // Looks for equal neighbours: calls 7, 8, 9 pass, while 7, 7 would mean two slices from one
    // call.
    EXPECT_EQ(std::adjacent_find(callOfSlice.begin(), callOfSlice.end()), callOfSlice.end())
        << "two slices in one pass";
}

TEST_F(RedirectorTest, KeysReachStdinAsSent)
{
    auto r = Runner("echo");
    r->Execute();
    // Keys are sent only once the helper says it is reading.
    ASSERT_TRUE(ui.RunUntil([&] { return Stream("out").find("ready") != std::string::npos; }));
    r->SendText("\n");
    r->SendText("7");
    r->SendText("q");
    ASSERT_TRUE(RunToEnd(*r));
    // The helper reports byte values: newline is 10, "7" is 55 and "q" is 113. No line end is
    // added to a key, or a further "got 10" would appear.
    EXPECT_EQ(Stream("out"), "ready\ngot 10\ngot 55\ngot 113\n");
}

TEST_F(RedirectorTest, TerminateEndsToolThatIgnoresSigtermOnSecondCall)
{
    auto r = Runner("ignore-term");
    r->Execute();
    // Before "ready" the tool may not have set SIGTERM to be ignored yet, and the first call could
    // end it.
    ASSERT_TRUE(ui.RunUntil([&] { return Stream("out") == "ready\n"; }));
    r->Terminate();
    // SIGTERM is ignored (not caught), so it cannot end the tool whenever
    // it arrives: the tool is still there, and still Active.
    EXPECT_TRUE(test::IsRunning(r->Pid()));
    EXPECT_TRUE(r->Active());
    // Only a signal that cannot be ignored ends this tool, so the second call has to go further
    // than the first.
    r->Terminate();
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(EndCount(), 1);
}

TEST_F(RedirectorTest, GrandchildHoldingThePipesDoesNotKeepTheJobAlive)
{
    auto r = Runner("grandchild");
    r->Execute();
    // The grandchild still holds the write ends, so end of file does not come by itself; the
    // tool's own exit has to finish the job.
    ASSERT_TRUE(RunToEnd(*r));
    const std::string out = Stream("out");
    ASSERT_EQ(out.rfind("grandchild ", 0), 0u) << out;
    // "grandchild " is 11 characters long; the process number follows it.
    const pid_t grandchild = std::stoi(out.substr(11));
    // It was in the tool's group and has been ended with it.
    EXPECT_TRUE(test::EndsWithin(grandchild, 10000));
}

TEST_F(RedirectorTest, WriterLeftBehindDoesNotKeepTheJobAlive)
{
    auto r = Runner("grandchild-flood");
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(EndCount(), 1);
    EXPECT_EQ(Stream("err"), "left a writer behind\n");
}

TEST_F(RedirectorTest, WriteToEndedToolRaisesBrokenPipe)
{
    auto r = Runner("silent");
    r->Execute();
    // Wait for the end of the child without letting the runner see it.
    siginfo_t info{};
    // WNOWAIT leaves the ended child unreaped, so the runner can still collect it later. The loop
    // has not run, which is why the runner stays Active.
    ASSERT_EQ(waitid(P_PID, r->Pid(), &info, WEXITED | WNOWAIT), 0);
    ASSERT_TRUE(r->Active());
    try {
        r->SendText("\n");
        FAIL() << "no error";
    } catch (const Error& e) {
        // 32 is EPIPE on Linux: the read end of the pipe went away with the tool.
        EXPECT_STREQ(e.what(), "Error writing to STDIN pipe : 32");
    }
    // The failed write must not disturb the normal end of the job.
    ASSERT_TRUE(RunToEnd(*r));
}

TEST_F(RedirectorTest, GuardsAndFailuresRaiseTheirMessages)
{
    // Records a missing error without leaving the test, so the checks after it still run.
    auto expectError = [](const std::function<void()>& f, const std::string& text) {
        try {
            f();
            ADD_FAILURE() << "expected: " << text;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), text);
        }
    };
    TRedirector idle;
    expectError([&] { idle.Terminate(); }, "Cannot Terminate an inactive process");
    expectError([&] { idle.SendText("1"); }, "Can't send data to an inactive process");
    expectError([&] { idle.Execute(); }, "No program to run");
    // An empty first word counts as no program, even with arguments behind it.
    idle.SetProgram({"", "scanbus"});
    expectError([&] { idle.Execute(); }, "No program to run");
    EXPECT_FALSE(idle.StdInRead.valid()) << "no pipe before the program is known";

    TRedirector missing;
    missing.SetProgram({"quillmoor-no-such-tool", "scanbus"});
    // 2 is ENOENT. The checks below see that the pipes made for the failed start are closed again.
    expectError([&] { missing.Execute(); }, "Error creating process : 2");
    EXPECT_FALSE(missing.Active());
    EXPECT_FALSE(missing.StdInWrite.valid());
    EXPECT_FALSE(missing.StdOutRead.valid());
    missing.SetProgram({CHILDHELPER, "silent"});
    // This runner was not made by Runner(), so it needs its own handler to record the end that
    // RunToEnd waits for.
    missing.OnTerminate = [this](TRedirector*) { events.push_back({"end", "", true}); };
    missing.Execute(); // a failed start may be retried
    ASSERT_TRUE(RunToEnd(missing));

    auto r = Runner("ignore-term");
    r->SetIdlePriority(true);
    r->Execute();
    expectError([&] { r->Execute(); }, "Process is already active");
    expectError([&] { r->SetIdlePriority(true); }, "Cannot change the priority while the program runs");
    // Differs from the running program only in case, so the comparison must be exact. Setting the
    // very same words again, as below, is accepted.
    expectError([&] { r->SetProgram({CHILDHELPER, "IGNORE-TERM"}); }, "Cannot change the program while it runs");
    const std::vector<std::string> same = r->Program();
    r->SetProgram(same);
    EXPECT_EQ(r->Program(), (std::vector<std::string>{CHILDHELPER, "ignore-term"}));
    r->Terminate();
    // The loop has not run since the first call, so the runner is still Active and this call does
    // not throw even if the tool has already gone.
    r->Terminate();
    ASSERT_TRUE(RunToEnd(*r));
}

// Pipes that cannot be made: too few descriptors left.
TEST_F(RedirectorTest, PipeCreationFailuresNameTheirPipe)
{
    struct Case {
        int freeDescriptors;
        std::string message;
    };
    // A pipe takes two descriptors: with none free stdin's fails, with two stdin's is made and
    // stdout's fails, with four stderr's fails. 24 is EMFILE.
    const Case cases[] = {{0, "Error on STDIN pipe creation : 24"},
                          {2, "Error on STDOUT pipe creation : 24"},
                          {4, "Error on STDERR pipe creation : 24"}};
    for (const Case& c : cases) {
        TRedirector r;
        r.SetProgram({CHILDHELPER, "silent"});
        // Fill every hole below the highest descriptor, then allow exactly
        // the free ones asked for above it.
        std::vector<int> fillers;
        int highest = 0;
        if (DIR* d = opendir("/proc/self/fd")) {
            while (dirent* e = readdir(d))
                highest = std::max(highest, atoi(e->d_name));
            closedir(d);
        }
        // dup returns the lowest free number, so this fills the holes from below and stops at the
        // first number not under the highest.
        for (int fd; (fd = dup(0)) >= 0 && fd < highest;)
            fillers.push_back(fd);
        highest = fillers.empty() ? highest : std::max(highest, fillers.back());
        rlimit old{};
        getrlimit(RLIMIT_NOFILE, &old);
        rlimit tight = old;
        // The limit bounds the numbers, not the count: a limit of 10 allows 0 to 9. The dup that
        // ended the loop holds highest or highest + 1, hence the 2. One spare number may remain,
        // but a pipe needs two.
        tight.rlim_cur = static_cast<rlim_t>(highest + 2 + c.freeDescriptors);
        setrlimit(RLIMIT_NOFILE, &tight);
        // Stays "none" if nothing is thrown, which then fails the comparison below.
        std::string what = "none";
        try {
            r.Execute();
        } catch (const Error& e) {
            what = e.what();
        }
        // Put back before any check, so that a failing check has descriptors to work with and
        // later tests keep the old limit.
        setrlimit(RLIMIT_NOFILE, &old);
        for (int fd : fillers)
            close(fd);
        EXPECT_EQ(what, c.message);
        EXPECT_FALSE(r.Active());
        // In the second and third case stdin's pipe had been made, so this shows that the failure
        // closed it.
        EXPECT_FALSE(r.StdInWrite.valid());
    }
}

TEST_F(RedirectorTest, ChildGetsOnlyItsThreeStandardEndsAndItsPriority)
{
    auto r = Runner("fds");
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    // Nothing after the colon: the child found no open descriptor besides its three standard ones.
    EXPECT_EQ(Stream("out"), "fds:\n");

    // The end of the first run would otherwise satisfy RunToEnd at once.
    events.clear();
    r = Runner("nice");
    r->SetIdlePriority(true);
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    // 19 is the lowest priority that nice values can express on Linux.
    EXPECT_EQ(Stream("out"), "nice 19\n");
}

TEST_F(RedirectorTest, ErrorInHandlerLeavesTheToolRunningAndIsRaisedAfterTheEnd)
{
    auto r = Runner("lines 5 20");
    std::string delivered;
    // Replaces the recording handler, so events holds only the end and the error. It throws on
    // each call, yet must go on being called.
    r->OnStdOut = [&](TRedirector*, const char* b, uint32_t n) {
        delivered.append(b, n);
        throw Error("Disk full");
    };
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), '\n'), 5) << "every line, the tool ran to its end";
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "end");
    EXPECT_EQ(events[1].kind, "error") << "after the end, once";
    EXPECT_EQ(events[1].bytes, "Disk full");
    EXPECT_EQ(r->ExitStatus(), 0);
    EXPECT_FALSE(r->Active());
    EXPECT_TRUE(desktop.Shown().empty()) << "the runner shows nothing itself";
}

TEST_F(RedirectorTest, ErrorInTerminateHandlerStillClosesTheRunner)
{
    auto r = Runner("silent");
    r->OnTerminate = [](TRedirector*) { throw Error("Disk full"); };
    r->Execute();
    // The throwing handler records no "end", so RunToEnd would never be satisfied; the test waits
    // for Active to drop instead.
    ASSERT_TRUE(ui.RunUntil([&] { return !r->Active(); }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].bytes, "Disk full");
}

TEST_F(RedirectorTest, ExitStatusTellsHowTheToolEnded)
{
    struct Case {
        std::string args;
        int status;
    };
    // A tool ended by a signal reports 128 plus its number, as shells do: SIGKILL is 9, so 137.
    // Until the end the status is -1, which no exit code can be.
    for (const Case& c : {Case{"silent", 0}, Case{"exit 3", 3}, Case{"kill-self", 128 + SIGKILL}}) {
        events.clear();
        auto r = Runner(c.args);
        EXPECT_EQ(r->ExitStatus(), -1);
        r->Execute();
        EXPECT_EQ(r->ExitStatus(), -1) << "not before the end";
        ASSERT_TRUE(RunToEnd(*r));
        EXPECT_EQ(r->ExitStatus(), c.status) << c.args;
    }
}

TEST_F(RedirectorTest, ReapEndsToolWithoutFurtherEvents)
{
    auto r = Runner("ignore-term");
    r->Execute();
    ASSERT_TRUE(ui.RunUntil([&] { return Stream("out") == "ready\n"; }));
    const int pid = r->Pid();
    // The tool ignores SIGTERM, so the 50 ms of grace run out and it has to be killed.
    Reap(*r, std::chrono::milliseconds(50));
    EXPECT_FALSE(r->Active());
    EXPECT_EQ(EndCount(), 0);
    // Signal 0 only asks whether the process exists. An ended but unreaped child would still count
    // as existing, so a failure here proves that it was reaped.
    EXPECT_NE(kill(pid, 0), 0) << "the tool is gone and reaped";
}

// A tool stuck in a drive command (uninterruptible sleep) may not end even
// after SIGKILL. Played here by a wait that never sees the end: with no
// limit it would never return, so the close must only ever ask for limited
// waits, and still leave the tool to be reaped once it does end.
TEST_F(RedirectorTest, ReapDoesNotWaitForEverForAToolThatWillNotEnd)
{
    // Static, so that the lambda can use it without a capture; cleared because it outlives one run
    // of the test.
    static std::vector<int> asked;
    asked.clear();
    ReplaceChildEndWaitForTests([](const Child&, int timeoutMs) {
        asked.push_back(timeoutMs);
        if (timeoutMs < 0) // never returns; the limit only ends a failing test
            std::this_thread::sleep_for(std::chrono::seconds(10));
        // False stands for a wait that ran out without seeing the end.
        return false;
    });
    auto r = Runner("sleep 600000");
    r->Execute();
    const int pid = r->Pid();
    Reap(*r, std::chrono::milliseconds(50));
    // The real wait is put back before the checks, so an early return cannot leave the replacement
    // in place for other tests.
    ReplaceChildEndWaitForTests(nullptr);

    EXPECT_FALSE(r->Active());
    EXPECT_EQ(EndCount(), 0);
    // Exactly two waits, one after each signal; a third could make closing the window take longer.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], 50) << "the grace after SIGTERM";
    EXPECT_GT(asked[1], 0);
    EXPECT_LE(asked[1], 5000) << "a few seconds after SIGKILL, no more";
    // The reaper thread says nothing when it is done; the process's own
    // descriptor tells.
    EXPECT_TRUE(test::ReapedWithin(pid, 20000)) << "reaped once it has ended";
    EXPECT_NE(kill(pid, 0), 0);
}

// A handler that runs an event loop of its own (a message box) is not called
// again from it, although more output waits, and the tool's end waits too.
TEST_F(RedirectorTest, AHandlersOwnEventLoopDoesNotCallItAgain)
{
    auto r = Runner("lines 3 20");
    int depth = 0, maxDepth = 0;
    r->OnStdOut = [&](TRedirector* s, const char* b, uint32_t n) {
        // Goes above 1 only if the handler is entered again before it has returned.
        maxDepth = std::max(maxDepth, ++depth);
        events.push_back({"out", std::string(b, n), s->Active()});
        if (events.size() == 1) {
            siginfo_t info{};
            // Once the tool has ended, its remaining output and its end are both waiting, which
            // gives the nested loop every chance to deliver them. Three short lines fit in the
            // pipe, so the tool can end unread.
            ASSERT_EQ(waitid(P_PID, s->Pid(), &info, WEXITED | WNOWAIT), 0);
            for (int i = 0; i < 50; ++i)
                ui.RunOnce(0);
            EXPECT_EQ(events.size(), 1u) << "neither output nor the end from the box's loop";
            EXPECT_TRUE(s->Active());
        }
        --depth;
    };
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(maxDepth, 1);
    const std::string out = Stream("out");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
    EXPECT_EQ(events.back().kind, "end");
}

// Closing the window while the loop reads a flood, from the loop or from a
// handler, ends the tool at once; nothing follows.
TEST_F(RedirectorTest, ReapWhileTheLoopReadsEndsEverything)
{
    for (const bool fromHandler : {false, true}) {
        events.clear();
        auto r = Runner("shortlines 5000000");
        TRedirector* raw = r.get();
        if (fromHandler) {
            r->OnStdOut = [&](TRedirector*, const char* b, uint32_t n) {
                events.push_back({"out", std::string(b, n), true});
                // Ends the tool from inside the runner's own handler, while the runner is still in
                // the middle of delivering.
                if (events.size() == 2)
                    Reap(*raw, std::chrono::milliseconds(50));
            };
        }
        r->Execute();
        const int pid = r->Pid();
        if (fromHandler) {
            ASSERT_TRUE(ui.RunUntil([&] { return !raw->Active(); }));
        } else {
            ASSERT_TRUE(ui.RunUntil([&] { return events.size() > 3; }));
            Reap(*r, std::chrono::milliseconds(50));
        }
        // Counted after Reap: the ten further turns of the loop must add nothing.
        const size_t seen = events.size();
        EXPECT_FALSE(r->Active());
        for (int i = 0; i < 10; ++i)
            ui.RunOnce(0);
        EXPECT_EQ(events.size(), seen) << fromHandler;
        EXPECT_FALSE(Ended());
        // The pump is done although no end was reported.
        EXPECT_TRUE(r->PumpFinished());
        EXPECT_NE(kill(pid, 0), 0) << "the tool is gone and reaped";
    }
}

// Where the kernel has no pidfd, a thread waits for the tool's end and the
// loop does the rest as everywhere else.
TEST_F(RedirectorTest, WithoutAPidfdAThreadWatchesTheEnd)
{
    // The destructor allows the pidfd again even when a failed ASSERT leaves the test early.
    struct NoPidfd {
        NoPidfd() { DenyExitWatchForTests(true); }
        ~NoPidfd() { DenyExitWatchForTests(false); }
    } noPidfd;
    auto r = Runner("out \"last words\"");
    r->Execute();
    // Shows that the run really takes the thread's way, or the checks below would prove nothing
    // about it.
    EXPECT_NE(r->EndThread, nullptr);
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(Stream("out"), "last words");
    EXPECT_EQ(EndCount(), 1);
    EXPECT_EQ(r->ExitStatus(), 0);

    events.clear();
    r = Runner("ignore-term");
    r->Execute();
    ASSERT_TRUE(ui.RunUntil([&] { return Stream("out") == "ready\n"; }));
    const int pid = r->Pid();
    // Here the thread is still waiting for the tool's end when Reap is called.
    Reap(*r, std::chrono::milliseconds(50));
    EXPECT_NE(kill(pid, 0), 0) << "the tool is gone and reaped";
    EXPECT_EQ(EndCount(), 0);
}

TEST_F(RedirectorTest, DestroyingAnActiveRunnerEndsTheTool)
{
    auto r = Runner("sleep 600000");
    r->Execute();
    const int pid = r->Pid();
    // The destructor must end and reap the tool itself, without the loop and without calling
    // OnTerminate.
    r.reset();
    EXPECT_NE(kill(pid, 0), 0);
    EXPECT_EQ(EndCount(), 0);
}

TEST_F(RedirectorTest, EachWordReachesTheProgramAsItIsInItsFolder)
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char dir[] = "/tmp/qmcwdXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    auto r = Runner("");
    // With sh -c the word after the script becomes $0, here the second "sh", so "$@" holds the
    // three words after it. printf repeats its format for each word, and the empty one shows as
    // [].
    r->SetProgram({"sh", "-c", "pwd; printf \"[%s]\" \"$@\"", "sh", "two words", "\"quoted\"", ""});
    r->CurrentDirectory = dir;
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(Stream("out"), std::string(dir) + "\n[two words][\"quoted\"][]");
    rmdir(dir);
}

} // namespace
} // namespace qm
