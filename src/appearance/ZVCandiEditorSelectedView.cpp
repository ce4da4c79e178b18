/*
 * Draws a selection outline with resize handles over a canvas and turns mouse drags into new
 * frames for the selected view. A press records the pointer, the view's frame and the outline, and
 * picks one drag type; later drags compute from those records, so rounding does not build up
 * between events. Each drag first sets the view's frame and tells the delegate, then moves the
 * outline to match. Presses that belong to another element, or to none, are handed on through the
 * base class. Geometry is kept in unzoomed units, so pointer positions are divided by the zoom and
 * line widths shrink as it grows.
 */
#include "ZVCandiEditorSelectedView.h"

#include "BasicAnimation.h"
#include "GraphicsContext.h"
#include "MouseEvent.h"
#include "Transaction.h"
#include "Window.h"
#include "ZVCandTextView.h"
#include "ZVCandiEditorSelectedViewDelegate.h"
#include "ZVFontSizeVernierBar.h"

#include <cmath>

namespace {

const QString kLinePhase = QStringLiteral("linePhase");
// Room around the outline for the handles (2.5 out) and their strokes.
constexpr double kHandleRoom = 4;

int column(int index)
{
    return index % 3;
}

int row(int index)
{
    return index / 3;
}

} // namespace

// The handles and the solid black outline under the ants, drawn afresh at every frame (they
// are a few squares; a view as large as the canvas would keep a drawing of its whole size).
class ZVSelectionHandlesLayer : public Layer
{
public:
    explicit ZVSelectionHandlesLayer(const ZVCandiEditorSelectedView *owner) : m_owner(owner) {}

    void drawInContext(GraphicsContext &gc) override
    {
        // The owner is a plain pointer back to the view that creates this layer, and its marks and
        // zoom are read at drawing time, so a change to either needs a setNeedsDisplay here.
        const ZVCandiEditorSelectedView &v = *m_owner;
        const double width = 1 / double(v.m_zoom);
        // The marks and the outline are in the view's coordinates while drawing starts at this
        // layer's own corner, so the layer's origin is taken off first.
        gc.translate(-frame().origin.x, -frame().origin.y);
        gc.setLineWidth(width);
        for (int i = 0; i < 9; ++i) {
            if (!v.drawsHandle(i))
                continue;
            const Rect square = v.m_marks[std::size_t(i)];
            // A white square with a black one a point inside it keeps the handle visible on both
            // dark and light skins.
            gc.setStrokeColor(Color::white());
            gc.strokeRect(square);
            gc.setStrokeColor(Color::black());
            gc.strokeRect(insetRect(square, 1, 1));
        }
        gc.setStrokeColor(Color::black());
        // The half point matches the offset of the ants' path, so this black line lies exactly
        // under the white dashes and shows through their gaps.
        gc.strokeRect(offsetRect(v.m_antsLayer->frame(), 0.5, 0.5));
    }

private:
    const ZVCandiEditorSelectedView *m_owner;
};

ZVCandiEditorSelectedView::ZVCandiEditorSelectedView(const Rect &frame)
    : View(frame), m_antsLayer(ShapeLayer::create()),
      m_handlesLayer(std::make_shared<ZVSelectionHandlesLayer>(this))
{
    m_antsLayer->setFillColor(Color::deviceRGB(0, 0, 0, 0));
    m_antsLayer->setStrokeColor(Color::white());
    m_antsLayer->setLineWidth(1);
    m_antsLayer->setLineJoin(LineJoin::Round);
    m_antsLayer->setLineDashPattern({4, 4});
    m_handlesLayer->setAnchorPoint(Point{0, 0});
    // The handles go in before the ants so that the white dashes are drawn over the black outline.
    layer()->addSublayer(m_handlesLayer);
    layer()->addSublayer(m_antsLayer);

    for (Rect &mark : m_marks)
        mark.size = Size{kHandleSize, kHandleSize};

    m_fontSizeBar = new ZVFontSizeVernierBar(kMinFontSize, kMaxFontSize);
    // This view tests the knob itself in mouseDown and moves it in dragVernier, so the bar must
    // not take the events first.
    m_fontSizeBar->setIgnoreMouseEvent(true);
    addSubview(m_fontSizeBar);

    // Must come last, because it passes the zoom to the bar and to both layers.
    setZoom(1);
}

ZVCandiEditorSelectedView::~ZVCandiEditorSelectedView() = default;

