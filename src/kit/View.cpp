/*
 * Implements the view tree on top of layers: frame, bounds, visibility and opacity live in the
 * model state of each view's layer, and the order of sublayers is the order of subviews. The
 * window is recorded on the root view and found by walking up. Coordinates are converted one
 * superview at a time, with window coordinates as the meeting point between branches. Events that
 * a view does not handle climb the same chain. Changes that alter a view's picture must also drop
 * its kept drawing, or the old one could be shown again.
 */
#include "View.h"

#include "KeyEvent.h"
#include "LayerRenderer.h"
#include "MouseEvent.h"
#include "Screen.h"
#include "ViewAnimator.h"
#include "Window.h"

#include <algorithm>
#include <typeinfo>

View::View(const Rect &frame) : m_layer(std::make_shared<Layer>())
{
    m_layer->m_view = this;
    // With the anchor in the corner, the layer's position is simply the frame's origin.
    m_layer->m_model.anchorPoint = Point{0, 0};
    m_layer->m_model.masksToBounds = true;
    m_layer->m_model.bounds = Rect(Point(), frame.size);
    m_layer->m_model.position = frame.origin;
}

View::~View()
{
    // subviews() returns a separate list, so children that detach themselves while being deleted
    // do not disturb the loop.
    for (View *sub : subviews())
        delete sub;
    detachFromSuperview();
    if (m_window && m_window->m_contentView == this)
        m_window->m_contentView = nullptr;
    // The layer is shared and may outlive the view, as may the tracking areas, so their pointers
    // back are cleared.
    m_layer->m_view = nullptr;
    for (const TrackingAreaPtr &a : m_trackingAreas)
        a->m_view = nullptr;
}

Rect View::frame() const
{
    return m_layer->m_model.frame();
}

void View::setFrame(const Rect &frame)
{
    LayerState &m = m_layer->m_model;
    const Rect oldFrame = m.frame();
    const Size oldSize = m.bounds.size;
    m.bounds.size = frame.size;
    // The position is where the anchor point lies: an anchor at 0.5, an origin of 10 and a width
    // of 100 give 60.
    m.position = Point{frame.origin.x + m.anchorPoint.x * frame.size.width,
                       frame.origin.y + m.anchorPoint.y * frame.size.height};
    m_layer->setNeedsDisplay();
    // A pure move keeps the finished drawing. On a size change the new size must already be stored
    // when the subviews adapt, because they read it from this view.
    if (oldSize != frame.size) {
        m_needsDisplay = true;
        m_keptDrawing.valid = false;
        if (m_autoresizesSubviews)
            resizeSubviewsWithOldSize(oldSize);
    }
    // Observers are told last, once the subviews have settled, and only if the frame really
    // changed.
    if (oldFrame != frame && kvo::isObserved(this))
        kvo::didChangeValueForKey(this, QLatin1String("frame"), QVariant::fromValue(oldFrame),
                                  QVariant::fromValue(frame));
}

void View::setFrameOrigin(Point origin)
{
    setFrame(Rect(origin, frame().size));
}

void View::setFrameSize(Size size)
{
    setFrame(Rect(frame().origin, size));
}

Rect View::bounds() const
{
    return m_layer->m_model.bounds;
}

void View::setBoundsOrigin(Point origin)
{
    LayerState &m = m_layer->m_model;
    if (m.bounds.origin == origin)
        return;
    m.bounds.origin = origin;
    // Scrolling shows another part of the content, so the kept drawing no longer matches.
    m_keptDrawing.valid = false;
    m_layer->setNeedsDisplay();
}

Rect View::visibleRect() const
{
    Rect visible = bounds();
    // Every ancestor clips, so its bounds are brought into this view's coordinates and
    // intersected. The hidden state plays no part.
    for (const View *v = m_superview; v; v = v->m_superview) {
        visible = intersectionRect(visible, convertRectFromView(v->bounds(), v));
        if (isEmptyRect(visible))
            return Rect();
    }
    return visible;
}

bool View::isHidden() const
{
    return m_layer->m_model.hidden;
}

void View::setHidden(bool hidden)
{
    if (m_layer->m_model.hidden == hidden)
        return;
    m_layer->m_model.hidden = hidden;
    // The superview is redrawn, since what lies behind this view appears or disappears.
    if (m_superview)
        m_superview->m_layer->setNeedsDisplay();
}

bool View::isHiddenOrHasHiddenAncestor() const
{
    for (const View *v = this; v; v = v->m_superview)
        if (v->isHidden())
            return true;
    return false;
}

