#pragma once

#include "Geometry.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class View;
class TrackingArea;
using TrackingAreaPtr = std::shared_ptr<TrackingArea>;

// A region of a view that reports the pointer to its owner: entering and leaving
// (mouseEntered/mouseExited) and moving inside (mouseMoved). The area is active whatever
// window or application is active (the activity options are kept but all count as always).
// With InVisibleRect the area is the view's visible rect at each event, else `rect` (bounds
// coordinates). Without EnabledDuringMouseDrag, entering and leaving while the button is held
// are reported when it is released.
class TrackingArea
{
public:
    enum Option {
        MouseEnteredAndExited = 0x01,
        MouseMoved = 0x02,
        ActiveWhenFirstResponder = 0x10,
        ActiveInKeyWindow = 0x20,
        ActiveInActiveApp = 0x40,
        ActiveAlways = 0x80,
        InVisibleRect = 0x200,
        EnabledDuringMouseDrag = 0x400,
    };

    TrackingArea(const Rect &rect, int options, View *owner, const QVariantMap &userInfo = {});

    static TrackingAreaPtr create(const Rect &rect, int options, View *owner,
                                  const QVariantMap &userInfo = {})
    {
        return std::make_shared<TrackingArea>(rect, options, owner, userInfo);
    }

    Rect rect() const { return m_rect; }
    int options() const { return m_options; }
    View *owner() const { return m_owner; }
    QVariantMap userInfo() const { return m_userInfo; }
    // The view the area is installed on (null when none).
    View *view() const { return m_view; }
    // Whether the pointer was inside at the last report.
    bool isInside() const { return m_inside; }

private:
    friend class View;
    friend class Window;

    Rect m_rect;
    int m_options = 0;
    QPointer<View> m_owner;
    QVariantMap m_userInfo;
    QPointer<View> m_view;
    bool m_inside = false;
};
