/*
 * Keeps a path and its drawing attributes in members whose setters ask for a redraw, and paints
 * them in drawInContext(). The dash phase is the exception: it is stored under a key path of the
 * layer, which lets drawing read its animated value.
 */
#include "ShapeLayer.h"

void ShapeLayer::setPath(const Path &path)
{
    m_path = path;
    setNeedsDisplay();
}

void ShapeLayer::setFillColor(const Color &color)
{
    m_fillColor = color;
    setNeedsDisplay();
}

void ShapeLayer::setStrokeColor(const Color &color)
{
    m_strokeColor = color;
    setNeedsDisplay();
}

void ShapeLayer::setLineWidth(double width)
{
    m_lineWidth = width;
    setNeedsDisplay();
}

void ShapeLayer::setLineJoin(LineJoin join)
{
    m_lineJoin = join;
    setNeedsDisplay();
}

void ShapeLayer::setLineDashPattern(const QList<double> &pattern)
{
    m_lineDashPattern = pattern;
    setNeedsDisplay();
}

double ShapeLayer::lineDashPhase() const
{
    return valueForKeyPath(kLineDashPhase).toDouble();
}

void ShapeLayer::setLineDashPhase(double phase)
{
    setValueForKeyPath(kLineDashPhase, phase);
}

void ShapeLayer::drawInContext(GraphicsContext &context)
{
    if (m_path.isEmpty())
        return;
    if (m_fillColor.alphaComponent() > 0) {
        context.setFillColor(m_fillColor);
        context.fillPath(m_path);
    }
    // Stroked after the fill, which would otherwise cover the inner half of the line.
    if (m_strokeColor.alphaComponent() > 0 && m_lineWidth > 0) {
        context.setStrokeColor(m_strokeColor);
        context.setLineWidth(m_lineWidth);
        context.setLineJoin(m_lineJoin);
        // The presentation value is used instead of lineDashPhase(), so that a running animation
        // shows.
        context.setLineDash(presentationValue(kLineDashPhase).toDouble(), m_lineDashPattern);
        context.strokePath(m_path);
    }
}