double View::alphaValue() const
{
    return m_layer->m_model.opacity;
}

void View::setAlphaValue(double alpha)
{
    m_layer->m_model.opacity = alpha;
    m_layer->setNeedsDisplay();
}

void View::resizeSubviewsWithOldSize(Size oldSize)
{
    for (View *sub : subviews())
        sub->resizeWithOldSuperviewSize(oldSize);
}

// The change in the superview's size is shared equally among the flexible parts of each axis. If
// the width grows from 100 to 130 with a flexible left margin and width, the origin moves by 15
// and the view widens by 15.
void View::resizeWithOldSuperviewSize(Size oldSize)
{
    if (!m_superview || m_autoresizingMask == NotSizable)
        return;
    const Size newSize = m_superview->frame().size;
    Rect f = frame();
    auto axis = [](double &origin, double &length, double delta, bool minFlex, bool sizeFlex,
                   bool maxFlex) {
        const int parts = int(minFlex) + int(sizeFlex) + int(maxFlex);
        // With nothing flexible the view keeps its distance from the superview's origin and its
        // length.
        if (parts == 0 || delta == 0)
            return;
        const double share = delta / parts;
        if (minFlex)
            origin += share;
        if (sizeFlex)
            length += share;
    };
    const int m = m_autoresizingMask;
    axis(f.origin.x, f.size.width, newSize.width - oldSize.width, m & MinXMargin, m & WidthSizable,
         m & MaxXMargin);
    axis(f.origin.y, f.size.height, newSize.height - oldSize.height, m & MinYMargin,
         m & HeightSizable, m & MaxYMargin);
    setFrame(f);
}

QList<View *> View::subviews() const
{
    QList<View *> list;
    // From back to front; layers that belong to no view are left out.
    for (const LayerPtr &l : m_layer->m_sublayers)
        if (l->m_view)
            list.append(l->m_view);
    return list;
}

void View::addSubview(View *view)
{
    insertSubview(view, m_layer->m_sublayers.size());
}

void View::addSubview(View *view, Ordering place, View *relativeTo)
{
    // Without a usable sibling the index is -1, and the view goes to the very front for Above or
    // the very back otherwise. The index counts layers, which may include some without a view.
    const int i = relativeTo && relativeTo->m_superview == this ? m_layer->indexOf(relativeTo->layer()) : -1;
    std::size_t index;
    if (place == Ordering::Above)
        index = i < 0 ? m_layer->m_sublayers.size() : std::size_t(i) + 1;
    else
        index = i < 0 ? 0 : std::size_t(i);
    insertSubview(view, index);
}

void View::insertSubview(View *view, std::size_t layerIndex)
{
    // Refuses to put a view into itself or into one of its own descendants, which would close the
    // tree into a loop.
    if (!view || view == this || isDescendantOf(view))
        return;
    // A view already in this superview is merely restacked. Otherwise it must leave its old
    // superview or window first, and its window pointer is cleared because from now on the root's
    // counts.
    if (view->m_superview != this) {
        view->detachFromSuperview();
        if (Window *w = view->m_window; w && w->m_contentView == view)
            w->m_contentView = nullptr;
        view->m_window = nullptr;
        view->setParent(this);
        view->m_superview = this;
    }
    m_layer->attach(view->m_layer, layerIndex);
}

void View::detachFromSuperview()
{
    if (!m_superview)
        return;
    // The window is told before the link is cut, while window() can still reach it.
    if (Window *w = window())
        w->viewWillLeave(this);
    const LayerPtr keep = m_layer;
    m_layer->detachFromSuperlayer();
    m_superview = nullptr;
}

void View::removeFromSuperview()
{
    if (!m_superview)
        return;
    detachFromSuperview();
    // Without a parent the view is no longer deleted along with the superview, so the caller has
    // to take care of it.
    setParent(nullptr);
}

// A view counts as its own descendant.
bool View::isDescendantOf(const View *view) const
{
    for (const View *v = this; v; v = v->m_superview)
        if (v == view)
            return true;
    return false;
}

Window *View::window() const
{
    const View *v = this;
    while (v->m_superview)
        v = v->m_superview;
    return v->m_window;
}

void View::setWindowOfTree(Window *window)
{
    m_window = window;
}

void View::drawRect(const Rect &) {}

bool View::drawsContent() const
{
    // The exact type is compared, so any subclass counts as drawing, even one that does not
    // override drawRect().
    return typeid(*this) != typeid(View);
}