bool ZVCandiEditorSelectedView::drawsHandle(int index) const
{
    if (index == 4)
        return false;
    if (m_type == FreeResize)
        return true;
    // Even indexes are the corners 0, 2, 6 and 8; the centre, 4, was already ruled out above.
    return m_type == KeepAspect && index % 2 == 0;
}

bool ZVCandiEditorSelectedView::takesHandle(int index) const
{
    return drawsHandle(index) || (index == 4 && (m_type == FreeResize || m_type == KeepAspect));
}

void ZVCandiEditorSelectedView::selectView(View *view, const Rect &rect, int kind)
{
    m_fontSizeBar->setHidden(kind != CandidateText);
    m_selectedView = view;
    if (view)
        view->setNeedsDisplay();
    m_selectedRect = rect;
    m_type = kind;
    // A rect without height gives an infinite ratio or none at all, which dragResize tests for
    // before using it.
    if (kind == KeepAspect)
        m_lockScale = float(rect.size.width / rect.size.height);
    // The kind has to be stored by now, since updateAnts places the handles and the vernier by it.
    updateAnts(rect);
}

void ZVCandiEditorSelectedView::updateAnts(const Rect &rect)
{
    m_currentAntsRect = rect;
    if (m_type != MoveOnly && m_type != CandidateText) {
        const float w2 = float(rect.size.width) / 2;
        const float h2 = float(rect.size.height) / 2;
        for (int i = 0; i < 9; ++i) {
            // Odd indexes are the edge handles. For a kept ratio their squares stay where they
            // were, which does no harm because takesHandle refuses them.
            if (i % 2 && m_type != FreeResize)
                continue;
            // Taking off 2.5 centres the 6 point square on the line, which runs half a point
            // inside the rect. For a rect at x 10 and 101 wide, the columns start at 7.5, 57.5 and
            // 108.5: the middle offset of 50.5 is truncated to 50.
            m_marks[std::size_t(i)].origin = Point{rect.origin.x - 2.5 + std::trunc(column(i) * w2),
                                                   rect.origin.y - 2.5 + std::trunc(row(i) * h2)};
        }
    }
    // The outline has to stay with the pointer during a drag, so the frames and the path change
    // with no animation time.
    Transaction::begin();
    Transaction::setAnimationDuration(0);
    m_antsLayer->setFrame(rect);
    m_antsLayer->setPath(Path::rect(Rect(0.5, 0.5, rect.size.width, rect.size.height)));
    m_handlesLayer->setFrame(insetRect(rect, -kHandleRoom, -kHandleRoom));
    Transaction::commit();
    m_handlesLayer->setNeedsDisplay();
    const Point vernierOrigin = m_type == CandidateText ? Point{rect.origin.x - 3, rect.origin.y - 16}
                                                        : Point{rect.origin.x - 1, rect.origin.y - 1};
    m_fontSizeBar->setFrameOrigin(vernierOrigin);
}

void ZVCandiEditorSelectedView::autoUpdateAnts()
{
    if (m_selectedView)
        updateAnts(m_selectedView->frame());
}

void ZVCandiEditorSelectedView::changeSelectedViewRectAs(const Rect &rect)
{
    // The selection is a guarded pointer that turns null when the view is destroyed, and a drag
    // then changes nothing and reports nothing.
    if (!m_selectedView)
        return;
    m_selectedView->setFrame(rect);
    if (m_delegate)
        m_delegate->viewRectDidChanged(m_selectedView, rect);
}

void ZVCandiEditorSelectedView::showFrame()
{
    setHidden(false);
    // Ants that already march are left alone, so showing the frame again does not make them jump
    // back to the start.
    if (m_antsLayer->animationForKey(kLinePhase))
        return;
    BasicAnimation marching(ShapeLayer::kLineDashPhase);
    marching.setFromValue(0.0);
    // A phase of 8 is one full period of the 4 on, 4 off pattern, so at zoom 1 each round ends
    // looking as it began.
    marching.setToValue(8.0);
    marching.setDuration(0.75);
    marching.setRepeatCount(10000);
    m_antsLayer->addAnimation(marching, kLinePhase);
}

void ZVCandiEditorSelectedView::hideFrame()
{
    setHidden(true);
    // Without the removal, showFrame would find the old animation and not start a new one.
    m_antsLayer->removeAnimation(kLinePhase);
}

void ZVCandiEditorSelectedView::setFontSize(float size)
{
    m_fontSizeBar->setFontSize(size);
}

