/*
 * Queues closures that append to a shared log, moves a hand-driven clock, and compares which work
 * ran, in what order and at what time. The fixture's TestClock installs itself on construction, so
 * work queued in those tests waits until advance() or runPending() is called. The last test needs
 * no test clock installed and lets Qt's event loop run the work in real time.
 */
#include "Clock.h"
#include "MainQueue.h"
#include "QtPrinters.h"
#include "TestClock.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Each entry is "name@time": what ran and the clock's time while it ran.
class MainQueueTest : public testing::Test
{
protected:
    // The time is read when the closure runs, not when record() is called. The closure copies name
    // but reaches log through this, so it must not outlive the fixture.
    std::function<void()> record(const QString &name)
    {
        return [this, name] { log.append(name + QLatin1Char('@') + QString::number(Clock::nowMs())); };
    }

    TestClock clock{1000};
    QStringList log;
};

TEST_F(MainQueueTest, DelayedWorkRunsInDueOrderAtItsDueTime)
{
    mainqueue::after(30, record("a"));
    mainqueue::after(10, record("b"));
    mainqueue::after(10, record("c"));
    mainqueue::after(-5, record("d"));
    mainqueue::async(record("async"));
    EXPECT_TRUE(log.isEmpty()); // nothing runs until the test moves time

    // Time stops at 1009, one short of 1010 where b and c fall due. The negative delay makes d due
    // at once, at 1000, yet the async work queued after it runs first.
    clock.advance(9);
    EXPECT_EQ(log, QStringList({"async@1000", "d@1000"}));
    EXPECT_EQ(clock.nowMs(), 1009);
    // b and c share the due time 1010 and run in the order they were queued.
    clock.advance(1);
    EXPECT_EQ(log.mid(2), QStringList({"b@1010", "c@1010"}));
    // The step ends at 1110, but a still sees 1030, because the clock shows the due time while the
    // work runs.
    clock.advance(100);
    EXPECT_EQ(log.mid(4), QStringList({"a@1030"}));
    EXPECT_EQ(Clock::nowMs(), 1110);
    EXPECT_EQ(clock.scheduledCount(), 0);
}

TEST_F(MainQueueTest, AnimationStepsFrameByFrame)
{
    int frames = 0;
    // The closure refers to itself and to frames by reference, so both must live until the last
    // queued step has run.
    std::function<void()> frame = [&] {
        log.append(QStringLiteral("frame@") + QString::number(Clock::nowMs()));
        // Calls one to three queue another step and the fourth does not, giving frames at 1016,
        // 1032, 1048 and 1064.
        if (++frames < 4)
            mainqueue::after(16, frame);
        mainqueue::async(record("after frame"));
    };
    mainqueue::after(16, frame);

    clock.advance(16);
    EXPECT_EQ(log, QStringList({"frame@1016", "after frame@1016"}));
    log.clear();
    clock.advance(40); // work scheduled during the step runs when due within it
    EXPECT_EQ(log, QStringList({"frame@1032", "after frame@1032", "frame@1048",
                                "after frame@1048"}));
    log.clear();
    clock.advance(100);
    EXPECT_EQ(log, QStringList({"frame@1064", "after frame@1064"}));
    EXPECT_EQ(clock.scheduledCount(), 0);
}

TEST_F(MainQueueTest, CancelledWorkAndWorkOfDestroyedContextsDoNotRun)
{
    const quint64 cancelled = mainqueue::after(5, record("cancelled"));
    auto context = std::make_unique<QObject>();
    mainqueue::after(5, record("context gone"), context.get());
    QObject alive;
    mainqueue::after(5, record("context alive"), &alive);
    // Cancelling the same id twice, or the id 0, must have no effect on the other work.
    mainqueue::cancel(cancelled);
    mainqueue::cancel(cancelled);
    mainqueue::cancel(0);
    context.reset();
    clock.advance(5);
    EXPECT_EQ(log, QStringList({"context alive@1005"}));
}

TEST_F(MainQueueTest, AsyncWorkWaitsForRunPendingAndMayComeFromAnyThread)
{
    std::thread worker([this] {
        mainqueue::async([this] {
            log.append(QStringLiteral("from worker"));
            mainqueue::async(record("queued by it"));
        });
    });
    // Joining first makes sure the worker has queued its work, so the empty log shows that it is
    // waiting and not merely late.
    worker.join();
    EXPECT_TRUE(log.isEmpty());
    // Work queued by running work is run in the same call, and the time stays at 1000.
    clock.runPending();
    EXPECT_EQ(log, QStringList({"from worker", "queued by it@1000"}));
    EXPECT_EQ(clock.nowMs(), 1000);
}

TEST(TestClock, InstallingStacksAndUninstallingRestoresRealTime)
{
    const qint64 realBefore = Clock::nowMs();
    {
        auto outer = TestClock::install(5);
        {
            TestClock inner(7);
            EXPECT_EQ(TestClock::installed(), &inner);
            EXPECT_EQ(Clock::nowMs(), 7);
            // Due at 8 on the inner clock. The outer clock later moves to 15, so the work would
            // fail the test if it had passed to that clock.
            mainqueue::after(1, [] { ADD_FAILURE() << "dropped with its clock"; });
        }
        EXPECT_EQ(TestClock::installed(), outer.get());
        EXPECT_EQ(Clock::nowMs(), 5);
        outer->advance(10);
        EXPECT_EQ(outer->scheduledCount(), 0);
    }
    EXPECT_EQ(TestClock::installed(), nullptr);
    EXPECT_GE(Clock::nowMs(), realBefore);
}

// Real time: the event loop runs the work.
TEST(MainQueue, RealTimeRunsWorkOnTheMainThread)
{
    ASSERT_EQ(TestClock::installed(), nullptr);
    QThread *asyncRanOn = nullptr;
    QStringList ran;
    std::thread worker([&] {
        mainqueue::async([&] {
            asyncRanOn = QThread::currentThread();
            ran.append(QStringLiteral("async"));
        });
    });
    worker.join();
    const quint64 cancelled = mainqueue::after(1, [&] { ran.append(QStringLiteral("cancelled")); });
    mainqueue::after(30, [&] { ran.append(QStringLiteral("later")); });
    mainqueue::after(1, [&] { ran.append(QStringLiteral("sooner")); });
    mainqueue::cancel(cancelled);
    // Runs the event loop until "later" appears or five seconds pass. That entry has the longest
    // delay, so a cancelled entry that still ran would be in the list by then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.contains(QStringLiteral("later")); }, 5000));
    EXPECT_EQ(ran, QStringList({"async", "sooner", "later"}));
    EXPECT_EQ(asyncRanOn, QCoreApplication::instance()->thread());
}

} // namespace