void View::setNeedsDisplay(bool needed)
{
    // Passing false only clears the flag; it neither drops the drawing nor touches the layer.
    m_needsDisplay = needed;
    if (needed) {
        m_keptDrawing.valid = false;
        m_layer->setNeedsDisplay();
    }
}

void View::setNeedsDisplayInRect(const Rect &)
{
    // The rectangle is ignored and the whole view is redrawn.
    setNeedsDisplay(true);
}

Image View::capture(const Rect &rect, double scale) const
{
    return LayerRenderer::capture(*this, rect, scale);
}

Image View::capture(const Rect &rect) const
{
    const Window *w = window();
    return capture(rect, w ? w->backingScaleFactor() : Screen::mainScreen().backingScaleFactor());
}

// A point of this view's bounds in the superview: the offset from the frame's origin corner is
// mirrored vertically when the two are flipped differently.
Point View::toSuperview(Point p) const
{
    const Rect f = frame();
    const Rect b = bounds();
    double dx = p.x - b.origin.x;
    double dy = p.y - b.origin.y;
    // In a frame at (10, 20) and 50 high, with bounds starting at 0, the point (5, 10) becomes
    // (15, 30), or (15, 60) when the vertical directions differ.
    if (isFlipped() != superviewIsFlipped())
        dy = f.size.height - dy;
    return Point{f.origin.x + dx, f.origin.y + dy};
}

Point View::fromSuperview(Point p) const
{
    const Rect f = frame();
    const Rect b = bounds();
    double dx = p.x - f.origin.x;
    double dy = p.y - f.origin.y;
    // Subtracting from the height undoes itself, so the same step serves both directions.
    if (isFlipped() != superviewIsFlipped())
        dy = f.size.height - dy;
    return Point{dx + b.origin.x, dy + b.origin.y};
}

Point View::convertPointToView(Point point, const View *view) const
{
    // Stops early when the target is this view or an ancestor. A null target never matches, so the
    // loop then runs to the root and ends in window coordinates.
    for (const View *v = this; v; v = v->m_superview) {
        if (v == view)
            return point;
        point = v->toSuperview(point);
    }
    // `point` is now in the window's coordinates.
    return view ? view->convertPointFromView(point, nullptr) : point;
}

Point View::convertPointFromView(Point point, const View *view) const
{
    // Goes through window coordinates; the outer call has a null view, so this recurses once only.
    if (view)
        return convertPointFromView(view->convertPointToView(point, nullptr), nullptr);
    std::vector<const View *> chain;
    for (const View *v = this; v; v = v->m_superview)
        chain.push_back(v);
    // Window coordinates enter at the root, so the chain is walked from the root down to this
    // view.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = (*it)->fromSuperview(point);
    return point;
}

