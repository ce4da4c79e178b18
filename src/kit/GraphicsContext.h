#pragma once

#include "Color.h"
#include "CompositeOp.h"
#include "Geometry.h"

#include <QList>
#include <QPainter>
#include <QTransform>

#include <memory>
#include <vector>

class Image;
class Path;

// How stroked segments meet.
enum class LineJoin { Miter, Round, Bevel };
struct ImageMapping;

// A drawing context over a QPainter. Its user space is y up (origin at the lower-left corner)
// unless it is flipped (y down from the top-left corner, as the device). Pictures and text
// are drawn upright either way. saveGState/restoreGState keep the transform, the clip (mask
// included), the colours, the line width, the composite operation and the shadow.
class GraphicsContext
{
public:
    // Draws through `painter` as it stands: its coordinates are the user space; `baseScale`
    // is the number of painter units per point of the target (shadow offsets and blur are
    // given in points of the target).
    explicit GraphicsContext(QPainter *painter, double baseScale = 1.0);
    // Sets `painter` up for a target `height` painter units high (pixels for a QImage): user
    // space units are `scale` painter units, y up from the target's bottom edge, or y down
    // from its top edge when `flipped`. The painter is given back as it was on destruction.
    GraphicsContext(QPainter *painter, double height, double scale, bool flipped = false);
    virtual ~GraphicsContext();

    GraphicsContext(const GraphicsContext &) = delete;
    GraphicsContext &operator=(const GraphicsContext &) = delete;

    // The painter drawing goes to now (inside a mask this is the mask's own painter).
    QPainter *painter() const { return m_painter; }
    double baseScale() const { return m_baseScale; }
    // True when user space y grows downwards on the device.
    bool isFlipped() const;

    void saveGState();
    void restoreGState();

    void translate(double dx, double dy);
    void scale(double sx, double sy);
    // `t` is applied to user coordinates before the current transform.
    void concat(const QTransform &t);

    void clipToRect(const Rect &r);
    // Clips further drawing to `mask`'s alpha laid upright over `r` (and to `r`). Drawing inside
    // a mask reaches the target, source-over, when the state is restored (or the context ends).
    void clipToMask(const Rect &r, const Image &mask);

    void setFillColor(const Color &c) { m_state.fill = c; }
    void setStrokeColor(const Color &c) { m_state.stroke = c; }
    Color fillColor() const { return m_state.fill; }
    Color strokeColor() const { return m_state.stroke; }
    // Default 1.
    void setLineWidth(double w) { m_state.lineWidth = w; }
    double lineWidth() const { return m_state.lineWidth; }
    void setLineJoin(LineJoin join) { m_state.lineJoin = join; }
    LineJoin lineJoin() const { return m_state.lineJoin; }
    // Strokes from now on are dashed: `lengths` alternate painted and skipped lengths in user
    // units, starting `phase` units into the pattern. An empty pattern strokes solid lines.
    void setLineDash(double phase, const QList<double> &lengths);
    // For fills, strokes and text; pictures take their own operation. Default source-over.
    void setCompositeOp(CompositeOp op) { m_state.op = op; }
    CompositeOp compositeOp() const { return m_state.op; }
    // A shadow under each picture drawn from now on: `offset` (y up) and `blur` in points of
    // the target, whatever the user-space transform. A blur of b is a Gaussian of sigma b / 2.
    void setShadow(Size offset, double blur, const Color &color);
    void clearShadow();

    void fillRect(const Rect &r);
    void strokeRect(const Rect &r);
    // Makes the rect fully transparent.
    void clearRect(const Rect &r);
    void fillRoundedRect(const Rect &r, double xRadius, double yRadius);
    void strokeRoundedRect(const Rect &r, double xRadius, double yRadius);
    void fillPath(const Path &path);
    void strokePath(const Path &path);
    void strokeLine(Point from, Point to);
    // Fills `path` with a gradient from `start` to `end` running at `angle` degrees (0 along
    // +x, 90 along +y) across the path's bounds.
    void drawLinearGradient(const Path &path, const Color &start, const Color &end, double angle);

    // Draws `src` of the picture (its own points, y up from its lower-left corner; the zero
    // rect for the whole picture) into `dst`, upright, smoothly scaled.
    void drawImage(const Image &image, const Rect &dst, const Rect &src = Rect(),
                   CompositeOp op = CompositeOp::SourceOver, double opacity = 1.0);

    // The context drawing code without a context argument draws into (views while they draw,
    // pictures while they are drawn into); null when none.
    static GraphicsContext *current();
    // Makes a context current for its lifetime.
    class Scope
    {
    public:
        explicit Scope(GraphicsContext &context);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

private:
    struct Shadow
    {
        bool on = false;
        Size offset;
        double blur = 0;
        Color color;
    };
    struct State
    {
        Color fill = Color::black();
        Color stroke = Color::black();
        double lineWidth = 1.0;
        LineJoin lineJoin = LineJoin::Miter;
        double dashPhase = 0;
        QList<double> dashLengths;
        CompositeOp op = CompositeOp::SourceOver;
        Shadow shadow;
    };
    struct MaskLayer;

    void prepare();
    void fill(const QPainterPath &path);
    void stroke(const QPainterPath &path);
    void drawShadow(const Image &image, const ImageMapping &mapping, const QTransform &local, double opacity);
    void endMask();

    QPainter *m_painter = nullptr;
    QPainter *m_basePainter = nullptr;
    double m_baseScale = 1.0;
    bool m_ownsSave = false;
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::unique_ptr<MaskLayer>> m_masks;
};
