/*
 * Strokes one rounded outline along the view's edge, in a colour picked by the highlight flag at
 * drawing time. Both factories start from the constructor's values; setHighLight is the only
 * setter that asks for a redraw.
 */
#include "ZVBorderView.h"

#include "GraphicsContext.h"
#include "ZVCanvasBlue.h"

ZVBorderView::ZVBorderView(const Rect &frame)
    : View(frame), m_color(canvasblue::border(0.4)), m_hotColor(canvasblue::border(1.0))
{
}

ZVBorderView *ZVBorderView::outerBorder()
{
    return new ZVBorderView();
}

ZVBorderView *ZVBorderView::border()
{
    auto *view = new ZVBorderView();
    view->setColor(canvasblue::border(0.5));
    view->setBorderWidth(1);
    view->setCornerRadius(2);
    return view;
}

void ZVBorderView::setHighLight(bool highLight)
{
    m_highLight = highLight;
    setNeedsDisplay();
}

Rect ZVBorderView::strokedRect() const
{
    const double r = m_cornerRadius;
    const Rect b = bounds();
    // Half the radius comes off each side: bounds of 100 x 40 with radius 6 give 3, 3, 94, 34. The
    // stroke of width 4 reaches 2 outwards, so it stays in the bounds.
    return Rect(minX(b) + r / 2, minY(b) + r / 2, b.size.width - r, b.size.height - r);
}

void ZVBorderView::drawRect(const Rect &dirtyRect)
{
    View::drawRect(dirtyRect);
    GraphicsContext *gc = GraphicsContext::current();
    gc->setStrokeColor(m_highLight ? m_hotColor : m_color);
    gc->setLineWidth(m_borderWidth);
    gc->strokeRoundedRect(strokedRect(), m_cornerRadius, m_cornerRadius);
}
