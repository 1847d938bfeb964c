// The runner on Qt's own event loop, as the program runs it: the loop's
// notifiers on the pipes and on the tool's end (the runner's behaviour as a
// whole is in RedirectorTest, on a poll() loop).
#include "runner/Redirector.h"
#include "support/CommandLine.h"
#include "support/ProcessProbe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace qm {
namespace {

class RedirectorWatchTest : public ::testing::Test {
protected:
    std::unique_ptr<TRedirector> Runner(const std::string& args)
    {
        auto r = std::make_unique<TRedirector>();
        r->OnStdOut = [this](TRedirector* s, const char* b, uint32_t n) {
            maxDepth = std::max(maxDepth, ++depth);
            out.append(b, n);
            longest = std::max<size_t>(longest, n);
            if (onOutput)
                onOutput(s);
            --depth;
        };
        r->OnTerminate = [this](TRedirector*) {
            ended = true;
            endedAfter = out.size();
            if (loop_)
                loop_->quit();
        };
        r->SetProgram(SplitCommandLine(std::string(CHILDHELPER) + " " + args));
        return r;
    }

    // A loop as the program runs it: it sleeps until an event comes (qWaitFor
    // would look every 10 ms, and hide a loop that never sleeps).
    bool RunToEnd()
    {
        if (!ended) {
            QEventLoop loop;
            loop_ = &loop;
            QTimer::singleShot(20000, &loop, &QEventLoop::quit); // only ends a broken test
            loop.exec();
            loop_ = nullptr;
        }
        return ended;
    }

    QEventLoop* loop_ = nullptr;
    std::string out;
    bool ended = false;
    size_t endedAfter = 0;
    size_t longest = 0;
    std::function<void(TRedirector*)> onOutput;
    int depth = 0;
    int maxDepth = 0;
};

// The rest of a large read comes after the loop's own events, in order,
// cut at line ends, and all of it before the end.
TEST_F(RedirectorWatchTest, AFloodOfLinesArrivesWholeInSlicesBeforeTheEnd)
{
    auto r = Runner("shortlines 200000");
    r->Execute();
    ASSERT_TRUE(RunToEnd());
    std::string expected;
    for (int i = 0; i < 200000; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(endedAfter, out.size());
    EXPECT_LE(longest, kSliceBytes);
    EXPECT_TRUE(r->PumpFinished());
}

// A handler that runs Qt's event loop (as a message box does) is not called
// again from it, although more output waits.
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
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(out, std::string(3000000, 'x'));
}

// Closing the window while the loop reads a flood ends the tool at once;
// nothing follows, also not from a call the ended watch had queued.
TEST_F(RedirectorWatchTest, ReapWhileTheLoopReadsEndsEverything)
{
    auto r = Runner("shortlines 5000000");
    r->Execute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.size() > 200000; }, 20000));
    const size_t seen = out.size();
    Reap(*r, std::chrono::milliseconds(50));
    EXPECT_FALSE(r->Active());
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(out.size(), seen);
    EXPECT_FALSE(ended);
}

} // namespace
} // namespace qm
