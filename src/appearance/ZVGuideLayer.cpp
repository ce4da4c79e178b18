/*
 * Strokes up to two centre lines across the layer's bounds, chosen by the bits of one line type.
 * Every setter goes through setLineType(), which also asks for the redraw.
 */
#include "ZVGuideLayer.h"

#include "GraphicsContext.h"
#include "Path.h"
#include "ZVCanvasBlue.h"

#include <cmath>

void ZVGuideLayer::setLineType(int type)
{
    m_lineType = type;
    setNeedsDisplay();
}

void ZVGuideLayer::setHorLine(bool on)
{
    // Switching off keeps just the vertical bit: 3 % 2 is 1, and 2 % 2 is 0.
    setLineType(on ? kHorizontalLine : m_lineType % 2);
}

void ZVGuideLayer::setVerLine(bool on)
{
    setLineType(on ? kVerticalLine : m_lineType & kHorizontalLine);
}

void ZVGuideLayer::drawInContext(GraphicsContext &context)
{
    const Size size = bounds().size;
    const double w = size.width;
    const double h = size.height;
    Path lines;
    if (m_lineType == 2 || m_lineType == 3) {
        const double y = std::trunc(h / 2) + 0.5;
        lines.moveTo(Point{0.5, y});
        lines.lineTo(Point{w + 0.5, y});
    }
    if (m_lineType % 2) {
        const double x = std::trunc(w / 2) + 0.5;
        lines.moveTo(Point{x, 0.5});
        lines.lineTo(Point{x, h + 0.5});
    }
    // Type 0 adds no line, so there is nothing to stroke.
    if (lines.isEmpty())
        return;
    context.setLineWidth(1);
    context.setStrokeColor(canvasblue::guide());
    context.strokePath(lines);
}
