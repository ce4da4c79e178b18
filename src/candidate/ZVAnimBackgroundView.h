#pragma once

#include "Color.h"
#include "ZVAnimImageView.h"

#include <optional>

// The candidate window's background: the skin's background picture played in nine parts,
// with a separator line and one of two translucent bands over it, the band behind the scroll
// tip row or the band behind the common tip bar. The layout engines set its frame, colours,
// margins and bands before each display.
class ZVAnimBackgroundView : public ZVAnimImageView
{
    Q_OBJECT
public:
    explicit ZVAnimBackgroundView(const Rect &frame = Rect());

    // The line's end points, in the coordinates of the view's superview.
    void setSeparatorLineFrom(Point from, Point to);
    Point sepFP() const { return m_sepFP; }
    Point sepTP() const { return m_sepTP; }
    // The transparent columns (the shadow area) at the left and right of the background
    // picture, in the picture's points.
    void setTransparentMarginWithLeft(qint64 left, qint64 right);
    float leftMargin() const { return m_leftMargin; }
    float rightMargin() const { return m_rightMargin; }

    // No colour: no line.
    std::optional<Color> sepLineColor() const { return m_sepLineColor; }
    void setSepLineColor(const std::optional<Color> &color);

    // The scroll tip band: 30 points high, its bottom at offsetY (superview coordinates),
    // across the picture's opaque width; it wins over the common tip band.
    bool showScrollTip() const { return m_showScrollTip; }
    void setShowScrollTip(bool show);
    float offsetY() const { return m_offsetY; }
    void setOffsetY(float y);
    std::optional<Color> selectedCandColor() const { return m_selectedCandColor; }
    void setSelectedCandColor(const std::optional<Color> &color);

    // The common tip band: between the margins, at the y and height of comtipRect (the tip
    // bar's rect in this view's coordinates); none while that height is 0.
    bool showComTip() const { return m_showComTip; }
    void setShowComTip(bool show);
    Rect comtipRect() const { return m_comtipRect; }
    void setComtipRect(const Rect &rect);
    std::optional<Color> comTipBgColor() const { return m_comTipBgColor; }
    void setComTipBgColor(const std::optional<Color> &color);

    // The bands' geometry as drawRect() uses it, for bounds of `width`; the zero rect when
    // the band is not drawn.
    Rect scrollTipBandRect(double width) const;
    Rect comTipBandRect(double width) const;

    void drawRect(const Rect &dirtyRect) override;

private:
    std::optional<Color> m_sepLineColor;
    Point m_sepFP;
    Point m_sepTP;
    bool m_showScrollTip = false;
    float m_offsetY = 0;
    std::optional<Color> m_selectedCandColor;
    float m_leftMargin = 0;
    float m_rightMargin = 0;
    bool m_showComTip = false;
    Rect m_comtipRect;
    std::optional<Color> m_comTipBgColor;
};
