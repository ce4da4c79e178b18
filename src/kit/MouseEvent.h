#pragma once

#include "Geometry.h"

#include <Qt>

class TrackingArea;
class Window;

// A mouse event of the left button or of the pointer. The location is in the window's
// coordinates (y up from the window's lower-left corner).
class MouseEvent
{
public:
    enum class Type { MouseDown, MouseUp, MouseDragged, MouseMoved, MouseEntered, MouseExited };

    MouseEvent(Type type, Point locationInWindow, Window *window = nullptr, int clickCount = 1,
               Qt::KeyboardModifiers modifiers = {});

    Type type() const { return m_type; }
    Point locationInWindow() const { return m_location; }
    Window *window() const { return m_window; }
    int clickCount() const { return m_clickCount; }
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }
    // Seconds on the foundation clock.
    double timestamp() const { return m_timestamp; }
    // For entered and exited events, the area that reported them.
    TrackingArea *trackingArea() const { return m_trackingArea; }
    void setTrackingArea(TrackingArea *area) { m_trackingArea = area; }

    // Where the last mouse-down of the process happened, in screen coordinates (y up).
    static Point lastMouseDownLocation();

private:
    friend class Window;
    static void recordMouseDown(Point screenLocation);

    Type m_type;
    Point m_location;
    Window *m_window;
    int m_clickCount;
    Qt::KeyboardModifiers m_modifiers;
    double m_timestamp;
    TrackingArea *m_trackingArea = nullptr;
};
