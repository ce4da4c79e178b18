/*
 * Follows a press from mouse down to release: down and drag set the highlight by whether the
 * pointer is inside the bounds, and the release clears it and runs the action only if it lands
 * inside. The title is drawn centred at its own size.
 */
#include "PushButton.h"

#include "GraphicsContext.h"
#include "MouseEvent.h"

#include <cmath>

PushButton::PushButton(const Rect &frame)
    : View(frame)
{
}

void PushButton::setAttributedTitle(const AttributedString &title)
{
    m_title = title;
    setNeedsDisplay();
}

void PushButton::performClick()
{
    if (m_action)
        m_action();
}

void PushButton::sizeToFit()
{
    const Size s = m_title.size();
    // A title 40.2 wide gets a frame of 41, so its last fraction of a point still has room.
    setFrameSize(Size{std::ceil(s.width), std::ceil(s.height)});
}

void PushButton::drawRect(const Rect &)
{
    if (m_title.length() == 0)
        return;
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    const Size s = m_title.size();
    const Rect b = bounds();
    m_title.drawAtPoint(*gc, Point{(b.size.width - s.width) * 0.5, (b.size.height - s.height) * 0.5});
}

bool PushButton::containsEvent(const MouseEvent &event) const
{
    return pointInRect(convertPointFromView(event.locationInWindow(), nullptr), bounds());
}

// A subclass may draw the pressed look differently, so a change of it is redrawn.
void PushButton::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void PushButton::mouseDown(const MouseEvent &event)
{
    setHighlighted(containsEvent(event));
}

void PushButton::mouseDragged(const MouseEvent &event)
{
    setHighlighted(containsEvent(event));
}

void PushButton::mouseUp(const MouseEvent &event)
{
    // Cleared before the click, so the action finds the button no longer highlighted.
    setHighlighted(false);
    if (containsEvent(event))
        performClick();
}
