#pragma once

#include <QObject>

#include <functional>

// Work for the main thread. Delays are read from Clock, so a TestClock drives them in tests.
namespace mainqueue {

// Runs `work` soon on the main thread, after the events already queued. Callable from any
// thread. Needs the application object; with a TestClock installed it runs on the clock's
// advance() or runPending().
void async(std::function<void()> work);

// Runs `work` once on the main thread after `delayMs` milliseconds (0 or less: as soon as
// possible); not at all when `context` has been destroyed by then. Works due at the same time
// run in the order scheduled. Answers an id for cancel(). Main thread only.
quint64 after(qint64 delayMs, std::function<void()> work, QObject *context = nullptr);

// Unknown or finished ids are ignored. Main thread only.
void cancel(quint64 id);

} // namespace mainqueue
