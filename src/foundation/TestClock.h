#pragma once

#include "MainQueue.h"

#include <QtGlobal>

#include <functional>
#include <memory>

// Virtual time for tests. While a TestClock exists, Clock::nowMs() answers its time (starting
// at `startMs`), mainqueue::after schedules on it and mainqueue::async queues on it; nothing
// runs until the test calls advance() or runPending(). An animation is stepped frame by frame
// with advance(16). Destroying the clock drops the work that has not run and puts back the
// clock installed before it (or real time).
class TestClock
{
public:
    explicit TestClock(qint64 startMs = 0);
    ~TestClock();
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    [[nodiscard]] static std::unique_ptr<TestClock> install(qint64 startMs = 0);
    // The clock in use, or nullptr for real time.
    static TestClock *installed();

    qint64 nowMs() const;
    // Moves time forward by `ms` (negative counts as 0). Runs the queued async work, then every
    // delayed work due by the end in due order, with nowMs() at that work's due time while it
    // runs; work scheduled meanwhile runs too when it falls due within the step, and async
    // work queued by any of it runs before the next delayed one.
    void advance(qint64 ms);
    // Runs the queued async work, including work it queues; time stands still.
    void runPending();
    // Delayed work waiting to run.
    qsizetype scheduledCount() const;

private:
    friend void mainqueue::async(std::function<void()>);
    friend quint64 mainqueue::after(qint64, std::function<void()>, QObject *);
    friend void mainqueue::cancel(quint64);

    quint64 schedule(qint64 delayMs, std::function<void()> work, QObject *context);
    void post(std::function<void()> work);
    void cancel(quint64 id);

    struct State;
    std::unique_ptr<State> d;
};
