/*
 * Zooms the hosted view in whole steps and pans it by moving the enclosing clip view. The step
 * count decides the scale, and every zoom starts from the 1x frame, so that frame has to be set
 * beforehand. A drag is tracked from press to release by a flag, which also keeps the cursor stack
 * balanced.
 */
#include "ZVScalableView.h"

#include "ClipView.h"
#include "Cursor.h"
#include "Layer.h"
#include "MouseEvent.h"
#include "Transform3D.h"

ZVScalableView::ZVScalableView(const Rect &frame) : View(frame) {}

void ZVScalableView::setCandView(View *view)
{
    if (view == m_candView)
        return;
    if (m_candView) {
        View *old = m_candView;
        old->removeFromSuperview();
        delete old;
    }
    m_candView = view;
    if (view)
        addSubview(view);
}

ClipView *ZVScalableView::clipView() const
{
    return qobject_cast<ClipView *>(superview());
}

void ZVScalableView::zoomIn()
{
    if (!canZoomIn())
        return;
    ++m_zoomTime;
    zoom(double(m_zoomTime + 1), true);
}

void ZVScalableView::zoomOut()
{
    if (!canZoomOut())
        return;
    --m_zoomTime;
    zoom(double(m_zoomTime + 1), false);
}

Rect ZVScalableView::zoomRect(const Rect &rect, double scale)
{
    return Rect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale, rect.size.height * scale);
}

void ZVScalableView::zoom(double scale, bool forZoomIn)
{
    ClipView *clip = clipView();
    const Point visible = clip ? clip->visibleOrigin() : Point();
    // The size comes from the 1x frame and not the current one, so repeated steps don't compound.
    // The visible origin is read above, before the resize can affect it.
    setFrame(zoomRect(m_originalFrame, scale));
    layer()->setTransform(Transform3D::scaling(scale, scale, 1));
    if (!clip)
        return;
    // The ratio of the new scale to the old one.
    const double k = forZoomIn ? scale / (scale - 1) : scale / (scale + 1);
    // The middle of the visible part is scaled by k and half the clip size taken off again. Going
    // from 1x to 2x, k is 2 / 1 = 2: with a clip 200 wide and an origin of 50, the middle moves
    // from 150 to 300 and the new origin is 200. Going from 3x to 2x, k is 2 / 3.
    const Size half{clip->frame().size.width / 2, clip->frame().size.height / 2};
    clip->scrollToPoint(clip->constrainScrollPoint(
        Point{(visible.x + half.width) * k - half.width, (visible.y + half.height) * k - half.height}));
    setNeedsDisplay();
}

void ZVScalableView::mouseDown(const MouseEvent &event)
{
    ClipView *clip = clipView();
    if (m_zoomTime == 0 || !clip)
        return;
    // Set only when a pan really starts, so mouseUp() pops the cursor just for a press that pushed
    // one.
    m_panning = true;
    cursor::push(CursorShape::OpenHand);
    m_lastLocation = event.locationInWindow();
    m_panOrigin = clip->visibleOrigin();
}

void ZVScalableView::mouseDragged(const MouseEvent &event)
{
    ClipView *clip = clipView();
    if (!m_panning || !clip)
        return;
    const Point location = event.locationInWindow();
    // The running origin itself is not held inside the document; only the scrolling is.
    m_panOrigin = Point{m_panOrigin.x + m_lastLocation.x - location.x, m_panOrigin.y + m_lastLocation.y - location.y};
    m_lastLocation = location;
    // The origin moves against the pointer, so the content follows it: 10 points to the right
    // lower x by 10. After a drag past the edge, the content stays still until the pointer has
    // come back the same distance.
    clip->scrollToPoint(clip->constrainScrollPoint(m_panOrigin));
}

void ZVScalableView::mouseUp(const MouseEvent &)
{
    if (!m_panning)
        return;
    m_panning = false;
    cursor::pop();
}
