#pragma once

#include <QtGlobal>

// The one clock that timing code reads. Monotonic milliseconds from an arbitrary start; while a
// TestClock is installed, that clock's virtual time instead.
class Clock
{
public:
    static qint64 nowMs();
};
