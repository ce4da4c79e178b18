/*
 * Draws a knob on a bar and turns the knob's travel into a font size. Both rectangles are kept in
 * screen points: drawing divides them by the zoom, while mouse points and distances are multiplied
 * by it before they meet the rectangles. A drag needs captureVernierRect() first, since
 * moveVerWithDx() measures from the captured knob. The mouse handlers do this themselves unless
 * events are ignored, in which case the owner makes the same calls.
 */
#include "ZVFontSizeVernierBar.h"

#include "GraphicsContext.h"
#include "MouseEvent.h"
#include "Path.h"

#include <algorithm>
#include <cmath>

ZVFontSizeVernierBar::ZVFontSizeVernierBar(float minFontSize, float maxFontSize)
    : View(Rect(0, 0, 10, 10)), m_min(minFontSize), m_max(maxFontSize)
{
    setup();
}

void ZVFontSizeVernierBar::setup()
{
    // Three points per size plus 10 for the knob's own width: a range of 12 to 48 gives 36 x 3 +
    // 10 = 118.
    m_vernierBarRect = Rect(1, 5, (m_max - m_min) * kPointsPerSize + 10, 3);
    m_vernierRect = Rect(kPointsPerSize * m_fontSize + 1, 1, 10, 10);
    const Rect both = unionRect(m_vernierRect, m_vernierBarRect);
    setFrame(Rect(both.origin, Size{both.size.width + 2, both.size.height + 2}));
    m_vernierTouchedPoint = Point();
    m_capturedVernierRect = Rect();
    setZoom(1);
}

void ZVFontSizeVernierBar::setFontSize(float size)
{
    m_fontSize = size;
    // With min 12, size 14 puts the knob at 2 x 3 + 1 = 7. The size is not clamped here, so
    // callers keep it in range.
    m_vernierRect.origin.x = (size - m_min) * kPointsPerSize + m_vernierBarRect.origin.x;
    setNeedsDisplay();
}

void ZVFontSizeVernierBar::setZoom(float zoom)
{
    m_zoom = zoom;
    layer()->setContentsScale(zoom);
    setNeedsDisplay();
}

bool ZVFontSizeVernierBar::vernierTouched(Point point) const
{
    return pointInRect(Point{point.x * m_zoom, point.y * m_zoom}, m_vernierRect);
}

void ZVFontSizeVernierBar::captureVernierRect()
{
    m_capturedVernierRect = m_vernierRect;
}

float ZVFontSizeVernierBar::moveVerWithDx(float dx)
{
    const double barX = m_vernierBarRect.origin.x;
    // The knob's last left edge, where the travel is exactly (max - min) x 3 and the size is max.
    const double lastX = barX + m_vernierBarRect.size.width - 10;
    const double x = std::clamp(m_capturedVernierRect.origin.x + double(dx * m_zoom), barX, lastX);
    m_vernierRect = m_capturedVernierRect;
    m_vernierRect.origin.x = x;
    setNeedsDisplay();
    // Integer division gives whole sizes while the knob itself moves freely: from min 12, a travel
    // of 10 gives 10 / 3 = 3, so size 15.
    m_fontSize = m_min + float(int(std::trunc(x - barX)) / int(kPointsPerSize));
    return m_fontSize;
}

void ZVFontSizeVernierBar::drawRect(const Rect &dirtyRect)
{
    View::drawRect(dirtyRect);
    GraphicsContext *gc = GraphicsContext::current();
    const double z = m_zoom;
    auto unzoomed = [z](const Rect &r) {
        return Rect(std::trunc(r.origin.x / z), std::trunc(r.origin.y / z), r.size.width / z, r.size.height / z);
    };
    gc->setLineWidth(1);
    gc->setFillColor(Color::white());
    gc->setStrokeColor(Color::black());
    const Rect bar = unzoomed(m_vernierBarRect);
    gc->fillRoundedRect(bar, 2 / z, 2 / z);
    gc->strokeRoundedRect(bar, 2 / z, 2 / z);
    const Rect knob = unzoomed(m_vernierRect);
    const Path oval = Path::roundedRect(knob, knob.size.width / 2, knob.size.height / 2);
    gc->fillPath(oval);
    gc->strokePath(oval);
}

void ZVFontSizeVernierBar::mouseDown(const MouseEvent &event)
{
    if (m_ignoreMouseEvent)
        return View::mouseDown(event);
    if (vernierTouched(convertPointFromView(event.locationInWindow(), nullptr))) {
        m_vernierTouchedPoint = event.locationInWindow();
        captureVernierRect();
    }
}

void ZVFontSizeVernierBar::mouseDragged(const MouseEvent &event)
{
    if (m_ignoreMouseEvent)
        return View::mouseDragged(event);
    // A zero point means no drag is under way. The distance runs from the press, not from the last
    // event, to match the captured knob.
    if (!isZeroPoint(m_vernierTouchedPoint))
        moveVerWithDx(float(event.locationInWindow().x - m_vernierTouchedPoint.x));
}

void ZVFontSizeVernierBar::mouseUp(const MouseEvent &event)
{
    if (!m_ignoreMouseEvent)
        m_vernierTouchedPoint = Point();
    View::mouseUp(event);
}
