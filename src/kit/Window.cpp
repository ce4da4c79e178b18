/*
 * Routes a window's input to the views of its tree and keeps what must last between events: the
 * view a press began on, the first responder, the drag target and the tracking areas the pointer
 * is in. These are weak references, so a view deleted in the middle of a gesture reads as null.
 * Geometry has two sources: with a host, points are converted through the widget; without one,
 * they are plain offsets from the stored frame.
 */
#include "Window.h"

#include "KeyEvent.h"
#include "MouseEvent.h"
#include "Screen.h"
#include "TrackingArea.h"
#include "View.h"
#include "WindowHost.h"

#include <algorithm>

Window::Window(const Rect &frame) : m_frame(frame) {}

Window::~Window()
{
    // A host of the window's own goes first, because its destructor writes the frame back into
    // members that must still exist. Another host outlives the window and only loses its pointer
    // to it.
    if (m_ownsHost)
        delete m_host.data();
    else if (m_host)
        m_host->m_window = nullptr;
    delete m_contentView.data();
}

View *Window::contentView() const
{
    return m_contentView;
}

WindowHost *Window::host() const
{
    return m_host;
}

View *Window::firstResponder() const
{
    return m_firstResponder;
}

void Window::setContentView(View *view)
{
    if (view == m_contentView)
        return;
    // The new view is detached first: if it sits somewhere below the old content view, deleting
    // the old tree would take it along.
    if (view)
        view->removeFromSuperview();
    delete m_contentView.data();
    m_contentView = view;
    if (view) {
        view->setParent(this);
        view->setWindowOfTree(this);
        view->setFrame(Rect(Point(), frame().size));
    }
    setNeedsRedraw();
}

Rect Window::frame() const
{
    if (m_host)
        return m_host->windowFrame();
    return m_frame;
}

void Window::setFrame(const Rect &frame)
{
    m_frame = frame;
    // Only a host made by orderFront() is moved. With an embedded host, frame() keeps reporting
    // the origin the widget has, while the stored size and the content view still take the new
    // values.
    if (m_host && m_ownsHost)
        m_host->setGeometry(Screen::toGlobal(frame).toRect());
    if (m_contentView)
        m_contentView->setFrame(Rect(Point(), frame.size));
    setNeedsRedraw();
}

void Window::setFrameOrigin(Point origin)
{
    setFrame(Rect(origin, m_frame.size));
}

double Window::backingScaleFactor() const
{
    if (m_forcedScale > 0)
        return m_forcedScale;
    if (m_host)
        return m_host->devicePixelRatioF();
    return Screen::mainScreen().backingScaleFactor();
}

void Window::setLevel(qint64 level)
{
    m_level = level;
    if (m_host)
        m_host->applyWindowLevel(level);
}

bool Window::isVisible() const
{
    return m_host && m_host->isVisible();
}

void Window::orderFront()
{
    if (!m_host) {
        m_host = new WindowHost(this, nullptr);
        // The WindowHost constructor sets m_host and clears m_ownsHost, so ownership can be
        // claimed only after it.
        m_ownsHost = true;
        m_host->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // setWindowFlags() has just replaced all flags, including a stay-on-top flag set by the
        // constructor, so the level is applied again.
        m_host->applyWindowLevel(m_level);
        m_host->setAttribute(Qt::WA_TranslucentBackground);
        m_host->setGeometry(Screen::toGlobal(m_frame).toRect());
    }
    m_host->show();
    m_host->raise();
}

void Window::orderOut()
{
    if (m_host && m_ownsHost)
        m_host->hide();
}

Point Window::convertPointToScreen(Point p) const
{
    if (m_host)
        return Screen::fromGlobal(m_host->mapToGlobal(m_host->widgetPointFromWindow(p)));
    return Point{m_frame.origin.x + p.x, m_frame.origin.y + p.y};
}

Point Window::convertPointFromScreen(Point p) const
{
    if (m_host)
        return m_host->windowPointFromWidget(m_host->mapFromGlobal(Screen::toGlobal(p)));
    return Point{p.x - m_frame.origin.x, p.y - m_frame.origin.y};
}

