/*
 * Looks for an installed TestClock on each call, so installing one takes effect at once.
 */
#include "Clock.h"

#include "TestClock.h"

#include <chrono>

qint64 Clock::nowMs()
{
    if (const TestClock *clock = TestClock::installed())
        return clock->nowMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
