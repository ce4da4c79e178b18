/*
 * Paints the picture first, then the separator line, then at most one band on top. The setters
 * only store values and ask for a redraw; the geometry is worked out from them at drawing time.
 * Several stored values are in the superview's coordinates, so the frame's y at that moment is
 * subtracted, and moving the view needs no new values.
 */
#include "ZVAnimBackgroundView.h"

#include "GraphicsContext.h"

namespace {
constexpr double kScrollTipBandHeight = 30;
constexpr double kBandAlpha = 0.2;
} // namespace

ZVAnimBackgroundView::ZVAnimBackgroundView(const Rect &frame)
    : ZVAnimImageView(frame)
{
}

void ZVAnimBackgroundView::setSeparatorLineFrom(Point from, Point to)
{
    m_sepFP = from;
    m_sepTP = to;
    setNeedsDisplay();
}

void ZVAnimBackgroundView::setTransparentMarginWithLeft(qint64 left, qint64 right)
{
    m_leftMargin = float(left);
    m_rightMargin = float(right);
    setNeedsDisplay();
}

void ZVAnimBackgroundView::setSepLineColor(const std::optional<Color> &color)
{
    m_sepLineColor = color;
    setNeedsDisplay();
}

void ZVAnimBackgroundView::setShowScrollTip(bool show)
{
    m_showScrollTip = show;
    setNeedsDisplay();
}

void ZVAnimBackgroundView::setOffsetY(float y)
{
    m_offsetY = y;
    setNeedsDisplay();
}

void ZVAnimBackgroundView::setSelectedCandColor(const std::optional<Color> &color)
{
    m_selectedCandColor = color;
    setNeedsDisplay();
}

void ZVAnimBackgroundView::setShowComTip(bool show)
{
    m_showComTip = show;
    setNeedsDisplay();
}

void ZVAnimBackgroundView::setComtipRect(const Rect &rect)
{
    m_comtipRect = rect;
    setNeedsDisplay();
}

void ZVAnimBackgroundView::setComTipBgColor(const std::optional<Color> &color)
{
    m_comTipBgColor = color;
    setNeedsDisplay();
}

Rect ZVAnimBackgroundView::scrollTipBandRect(double width) const
{
    if (!m_showScrollTip)
        return Rect();
    // The picture's centre band is stretched by s; a margin that reaches into it is
    // stretched with it.
    const double w = maxImageSize().width;
    // Without frames the centre is the zero rect and s is 1, so both margins come out unchanged.
    const Rect centre = aniFrames() ? aniFrames()->centerRect() : Rect();
    const double cx = centre.origin.x;
    const double cw = centre.size.width;
    // A centre band of no width stretches nothing (and must not be divided by).
    const double s = cw != 0 ? (width - w) / cw + 1 : 1;
    const double L = m_leftMargin;
    const double R = m_rightMargin;
    // For a 100 point picture with its centre band at x 20, 10 wide, drawn 200 wide, s is 100 / 10
    // + 1 = 11. A left margin of 25 becomes 20 + 5 * 11 = 75, while one of 5 lies before the band
    // and stays 5.
    const double x = L > cx ? cx + (L - cx) * s : L;
    // The same rule mirrored: rc is the unstretched part to the right of the centre band.
    const double rc = w - cx - cw;
    const double inset = rc < R ? rc + (R - rc) * s : R;

    const double frameY = frame().origin.y;
    double y = m_offsetY - frameY;
    double h = kScrollTipBandHeight;
    // A band that starts below the view's lower edge is cut there. With the frame at y 10 and an
    // offset of 4, it starts at 0 and is 4 + 30 - 10 = 24 high.
    if (m_offsetY < frameY) {
        y = 0;
        h = m_offsetY + kScrollTipBandHeight - frameY;
    }
    return Rect(x, y, width - inset - x, h);
}

Rect ZVAnimBackgroundView::comTipBandRect(double width) const
{
    if (m_showScrollTip || !m_showComTip || m_comtipRect.size.height == 0)
        return Rect();
    // The margins count as they are here, without the stretching used for the scroll tip band, and
    // the y needs no conversion.
    const float bandWidth = float(width) - m_leftMargin - m_rightMargin;
    return Rect(m_leftMargin, m_comtipRect.origin.y, bandWidth, m_comtipRect.size.height);
}

void ZVAnimBackgroundView::drawRect(const Rect &dirtyRect)
{
    ZVAnimImageView::drawRect(dirtyRect);
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    const double frameY = frame().origin.y;
    if (m_sepLineColor) {
        gc->setStrokeColor(*m_sepLineColor);
        gc->strokeLine(Point{m_sepFP.x, m_sepFP.y - frameY}, Point{m_sepTP.x, m_sepTP.y - frameY});
    }
    const double width = dirtyRect.size.width;
    if (m_showScrollTip) {
        if (m_selectedCandColor) {
            gc->setFillColor(m_selectedCandColor->withAlpha(kBandAlpha));
            gc->fillRect(scrollTipBandRect(width));
        }
        // Leaves even when no selected colour is set, so the common tip band never appears while
        // the scroll tip is on.
        return;
    }
    if (m_comTipBgColor) {
        const Rect band = comTipBandRect(width);
        if (band.size.height != 0) {
            gc->setFillColor(m_comTipBgColor->withAlpha(kBandAlpha));
            gc->fillRect(band);
        }
    }
}
