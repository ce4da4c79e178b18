/*
 * Keeps up to two attributed strings as one view: setting them measures the pair and resizes the
 * frame, and drawing asks the same layout again.
 */
#include "ZVAttrStrKitView.h"

#include "GraphicsContext.h"
#include "ZVAttrStrLayout.h"

ZVAttrStrKitView::ZVAttrStrKitView(const Rect &frame) : View(frame) {}

void ZVAttrStrKitView::setAttrString(const AttributedString &title, const std::optional<AttributedString> &sub)
{
    const bool titleChanged = !(title == m_attrString);
    const bool subChanged = sub.has_value() != m_attrSubString.has_value() || (sub && !(*sub == *m_attrSubString));
    if (!titleChanged && !subChanged)
        return;
    m_attrString = title;
    m_attrSubString = sub;
    const Size size = ZVAttrStrLayout::of(m_attrString, m_attrSubString).size;
    const Rect old = frame();
    Rect next(0, 0, size.width, size.height);
    // The y axis points up: a frame 20 high at y 50 has its top at 70, so a new height of 30 gives
    // y 40. An empty old frame has no edge to keep.
    if (old.size.width != 0 || old.size.height != 0)
        next.origin = Point{old.origin.x, old.origin.y + old.size.height - size.height};
    setFrame(next);
    setNeedsDisplay();
}

void ZVAttrStrKitView::drawRect(const Rect &)
{
    if (GraphicsContext *gc = GraphicsContext::current())
        ZVAttrStrLayout::of(m_attrString, m_attrSubString).draw(*gc, Point{0, 0}, m_attrString, m_attrSubString);
}

void ZVAttrStrKitView::mouseDown(const MouseEvent &event)
{
    // Set before the event goes on, because ZVMovableView::mouseDown() reads isSelected() to
    // decide on a drag.
    m_isSelected = true;
    View::mouseDown(event);
}

void ZVAttrStrKitView::mouseUp(const MouseEvent &event)
{
    m_isSelected = false;
    View::mouseUp(event);
}
