#pragma once

#include "GraphicsContext.h"
#include "Layer.h"
#include "Path.h"

#include <QList>

class ShapeLayer;
using ShapeLayerPtr = std::shared_ptr<ShapeLayer>;

// A layer that draws a path in its own coordinates (y up): filled, then stroked. The stroke
// may be dashed, and the dash phase is a model value that animations can change under the key
// path "lineDashPhase" (marching ants: a repeating animation of the phase by one pattern
// length). Drawn afresh at every frame, as every layer with its own drawing.
class ShapeLayer : public Layer
{
public:
    static inline const QString kLineDashPhase = QStringLiteral("lineDashPhase");

    static ShapeLayerPtr create() { return std::make_shared<ShapeLayer>(); }

    Path path() const { return m_path; }
    void setPath(const Path &path);
    // Default opaque black; clear fills nothing.
    Color fillColor() const { return m_fillColor; }
    void setFillColor(const Color &color);
    // Default clear: no stroke.
    Color strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const Color &color);
    // Default 1.
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    // Default miter.
    LineJoin lineJoin() const { return m_lineJoin; }
    void setLineJoin(LineJoin join);
    // Painted and skipped lengths, alternating, in the layer's units; empty for a solid line.
    QList<double> lineDashPattern() const { return m_lineDashPattern; }
    void setLineDashPattern(const QList<double> &pattern);
    double lineDashPhase() const;
    void setLineDashPhase(double phase);

    void drawInContext(GraphicsContext &context) override;

private:
    Path m_path;
    Color m_fillColor = Color::black();
    Color m_strokeColor = Color::clear();
    double m_lineWidth = 1;
    LineJoin m_lineJoin = LineJoin::Miter;
    QList<double> m_lineDashPattern;
};
