#include "MainQueue.h"

#include "TestClock.h"
#include "TimerQueue.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <limits>

namespace {

// Real time even while a test clock is installed: these timers run on the event loop.
qint64 realNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The delayed work of real time: one timer set to the earliest due time.
class RealTimers
{
public:
    RealTimers()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { runDue(); });
    }

    void add(TimerQueue::Item item)
    {
        m_queue.add(std::move(item));
        rearm();
    }

    void cancel(quint64 id)
    {
        m_queue.cancel(id);
        rearm();
    }

private:
    void rearm()
    {
        if (m_queue.isEmpty()) {
            m_timer.stop();
            return;
        }
        const qint64 wait = std::clamp<qint64>(m_queue.nextDue() - realNowMs(), 0,
                                               std::numeric_limits<int>::max());
        m_timer.start(int(wait));
    }

    // Work scheduled while this runs waits for the next round, so a callback that schedules
    // itself again with no delay cannot keep the event loop from other events. The timer is
    // armed again before each callback, so later work still runs should the callback open a
    // nested event loop (a modal dialog).
    void runDue()
    {
        const quint64 lastId = TimerQueue::nextId();
        while (std::optional<TimerQueue::Item> item = m_queue.takeDue(realNowMs(), lastId)) {
            rearm();
            item->run();
        }
        rearm();
    }

    TimerQueue m_queue;
    QTimer m_timer;
};

RealTimers &realTimers()
{
    // Never destroyed: work may be cancelled during static destruction.
    static RealTimers *timers = new RealTimers;
    return *timers;
}

} // namespace

namespace mainqueue {

void async(std::function<void()> work)
{
    if (!work)
        return;
    if (TestClock *clock = TestClock::installed()) {
        clock->post(std::move(work));
        return;
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

quint64 after(qint64 delayMs, std::function<void()> work, QObject *context)
{
    if (!work)
        return 0;
    if (TestClock *clock = TestClock::installed())
        return clock->schedule(delayMs, std::move(work), context);
    TimerQueue::Item item;
    item.id = TimerQueue::nextId();
    item.due = realNowMs() + std::max<qint64>(delayMs, 0);
    item.work = std::move(work);
    item.context = context;
    item.hasContext = context != nullptr;
    const quint64 id = item.id;
    realTimers().add(std::move(item));
    return id;
}

void cancel(quint64 id)
{
    if (TestClock *clock = TestClock::installed())
        clock->cancel(id);
    realTimers().cancel(id);
}

} // namespace mainqueue
