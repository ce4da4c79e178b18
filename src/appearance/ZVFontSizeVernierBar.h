#pragma once

#include "View.h"

// The font-size vernier under the selected candidate text: a knob on a bar whose every 3
// points of travel are one font size, from `min` to `max`. The selection frame drives it
// (ignoreMouseEvent() on); on its own it follows the mouse. Its coordinates are points on
// screen: inside the zoomed canvas it draws itself divided by the zoom, so it keeps its size.
class ZVFontSizeVernierBar : public View
{
    Q_OBJECT

public:
    static constexpr float kPointsPerSize = 3;

    // A bar for the range, frame (1, 1, (max - min) x 3 + 12, 12) with the knob at the start.
    ZVFontSizeVernierBar(float minFontSize, float maxFontSize);

    float fontSize() const { return m_fontSize; }
    // Moves the knob to (size - min) x 3 + the bar's x.
    void setFontSize(float size);
    float zoom() const { return m_zoom; }
    void setZoom(float zoom);
    float minFontSize() const { return m_min; }
    float maxFontSize() const { return m_max; }

    Rect vernierRect() const { return m_vernierRect; }
    Rect vernierBarRect() const { return m_vernierBarRect; }
    // Whether the point (view coordinates, unzoomed), times the zoom, lies on the knob.
    bool vernierTouched(Point point) const;
    // Remembers the knob where a drag starts.
    void captureVernierRect();
    // The knob `dx` (unzoomed points, so times the zoom on screen) from where it was captured,
    // kept on the bar; answers the font size there: min + trunc(travel) / 3.
    float moveVerWithDx(float dx);

    bool ignoreMouseEvent() const { return m_ignoreMouseEvent; }
    void setIgnoreMouseEvent(bool ignore) { m_ignoreMouseEvent = ignore; }

    void drawRect(const Rect &dirtyRect) override;
    void mouseDown(const MouseEvent &event) override;
    void mouseDragged(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;

private:
    void setup();

    Rect m_vernierRect;
    Rect m_vernierBarRect;
    Point m_vernierTouchedPoint;
    float m_min = 0;
    float m_max = 0;
    float m_zoom = 1;
    float m_fontSize = 0;
    Rect m_capturedVernierRect;
    bool m_ignoreMouseEvent = false;
};
