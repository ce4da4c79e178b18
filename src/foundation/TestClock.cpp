/*
 * Keeps a virtual time and runs queued work only from within advance() and runPending(). Async
 * work waits in a locked queue and delayed work in a TimerQueue, and advance() empties the first
 * before each item it takes from the second. Each clock remembers the one it replaced, so clocks
 * must be destroyed in reverse order of creation.
 */
#include "TestClock.h"

#include "TimerQueue.h"

#include <QMutex>

#include <atomic>
#include <deque>
#include <limits>

namespace {

std::atomic<TestClock *> currentClock{nullptr};

} // namespace

struct TestClock::State
{
    std::atomic<qint64> now{0};
    TestClock *previous = nullptr;
    TimerQueue timers;
    // Async work may be queued from any thread.
    QMutex pendingMutex;
    std::deque<std::function<void()>> pending;
};

TestClock::TestClock(qint64 startMs)
    : d(std::make_unique<State>())
{
    d->now.store(startMs);
    d->previous = currentClock.exchange(this);
}

TestClock::~TestClock()
{
    currentClock.store(d->previous);
}

std::unique_ptr<TestClock> TestClock::install(qint64 startMs)
{
    return std::make_unique<TestClock>(startMs);
}

TestClock *TestClock::installed()
{
    return currentClock.load();
}

qint64 TestClock::nowMs() const
{
    return d->now.load();
}

void TestClock::advance(qint64 ms)
{
    const qint64 end = d->now.load() + std::max<qint64>(ms, 0);
    for (;;) {
        runPending();
        // The highest possible id sets no limit, so work scheduled during this step is taken too.
        std::optional<TimerQueue::Item> item =
            d->timers.takeDue(end, std::numeric_limits<quint64>::max());
        if (!item)
            break;
        // In advance(16) from 0, work due at 10 sees the time 10; what it schedules 5 ms later
        // still runs, 7 ms later does not.
        d->now.store(std::max(d->now.load(), item->due));
        item->run();
    }
    d->now.store(end);
}

void TestClock::runPending()
{
    for (;;) {
        std::function<void()> work;
        {
            QMutexLocker lock(&d->pendingMutex);
            if (d->pending.empty())
                return;
            work = std::move(d->pending.front());
            d->pending.pop_front();
        }
        // Runs after the lock is released, because the work may itself call post(), which takes
        // the same mutex.
        work();
    }
}

qsizetype TestClock::scheduledCount() const
{
    return d->timers.size();
}

quint64 TestClock::schedule(qint64 delayMs, std::function<void()> work, QObject *context)
{
    TimerQueue::Item item;
    item.id = TimerQueue::nextId();
    item.due = d->now.load() + std::max<qint64>(delayMs, 0);
    item.work = std::move(work);
    item.context = context;
    item.hasContext = context != nullptr;
    const quint64 id = item.id;
    d->timers.add(std::move(item));
    return id;
}

void TestClock::post(std::function<void()> work)
{
    QMutexLocker lock(&d->pendingMutex);
    d->pending.push_back(std::move(work));
}

void TestClock::cancel(quint64 id)
{
    d->timers.cancel(id);
}
