/*
 * Holds one attributed string and redraws it across the whole bounds, whatever part is dirty.
 */
#include "ZVCheckLabelView.h"

#include "GraphicsContext.h"
#include "ZVCheckLabelText.h"

ZVCheckLabelView::ZVCheckLabelView(const Rect &frame) : View(frame) {}

void ZVCheckLabelView::setText(const AttributedString &text)
{
    m_text = text;
    setNeedsDisplay();
}

void ZVCheckLabelView::drawRect(const Rect &)
{
    if (GraphicsContext *gc = GraphicsContext::current())
        checklabel::draw(*gc, m_text, bounds());
}
