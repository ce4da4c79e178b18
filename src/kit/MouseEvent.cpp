/*
 * Stamps each event with the clock's time in seconds as it is built, and keeps one process-wide
 * mouse-down point that each recordMouseDown() overwrites.
 */
#include "MouseEvent.h"

#include "Clock.h"

namespace {
Point g_lastMouseDown;
}

MouseEvent::MouseEvent(Type type, Point locationInWindow, Window *window, int clickCount,
                       Qt::KeyboardModifiers modifiers)
    : m_type(type), m_location(locationInWindow), m_window(window), m_clickCount(clickCount),
      m_modifiers(modifiers), m_timestamp(Clock::nowMs() / 1000.0)
{
}

Point MouseEvent::lastMouseDownLocation()
{
    return g_lastMouseDown;
}

void MouseEvent::recordMouseDown(Point screenLocation)
{
    g_lastMouseDown = screenLocation;
}
