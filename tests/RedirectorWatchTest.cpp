// The runner when the user-interface thread's event loop reads the pipes
// itself (the Qt loop), with real child processes (the childhelper program).
#include "runner/Redirector.h"
#include "support/ProcessProbe.h"
#include "support/SignalFifo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>


namespace qm {
namespace {

struct Event {
    std::string kind;
    std::string bytes;
};

class RedirectorWatchTest : public ::testing::Test {
protected:
    std::unique_ptr<TRedirector> Runner(const std::string& args)
    {
        auto r = std::make_unique<TRedirector>();
        r->OnStdOut = [this](TRedirector* s, const char* b, uint32_t n) { Handle("out", s, b, n); };
        r->OnStdErr = [this](TRedirector* s, const char* b, uint32_t n) { Handle("err", s, b, n); };
        r->OnTerminate = [this](TRedirector*) {
            events.push_back({"end", ""});
            if (loop_)
                loop_->quit();
        };
        r->OnError = [this](TRedirector*, const std::string& m) { events.push_back({"error", m}); };
        r->KillOnDestroy = true;
        r->SetCommandline(std::string(CHILDHELPER) + " " + args);
        return r;
    }

    void Handle(const char* kind, TRedirector* sender, const char* b, uint32_t n)
    {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        events.push_back({kind, std::string(b, n)});
        if (onOutput)
            onOutput(sender);
        --depth;
    }

    bool Ended()
    {
        return std::any_of(events.begin(), events.end(), [](const Event& e) { return e.kind == "end"; });
    }
    // A loop as the program runs it: it sleeps until an event comes (qWaitFor
    // would look every 10 ms, and hide a loop that never sleeps).
    bool RunToEnd(TRedirector& r)
    {
        if (!Ended()) {
            QEventLoop loop;
            loop_ = &loop;
            QTimer::singleShot(20000, &loop, &QEventLoop::quit); // only ends a broken test
            loop.exec();
            loop_ = nullptr;
        }
        if (!Ended())
            return false;
        if (r.PumpThread)
            r.PumpThread->Join();
        return true;
    }
    std::string Stream(const std::string& kind)
    {
        std::string s;
        for (auto& e : events)
            if (e.kind == kind)
                s += e.bytes;
        return s;
    }

    QEventLoop* loop_ = nullptr;
    std::vector<Event> events;
    std::function<void(TRedirector*)> onOutput;
    int depth = 0;
    int maxDepth = 0;
};

TEST_F(RedirectorWatchTest, StdoutComesBeforeStderrWhenBothWait)
{
    test::SignalFifo fifo;
    ASSERT_TRUE(fifo.valid());
    auto r = Runner("order " + fifo.path());
    r->Execute();
    EXPECT_TRUE(events.empty()) << "no handler before the caller is back in its loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.empty(); }, 20000));
    // The child writes to stderr, then to stdout, and tells us through the
    // fifo; meanwhile this thread is away from its loop, so both wait.
    r->SendText("g");
    ASSERT_TRUE(fifo.Wait());
    ASSERT_TRUE(RunToEnd(*r));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].bytes, "x");
    EXPECT_EQ(events[1].kind, "out");
    EXPECT_EQ(events[2].kind, "err");
    EXPECT_EQ(events[3].kind, "end");
}

// The rest of a large read comes after the loop's own events, in order,
// cut at line ends, and all of it before the end.
TEST_F(RedirectorWatchTest, AFloodOfLinesArrivesWholeInSlicesBeforeTheEnd)
{
    auto r = Runner("shortlines 200000");
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    std::string expected;
    for (int i = 0; i < 200000; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(Stream("out"), expected);
    EXPECT_EQ(events.back().kind, "end");
    for (const Event& e : events)
        EXPECT_LE(e.bytes.size(), kSliceBytes);
}

// A handler that runs an event loop of its own (a message box) is not
// called again from it, although more output waits.
TEST_F(RedirectorWatchTest, AHandlersOwnEventLoopDoesNotCallItAgain)
{
    auto r = Runner("flood 3000000");
    bool nested = false;
    onOutput = [&](TRedirector* s) {
        if (nested)
            return;
        nested = true;
        // qWaitFor runs the loop too, and goes on running it once more waits.
        EXPECT_TRUE(QTest::qWaitFor([&] { return BytesWaiting(s->StdOutRead) > 0; }, 20000));
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
    };
    r->Execute();
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(Stream("out"), std::string(3000000, 'x'));
    EXPECT_EQ(events.back().kind, "end");
}

// Closing the window while the loop reads a flood ends the tool at once;
// nothing follows, also not from a call the ended watch had queued.
TEST_F(RedirectorWatchTest, AbandonWhileTheLoopReadsEndsEverything)
{
    auto r = Runner("shortlines 5000000");
    r->Execute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() > 3; }, 20000));
    const size_t seen = events.size();
    r->Abandon(std::chrono::milliseconds(50));
    EXPECT_FALSE(r->Active());
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(events.size(), seen);
    EXPECT_FALSE(Ended());
}

TEST_F(RedirectorWatchTest, AToolThatClosedItsOutputCostsNoCpuWhileItSleeps)
{
    auto r = Runner("close-sleep 1000");
    r->Execute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Stream("out") == "closing\n"; }, 20000));
    const double before = test::ProcessCpuMs();
    ASSERT_TRUE(RunToEnd(*r));
    // A watch left on the hung-up pipes would wake the loop without end.
    EXPECT_LT(test::ProcessCpuMs() - before, 100.0);
}

} // namespace
} // namespace qm