Rect View::convertRectToView(const Rect &rect, const View *view) const
{
    const Point a = convertPointToView(rect.origin, view);
    const Point b = convertPointToView(Point{maxX(rect), maxY(rect)}, view);
    // A vertical flip swaps which corner is lower, so the rectangle is rebuilt from the smaller
    // coordinates and absolute lengths.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect View::convertRectFromView(const Rect &rect, const View *view) const
{
    const Point a = convertPointFromView(rect.origin, view);
    const Point b = convertPointFromView(Point{maxX(rect), maxY(rect)}, view);
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Point View::convertPointToScreen(Point point) const
{
    const Point inWindow = convertPointToView(point, nullptr);
    const Window *w = window();
    // A tree without a window has no place on the screen, and the root's outer coordinates are
    // returned as they are.
    return w ? w->convertPointToScreen(inWindow) : inWindow;
}

Rect View::convertRectToScreen(const Rect &rect) const
{
    const Rect inWindow = convertRectToView(rect, nullptr);
    const Window *w = window();
    return w ? w->convertRectToScreen(inWindow) : inWindow;
}

bool View::mouseInRect(Point p, const Rect &r, bool flipped)
{
    if (p.x < minX(r) || p.x >= maxX(r))
        return false;
    // One edge counts and the opposite one does not, so touching rectangles never both contain a
    // point. For y from 0 to 10, a flipped view includes 0 and excludes 10, an unflipped one the
    // reverse.
    return flipped ? p.y >= minY(r) && p.y < maxY(r) : p.y > minY(r) && p.y <= maxY(r);
}

View *View::hitTest(Point point)
{
    // The point is in the superview's coordinates. As this test comes before the subviews, a
    // subview cannot be hit where it sticks out of this view.
    if (isHidden() || !mouseInRect(point, frame(), superviewIsFlipped()))
        return nullptr;
    const Point local = fromSuperview(point);
    const QList<View *> subs = subviews();
    // Backwards, so that the frontmost subview under the point wins.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (View *hit = (*it)->hitTest(local))
            return hit;
    return this;
}

void View::mouseDown(const MouseEvent &event)
{
    // The default passes the event up, and the root hands it to the window. An override that does
    // not call this ends the climb.
    if (m_superview)
        m_superview->mouseDown(event);
    else if (Window *w = window())
        w->mouseDown(event);
}

void View::mouseDragged(const MouseEvent &event)
{
    if (m_superview)
        m_superview->mouseDragged(event);
    else if (Window *w = window())
        w->mouseDragged(event);
}

void View::mouseUp(const MouseEvent &event)
{
    if (m_superview)
        m_superview->mouseUp(event);
    else if (Window *w = window())
        w->mouseUp(event);
}

void View::mouseMoved(const MouseEvent &event)
{
    // Unlike presses and drags, pointer movement ends at the root and is not passed to the window.
    if (m_superview)
        m_superview->mouseMoved(event);
}

void View::mouseEntered(const MouseEvent &event)
{
    if (m_superview)
        m_superview->mouseEntered(event);
}

void View::mouseExited(const MouseEvent &event)
{
    if (m_superview)
        m_superview->mouseExited(event);
}

void View::keyDown(const KeyEvent &event)
{
    if (m_superview)
        m_superview->keyDown(event);
    else if (Window *w = window())
        w->keyDown(event);
}

void View::keyUp(const KeyEvent &event)
{
    if (m_superview)
        m_superview->keyUp(event);
    else if (Window *w = window())
        w->keyUp(event);
}

void View::setCursor(std::optional<CursorShape> shape)
{
    m_cursor = shape;
}

std::optional<CursorShape> View::cursorAtPoint(Point) const
{
    // One cursor for the whole view, whatever the point; empty when none is set.
    return m_cursor;
}

void View::addTrackingArea(const TrackingAreaPtr &area)
{
    if (!area || m_trackingAreas.contains(area))
        return;
    // An area belongs to one view at a time, so it is taken from its previous view, which also
    // resets its inside state.
    if (View *old = area->m_view; old && old != this)
        old->removeTrackingArea(area);
    area->m_view = this;
    m_trackingAreas.append(area);
}

void View::removeTrackingArea(const TrackingAreaPtr &area)
{
    // The state is reset only if the area was installed here, so an area of another view is left
    // alone.
    if (m_trackingAreas.removeAll(area) > 0) {
        area->m_view = nullptr;
        area->m_inside = false;
    }
}

void View::registerForDraggedTypes(const QStringList &types)
{
    for (const QString &t : types)
        if (!m_draggedTypes.contains(t))
            m_draggedTypes.append(t);
}

void View::unregisterDraggedTypes()
{
    m_draggedTypes.clear();
}

DragOperation View::draggingEntered(const DraggingInfo &)
{
    return DragOperation::None;
}

DragOperation View::draggingUpdated(const DraggingInfo &)
{
    return m_dragOperation;
}

void View::draggingExited(const DraggingInfo &) {}

bool View::prepareForDragOperation(const DraggingInfo &)
{
    return true;
}

bool View::performDragOperation(const DraggingInfo &)
{
    // Refuses the drop although prepareForDragOperation() agrees by default, so a view has to
    // override this to accept one.
    return false;
}

void View::concludeDragOperation(const DraggingInfo &) {}

DragOperation View::beginDraggingSession(const DragItem &item, const MouseEvent &event,
                                         DragOperation allowed)
{
    DragRequest request;
    request.source = this;
    request.item = item;
    request.startLocation = event.locationInWindow();
    request.allowed = allowed;
    // The view may be deleted while the session runs, so it is told of the end only if it still
    // exists. The result is held in a local and can be returned either way.
    const QPointer<View> self(this);
    const DraggingEnd end = DragSession::run(request);
    if (self)
        draggingSessionEnded(end);
    return end.operation;
}

void View::draggingSessionEnded(const DraggingEnd &) {}

ViewAnimator View::animator()
{
    return ViewAnimator(this);
}

void View::setTagObj(const QVariant &tag)
{
    assign("tagObj", m_tagObj, tag);
}
