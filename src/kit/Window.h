#pragma once

#include "Cursor.h"
#include "DragAndDrop.h"
#include "Geometry.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class KeyEvent;
class MouseEvent;
class TrackingArea;
class View;
class WindowHost;

// Holds a content view tree. On screen it is shown through a WindowHost (a QWidget that paints
// the tree and hands its mouse, key and drag events to sendEvent() and the dragging
// functions); off screen it is a plain container whose views can be captured. Window
// coordinates are y up from the lower-left corner of the content view.
//
// Mouse delivery: a mouse-down goes to the deepest visible view under the pointer (topmost
// subview first; see View::hitTest), which becomes first responder when it accepts; dragged
// and up events go to that same view wherever the pointer is. Moves reach views only through
// tracking areas. Keys go to the first responder and up its responder chain; what nobody takes
// reaches keyDown()/keyUp() of the window, and sendEvent() answers false.
class Window : public QObject
{
    Q_OBJECT

public:
    // `frame`: the content rect in screen coordinates.
    explicit Window(const Rect &frame = Rect());
    ~Window() override;

    View *contentView() const;
    // Takes ownership (the previous content view is deleted) and sizes it to the window.
    void setContentView(View *view);

    // In screen coordinates; on screen, where the host shows the window.
    Rect frame() const;
    // Resizes the content view too; moves a window that shows itself (orderFront).
    void setFrame(const Rect &frame);
    void setFrameOrigin(Point origin);

    // The forced value when set, else the host's pixel ratio on screen, else the main
    // screen's factor.
    double backingScaleFactor() const;
    // 0 drops a forced value.
    void setBackingScaleFactor(double scale) { m_forcedScale = scale; }

    // Where the window stacks among the desktop's windows, counted as the original platform
    // counts window levels: normal windows at 0, floating ones (above every normal window) at
    // 3. A host that is a top-level window of its own stays on top of the other windows while
    // the level is above normal; an embedded host only keeps the value.
    static constexpr qint64 kNormalWindowLevel = 0;
    static constexpr qint64 kFloatingWindowLevel = 3;
    qint64 level() const { return m_level; }
    void setLevel(qint64 level);

    // Shown through a visible host.
    bool isVisible() const;
    // Shows the window in a top-level host of its own (made on first use), or hides it.
    void orderFront();
    void orderOut();
    WindowHost *host() const;

    Point convertPointToScreen(Point point) const;
    Point convertPointFromScreen(Point point) const;
    Rect convertRectToScreen(const Rect &rect) const;
    Rect convertRectFromScreen(const Rect &rect) const;

    View *firstResponder() const;
    // Null makes the window itself the first responder. False (nothing changes) for a view of
    // another window or one that does not accept.
    bool makeFirstResponder(View *view);

    // Event delivery, as a host does it; tests call these directly.
    void sendEvent(const MouseEvent &event);
    bool sendEvent(const KeyEvent &event);
    // The pointer left the window: every area it was in reports leaving.
    void pointerLeft();

    // The pointer's shape at a window point: what the deepest visible view there, or the
    // nearest of its superviews, asks for; the arrow when none does.
    CursorShape cursorAt(Point point) const;

    // The end of the responder chain; the defaults do nothing with the event (for keys: it was
    // not handled).
    virtual void mouseDown(const MouseEvent &event);
    virtual void mouseDragged(const MouseEvent &event);
    virtual void mouseUp(const MouseEvent &event);
    virtual void keyDown(const KeyEvent &event);
    virtual void keyUp(const KeyEvent &event);

    // A drag over the window (location in window coordinates): routed to the deepest view
    // under the point registered for one of the dragged types. Entered and moved alike.
    DragOperation draggingUpdated(const DraggingInfo &info);
    void draggingExited(const DraggingInfo &info);
    // Prepare, perform and, when performed, conclude on the view under the drop.
    bool performDragOperation(const DraggingInfo &info);

    // Asks the host (if any) to paint again, once for all requests.
    void setNeedsRedraw();

private:
    friend class WindowHost;
    friend class View;

    void updateTracking(const MouseEvent &event, bool buttonDown);
    void collectTrackingAreas(View *view, std::vector<std::shared_ptr<TrackingArea>> &out) const;
    View *dragDestinationAt(Point location, const QStringList &types) const;
    void viewWillLeave(View *view);

    QPointer<View> m_contentView;
    Rect m_frame;
    double m_forcedScale = 0;
    qint64 m_level = kNormalWindowLevel;
    QPointer<WindowHost> m_host;
    bool m_ownsHost = false;
    QPointer<View> m_firstResponder;
    QPointer<View> m_mouseDownView;
    QPointer<View> m_dragTarget;
    std::vector<std::weak_ptr<TrackingArea>> m_insideAreas;
    bool m_keyUnhandled = false;
};