Rect Window::convertRectToScreen(const Rect &r) const
{
    // Two opposite corners are converted instead of the size, so the host's zoom is taken in: at
    // zoom 2 a rectangle 10 wide spans 20 widget units. The result has no negative size, whichever
    // corner comes out lower.
    const Point a = convertPointToScreen(r.origin);
    const Point b = convertPointToScreen(Point{maxX(r), maxY(r)});
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect Window::convertRectFromScreen(const Rect &r) const
{
    const Point a = convertPointFromScreen(r.origin);
    const Point b = convertPointFromScreen(Point{maxX(r), maxY(r)});
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool Window::makeFirstResponder(View *view)
{
    if (view && (view->window() != this || !view->acceptsFirstResponder()))
        return false;
    m_firstResponder = view;
    return true;
}

void Window::viewWillLeave(View *view)
{
    // A leaving view takes its subtree along, so a responder or drag target deeper inside it is
    // dropped too. Otherwise keys and drags would still reach a view outside the window.
    if (m_firstResponder && (m_firstResponder == view || m_firstResponder->isDescendantOf(view)))
        m_firstResponder = nullptr;
    if (m_dragTarget && (m_dragTarget == view || m_dragTarget->isDescendantOf(view)))
        m_dragTarget = nullptr;
}

void Window::sendEvent(const MouseEvent &event)
{
    switch (event.type()) {
    case MouseEvent::Type::MouseDown: {
        MouseEvent::recordMouseDown(convertPointToScreen(event.locationInWindow()));
        View *hit = m_contentView ? m_contentView->hitTest(event.locationInWindow()) : nullptr;
        m_mouseDownView = hit;
        if (hit && hit->acceptsFirstResponder())
            makeFirstResponder(hit);
        if (hit)
            hit->mouseDown(event);
        else
            mouseDown(event);
        break;
    }
    case MouseEvent::Type::MouseDragged:
        updateTracking(event, true);
        if (m_mouseDownView)
            m_mouseDownView->mouseDragged(event);
        break;
    case MouseEvent::Type::MouseUp: {
        QPointer<View> target = m_mouseDownView;
        m_mouseDownView = nullptr;
        if (target)
            target->mouseUp(event);
        // Areas that do not follow drags kept their old state while the button was down. This pass
        // reports what they missed, such as an exit when the release happens outside them.
        updateTracking(event, false);
        break;
    }
    case MouseEvent::Type::MouseMoved:
        updateTracking(event, false);
        break;
    case MouseEvent::Type::MouseEntered:
    case MouseEvent::Type::MouseExited:
        break;
    }
}

CursorShape Window::cursorAt(Point point) const
{
    View *hit = m_contentView ? m_contentView->hitTest(point) : nullptr;
    for (View *v = hit; v; v = v->superview()) {
        // The window point is converted into each view's own coordinates in turn. The first answer
        // wins, so a superview's shape shows only where nothing deeper asks for one.
        if (const std::optional<CursorShape> shape = v->cursorAtPoint(v->convertPointFromView(point, nullptr)))
            return *shape;
    }
    return CursorShape::Arrow;
}

void Window::collectTrackingAreas(View *view, std::vector<TrackingAreaPtr> &out) const
{
    // A hidden view cuts off its whole subtree, which is how updateTracking() notices areas that
    // vanish under the pointer. The shared pointers copied out keep the areas alive until delivery
    // is done.
    if (!view || view->isHidden())
        return;
    for (const TrackingAreaPtr &a : view->trackingAreas())
        out.push_back(a);
    for (View *sub : view->subviews())
        collectTrackingAreas(sub, out);
}

// Works in two passes: it first compares each area's remembered state with the pointer's position
// and sorts the changes into lists, then calls the owners. Handlers can therefore change the view
// tree without disturbing the loops over it.
void Window::updateTracking(const MouseEvent &event, bool buttonDown)
{
    std::vector<TrackingAreaPtr> areas;
    collectTrackingAreas(m_contentView, areas);
    auto followsNow = [buttonDown](const TrackingArea &a) {
        return !buttonDown || (a.options() & TrackingArea::EnabledDuringMouseDrag);
    };

    std::vector<TrackingAreaPtr> exits, enters, moves;
    // Areas the pointer was in whose view went away or was hidden.
    for (const std::weak_ptr<TrackingArea> &w : m_insideAreas) {
        const TrackingAreaPtr a = w.lock();
        if (a && a->m_inside && followsNow(*a) && std::find(areas.begin(), areas.end(), a) == areas.end()) {
            a->m_inside = false;
            exits.push_back(a);
        }
    }
    for (const TrackingAreaPtr &a : areas) {
        View *view = a->view();
        if (!view || !followsNow(*a))
            continue;
        const Rect r = (a->options() & TrackingArea::InVisibleRect) ? view->visibleRect() : a->rect();
        const Point p = view->convertPointFromView(event.locationInWindow(), nullptr);
        const bool inside = View::mouseInRect(p, r, view->isFlipped());
        if (inside != a->m_inside) {
            a->m_inside = inside;
            (inside ? enters : exits).push_back(a);
        }
        if (inside && event.type() == MouseEvent::Type::MouseMoved
            && (a->options() & TrackingArea::MouseMoved))
            moves.push_back(a);
    }
    std::erase_if(m_insideAreas, [](const std::weak_ptr<TrackingArea> &w) {
        const TrackingAreaPtr a = w.lock();
        return !a || !a->m_inside;
    });
    for (const TrackingAreaPtr &a : enters)
        m_insideAreas.push_back(a);

    auto deliver = [&](const TrackingAreaPtr &a, MouseEvent::Type type) {
        View *owner = a->owner();
        if (!owner)
            return;
        MouseEvent e(type, event.locationInWindow(), this, event.clickCount(), event.modifiers());
        e.setTrackingArea(a.get());
        if (type == MouseEvent::Type::MouseEntered)
            owner->mouseEntered(e);
        else if (type == MouseEvent::Type::MouseExited)
            owner->mouseExited(e);
        else
            owner->mouseMoved(e);
    };
    // Exits go out before enters, so on a move from one area straight into another the first hears
    // it was left before the second hears it was entered. An area without this option has its
    // state tracked but gets neither call.
    for (const TrackingAreaPtr &a : exits)
        if (a->options() & TrackingArea::MouseEnteredAndExited)
            deliver(a, MouseEvent::Type::MouseExited);
    for (const TrackingAreaPtr &a : enters)
        if (a->options() & TrackingArea::MouseEnteredAndExited)
            deliver(a, MouseEvent::Type::MouseEntered);
    for (const TrackingAreaPtr &a : moves)
        deliver(a, MouseEvent::Type::MouseMoved);
}

void Window::pointerLeft()
{
    std::vector<TrackingAreaPtr> exits;
    for (const std::weak_ptr<TrackingArea> &w : m_insideAreas)
        if (const TrackingAreaPtr a = w.lock(); a && a->m_inside) {
            a->m_inside = false;
            exits.push_back(a);
        }
    m_insideAreas.clear();
    for (const TrackingAreaPtr &a : exits) {
        View *owner = a->owner();
        if (!owner || !(a->options() & TrackingArea::MouseEnteredAndExited))
            continue;
        MouseEvent e(MouseEvent::Type::MouseExited, Point{-1e9, -1e9}, this);
        e.setTrackingArea(a.get());
        owner->mouseExited(e);
    }
}

bool Window::sendEvent(const KeyEvent &event)
{
    // Handled is the default answer: the flag is set only by the base keyDown() and keyUp() of the
    // window. An override that does not call them therefore counts as having taken the key.
    m_keyUnhandled = false;
    const bool down = event.type() == KeyEvent::Type::KeyDown;
    if (View *responder = m_firstResponder) {
        if (down)
            responder->keyDown(event);
        else
            responder->keyUp(event);
    } else if (down) {
        keyDown(event);
    } else {
        keyUp(event);
    }
    return !m_keyUnhandled;
}

void Window::mouseDown(const MouseEvent &) {}
void Window::mouseDragged(const MouseEvent &) {}
void Window::mouseUp(const MouseEvent &) {}
void Window::keyDown(const KeyEvent &) { m_keyUnhandled = true; }
void Window::keyUp(const KeyEvent &) { m_keyUnhandled = true; }

View *Window::dragDestinationAt(Point location, const QStringList &types) const
{
    View *hit = m_contentView ? m_contentView->hitTest(location) : nullptr;
    for (View *v = hit; v; v = v->superview())
        for (const QString &t : v->registeredDraggedTypes())
            if (types.contains(t))
                return v;
    return nullptr;
}

DragOperation Window::draggingUpdated(const DraggingInfo &info)
{
    View *target = dragDestinationAt(info.location, info.types());
    // A new target gets draggingEntered() in place of draggingUpdated() for this round, after the
    // old one has been told of the exit. An unchanged target is asked again each time, so its
    // answer may vary with the position.
    if (target != m_dragTarget) {
        if (m_dragTarget)
            m_dragTarget->draggingExited(info);
        m_dragTarget = target;
        if (!target)
            return DragOperation::None;
        target->m_dragOperation = target->draggingEntered(info);
        return target->m_dragOperation;
    }
    if (!target)
        return DragOperation::None;
    target->m_dragOperation = target->draggingUpdated(info);
    return target->m_dragOperation;
}

void Window::draggingExited(const DraggingInfo &info)
{
    if (View *target = m_dragTarget) {
        m_dragTarget = nullptr;
        target->draggingExited(info);
    }
}

bool Window::performDragOperation(const DraggingInfo &info)
{
    // The drop goes to the view of the last update; the point is looked up only when there is
    // none. Each step runs only if the one before it agreed, so concludeDragOperation() follows a
    // performed drop alone.
    View *target = m_dragTarget ? m_dragTarget.data() : dragDestinationAt(info.location, info.types());
    m_dragTarget = nullptr;
    if (!target || !target->prepareForDragOperation(info) || !target->performDragOperation(info))
        return false;
    target->concludeDragOperation(info);
    return true;
}

void Window::setNeedsRedraw()
{
    if (m_host)
        m_host->update();
}