void ZVCandiEditorSelectedView::setZoom(float zoom)
{
    m_zoom = zoom;
    layer()->setContentsScale(zoom);
    m_fontSizeBar->setZoom(zoom);
    m_antsLayer->setLineWidth(1 / double(zoom));
    const double dash = std::trunc(4 / double(zoom));
    // At zoom 2 the line is 0.5 wide and the dashes are 2 long, which the canvas's scaling brings
    // back to 1 and 4.
    m_antsLayer->setLineDashPattern({dash, dash});
    m_handlesLayer->setNeedsDisplay();
}

int ZVCandiEditorSelectedView::handleAt(Point point) const
{
    int found = -1;
    for (int i = 0; i < 9; ++i) {
        // On a small element the squares overlap. The search goes on after a hit, so the handle
        // further up or to the right is the one taken.
        if (takesHandle(i) && pointInRect(point, m_marks[std::size_t(i)]))
            found = i;
    }
    return found;
}

std::optional<CursorShape> ZVCandiEditorSelectedView::cursorAtPoint(Point point) const
{
    const Point p{point.x / m_zoom, point.y / m_zoom};
    if (m_type == CandidateText && !m_fontSizeBar->isHidden() && pointInRect(p, m_fontSizeBar->frame())) {
        const Point inBar{p.x - m_fontSizeBar->frame().origin.x, p.y - m_fontSizeBar->frame().origin.y};
        if (m_fontSizeBar->vernierTouched(inBar))
            return CursorShape::ResizeLeftRight;
    }
    switch (handleAt(p)) {
    case 0:
    case 8:
        return CursorShape::ResizeDiagonalUp;
    case 2:
    case 6:
        return CursorShape::ResizeDiagonalDown;
    case 1:
    case 7:
        return CursorShape::ResizeUpDown;
    case 3:
    case 5:
        return CursorShape::ResizeLeftRight;
    default:
        // The base class gets the point as it came in, not the one divided by the zoom.
        return View::cursorAtPoint(point);
    }
}

void ZVCandiEditorSelectedView::mouseDown(const MouseEvent &event)
{
    m_mouseOn = true;
    if (Window *w = window())
        w->makeFirstResponder(this);
    if (!m_mouseResponsible)
        return View::mouseDown(event);

    m_startDragPoint = event.locationInWindow();
    const Point inFrame = convertPointFromView(m_startDragPoint, nullptr);
    const Point p{inFrame.x / m_zoom, inFrame.y / m_zoom};
    // The view's frame is recorded beside the outline's because the two may lie in different
    // coordinates; each drag shifts both by the same amount.
    m_selViewTouchedRect = m_selectedView ? m_selectedView->frame() : Rect();
    m_dragType = NoDrag;
    m_actMarkIdx = -1;

    if (m_type == CandidateText) {
        const Rect bar = m_fontSizeBar->frame();
        if (pointInRect(p, bar)
            && m_fontSizeBar->vernierTouched(Point{p.x - bar.origin.x, p.y - bar.origin.y})) {
            m_dragType = Vernier;
            // The knob's place is recorded at the press, before the first drag asks the bar to
            // move it by a distance.
            m_fontSizeBar->captureVernierRect();
        }
    } else if (const int handle = handleAt(p); handle >= 0) {
        m_actMarkIdx = handle;
        m_antsTouchedRect = m_currentAntsRect;
        m_dragType = Resize;
    }

    if (m_dragType == NoDrag) {
        View *touched = nullptr;
        if (m_delegate) {
            const Point inCanvas = superview() ? superview()->convertPointFromView(m_startDragPoint, nullptr) : inFrame;
            touched = m_delegate->touchedViewAtPoint(Point{inCanvas.x / m_zoom, inCanvas.y / m_zoom});
        }
        // The delegate decides which element is really under the pointer, so one lying above the
        // selection can still be picked. Without a delegate, any press inside the outline starts a
        // move.
        if (!m_delegate || (touched && touched == m_selectedView)) {
            if (pointInRect(p, m_antsLayer->frame())) {
                m_antsTouchedRect = m_currentAntsRect;
                m_dragType = Move;
            }
        } else {
            // Another element, or none: the canvas selects it, or deselects.
            return View::mouseDown(event);
        }
    }
    // Reached only when the frame keeps the press. The delegate hears of it before any drag
    // changes a frame, so the canvas can open its undo segment in time.
    if (m_delegate)
        m_delegate->antsViewTouched();
}

