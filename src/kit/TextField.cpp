/*
 * Draws an attributed string in a view and can size the view to it, measuring the string anew each
 * time.
 */
#include "TextField.h"

#include "GraphicsContext.h"

#include <cmath>

TextField::TextField(const Rect &frame)
    : View(frame)
{
}

void TextField::setAttributedStringValue(const AttributedString &value)
{
    m_value = value;
    setNeedsDisplay();
}

void TextField::sizeToFit()
{
    const Size s = m_value.size();
    setFrameSize(Size{std::ceil(s.width) + 2 * kHorizontalMargin, std::ceil(s.height)});
}

void TextField::drawRect(const Rect &)
{
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc || m_value.length() == 0)
        return;
    const Size s = m_value.size();
    // The y axis points up here: with bounds 20 high and text 15 high the point lies at y = 5.
    m_value.drawAtPoint(*gc, Point{kHorizontalMargin, bounds().size.height - s.height});
}
