#pragma once

#include "Color.h"
#include "View.h"

// A rounded border the canvas lays over the candidate window: around the element under the
// pointer (border()), or around the whole window or the composition mark (outerBorder()),
// which it highlights while that is dragged. It draws a rounded rect inset by half the corner
// radius, with the corner radius, in the hot colour while highlighted and the normal colour
// otherwise. It takes no events.
class ZVBorderView : public View
{
    Q_OBJECT

public:
    // Blue at alpha 0.4, hot blue at alpha 1, width 4, radius 6.
    explicit ZVBorderView(const Rect &frame = Rect());
    // The same as a new view: the frame around the window or the mark.
    static ZVBorderView *outerBorder();
    // Blue at alpha 0.5, hot blue at alpha 1, width 1, radius 2: the frame around one element.
    static ZVBorderView *border();

    Color color() const { return m_color; }
    void setColor(const Color &color) { m_color = color; }
    Color hotColor() const { return m_hotColor; }
    void setHotColor(const Color &color) { m_hotColor = color; }
    // These two do not redraw by themselves.
    float borderWidth() const { return m_borderWidth; }
    void setBorderWidth(float width) { m_borderWidth = width; }
    float cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(float radius) { m_cornerRadius = radius; }

    bool highLight() const { return m_highLight; }
    // Stores the flag and redraws.
    void setHighLight(bool highLight);

    // The rounded rect the border strokes, in its bounds.
    Rect strokedRect() const;
    void drawRect(const Rect &dirtyRect) override;

private:
    Color m_color;
    Color m_hotColor;
    float m_borderWidth = 4;
    float m_cornerRadius = 6;
    bool m_highLight = false;
};