void ZVCandiEditorSelectedView::mouseDragged(const MouseEvent &event)
{
    if (!m_mouseResponsible)
        return View::mouseDragged(event);
    m_mouseOn = true;
    const Point loc = event.locationInWindow();
    // The distance is taken from the press, not from the previous event: at zoom 2, a pointer 30
    // away from the press gives 15.
    const double dx = float((loc.x - m_startDragPoint.x) / m_zoom);
    const double dy = float((loc.y - m_startDragPoint.y) / m_zoom);
    switch (m_dragType) {
    case Move:
        dragMove(dx, dy);
        break;
    case Vernier:
        dragVernier(dx);
        break;
    case Resize:
        dragResize(dx, dy);
        break;
    default:
        break;
    }
}

void ZVCandiEditorSelectedView::dragMove(double dx, double dy)
{
    Rect moved = offsetRect(m_selViewTouchedRect, dx, dy);
    moved.origin = Point{std::trunc(moved.origin.x), std::trunc(moved.origin.y)};
    changeSelectedViewRectAs(moved);
    Rect outline = offsetRect(m_antsTouchedRect, dx, dy);
    outline.origin = Point{std::trunc(outline.origin.x), std::trunc(outline.origin.y)};
    updateAnts(outline);
}

void ZVCandiEditorSelectedView::dragVernier(double dx)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    const float size = m_fontSizeBar->moveVerWithDx(float(dx));
    // If the selected view is gone or is not the candidate text, the knob moves but no font size
    // is applied.
    if (auto *text = qobject_cast<ZVCandTextView *>(m_selectedView.data())) {
        text->setFontSize(std::trunc(size));
        const Size laidOut = text->candiLayout().size;
        // The size comes from the new layout while the origin stays as it was at the press, so the
        // text grows from a fixed corner.
        changeSelectedViewRectAs(Rect(m_selViewTouchedRect.origin, laidOut));
        updateAnts(Rect(m_currentAntsRect.origin, laidOut));
    }
    Transaction::commit();
}

void ZVCandiEditorSelectedView::dragResize(double dx, double dy)
{
    // A kept aspect ratio follows the pointer's longer side; a rect without a finite ratio
    // (no height) resizes freely.
    if (m_type == KeepAspect && std::isfinite(m_lockScale) && m_lockScale > 0) {
        // With a ratio of 2 and the top right handle, a pull of 30 by 10 becomes 30 by 15, and one
        // of 10 by 10 becomes 20 by 10.
        if (dy == 0 || dx / dy > m_lockScale)
            dy = dx / m_lockScale;
        else if (dx / dy < m_lockScale)
            dx = dy * m_lockScale;
    }
    const Rect a = m_antsTouchedRect;
    double dw = 0, ox = 0, dh = 0, oy = 0;
    // A left handle changes width and origin together, which keeps the right edge still; a right
    // handle changes the width alone. The middle column adds nothing. Rows work the same way, with
    // the bottom one moving the origin.
    switch (column(m_actMarkIdx)) {
    case 2:
        dw = std::trunc(dx);
        break;
    case 0:
        dw = -std::trunc(dx);
        ox = std::trunc(dx);
        break;
    default:
        break;
    }
    switch (row(m_actMarkIdx)) {
    case 0:
        dh = -std::trunc(dy);
        oy = std::trunc(dy);
        break;
    case 2:
        dh = std::trunc(dy);
        break;
    default:
        break;
    }
    double w = a.size.width + dw;
    double h = a.size.height + dh;
    if (w < m_limitMinSize.width) {
        w = m_limitMinSize.width;
        // The origin stops where the opposite edge stays put: from a width of 100 with a minimum
        // of 95, pulling the left edge in by 10 gives a width of 95 and a shift of 5.
        ox = ox > 0 ? a.size.width - w : 0;
    }
    if (h < m_limitMinSize.height) {
        h = m_limitMinSize.height;
        oy = oy > 0 ? a.size.height - h : 0;
    }
    changeSelectedViewRectAs(Rect(m_selViewTouchedRect.origin.x + ox, m_selViewTouchedRect.origin.y + oy, w, h));
    updateAnts(Rect(a.origin.x + ox, a.origin.y + oy, w, h));
}

void ZVCandiEditorSelectedView::mouseUp(const MouseEvent &event)
{
    if (m_mouseResponsible)
        m_mouseOn = false;
    // The release is passed on as well, since the canvas closes the undo segment in its own
    // mouseUp.
    View::mouseUp(event);
}
