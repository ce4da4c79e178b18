/*
 * Keeps one attributed string and paints it from the view's origin; storing a new string only
 * marks the view for redrawing.
 */
#include "ZVTextView.h"

#include "GraphicsContext.h"

ZVTextView::ZVTextView(const Rect &frame) : View(frame) {}

void ZVTextView::setAttributedString(const AttributedString &text)
{
    m_attributedString = text;
    setNeedsDisplay();
}

void ZVTextView::drawRect(const Rect &dirtyRect)
{
    View::drawRect(dirtyRect);
    m_attributedString.drawAtPoint(*GraphicsContext::current(), Point());
}
