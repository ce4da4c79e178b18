/*
 * Turns user-space drawing calls into QPainter calls and keeps beside the painter the state
 * QPainter does not hold in this form: colours, line settings, dashes, composite operation and
 * shadow. Shapes go through fill() or stroke(), which bracket their painter changes with prepare()
 * and a restore. Pictures are placed by mapImage() and imageFrame(), with a blurred shadow painted
 * first when one is set. A mask redirects m_painter to an off-screen buffer until endMask()
 * composites it back, so code here must use m_painter, not a remembered painter. Saves, restores
 * and masks have to nest.
 */
#include "GraphicsContext.h"

#include "FilledShapeCache.h"
#include "GaussianBoxes.h"
#include "Image.h"
#include "ImageMapping.h"
#include "Path.h"

#include <QLinearGradient>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One stack serves all threads without a lock, so Scope objects must stay on a single thread. As a
// function-local static it is built on first use, whatever the order of static initialisation.
std::vector<GraphicsContext *> &currentStack()
{
    static std::vector<GraphicsContext *> stack;
    return stack;
}

QPainter::CompositionMode mode(CompositeOp op)
{
    return op == CompositeOp::Copy ? QPainter::CompositionMode_Source
                                   : QPainter::CompositionMode_SourceOver;
}

QRectF qrect(const Rect &r)
{
    return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// One box pass over premultiplied ARGB32 along rows (horizontal) or columns; pixels beyond
// the edges count as transparent.
void boxPass(QImage &img, int radius, bool horizontal)
{
    // A radius of 0 would be a window of one pixel, which changes nothing.
    if (radius <= 0)
        return;
    const int w = img.width();
    const int h = img.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    // Results are written back into the image in place, so the sums must read from this untouched
    // copy of the row or column.
    std::vector<QRgb> line(length);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb & {
            return horizontal ? reinterpret_cast<QRgb *>(img.scanLine(l))[i]
                              : reinterpret_cast<QRgb *>(img.scanLine(i))[l];
        };
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        // Running totals of alpha, red, green and blue over the window. Sliding by one pixel costs
        // one subtraction and one addition, so the time does not depend on the radius.
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb p = line[i];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        for (int i = -radius; i <= radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            // Adding window / 2 rounds to nearest: with radius 1 the window is 3, and a lone alpha
            // of 255 gives (255 + 1) / 3 = 85 on three neighbouring pixels. The divisor stays the
            // full window at the edges, which makes them fade out. All channels round alike, so no
            // colour exceeds its alpha and the result stays validly premultiplied.
            at(i) = qRgba((sum[1] + window / 2) / window, (sum[2] + window / 2) / window,
                          (sum[3] + window / 2) / window, (sum[0] + window / 2) / window);
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}

// Approximates a Gaussian by repeated box passes, each box applied along rows and then columns. A
// sigma below 0.25 leaves the image as it is.
void gaussianBlur(QImage &img, double sigma)
{
    if (sigma < 0.25)
        return;
    for (int box : gaussianboxes::widthsFor(sigma)) {
        // An odd width survives the round trip: 5 gives radius 2, and boxPass() widens that to 2 *
        // 2 + 1 = 5.
        boxPass(img, (box - 1) / 2, true);
        boxPass(img, (box - 1) / 2, false);
    }
}

} // namespace

// One open mask: drawing collects in buffer through inner, and mask holds the alpha that endMask()
// multiplies in. The member order matters, as inner is declared last and so destroyed before the
// images; a QPainter must not outlive its device.
struct GraphicsContext::MaskLayer
{
    // Size of m_saved when the mask was opened; restoreGState() compares it to find the masks that
    // belong to the state being left.
    size_t depth = 0;
    QPainter *outer = nullptr;
    QRect area; // in the outer painter's device coordinates
    QImage buffer;
    QImage mask;
    std::unique_ptr<QPainter> inner;
};

GraphicsContext::GraphicsContext(QPainter *painter, double baseScale)
    : m_painter(painter), m_basePainter(painter), m_baseScale(baseScale)
{
    m_painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                              | QPainter::TextAntialiasing);
}

GraphicsContext::GraphicsContext(QPainter *painter, double height, double scale, bool flipped)
    : GraphicsContext(painter, scale)
{
    m_painter->save();
    m_ownsSave = true;
    if (flipped) {
        m_painter->scale(scale, scale);
    } else {
        // The translation comes first so that height stays in painter units. With height 100 and
        // scale 2, user y 10 lands at 100 - 2 * 10 = 80, and user y 0 at the bottom edge.
        m_painter->translate(0, height);
        m_painter->scale(scale, -scale);
    }
}

// Unwinds from the inside out: saved states with their masks, then masks opened without any save
// (depth 0), and only then the base painter. Masks composite through the outer painter's clip, so
// they must end before that painter is restored.
GraphicsContext::~GraphicsContext()
{
    while (!m_saved.empty())
        restoreGState();
    while (!m_masks.empty())
        endMask();
    if (m_ownsSave)
        m_basePainter->restore();
    auto &stack = currentStack();
    // Drops each entry for this context, so current() cannot return a destroyed one.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

bool GraphicsContext::isFlipped() const
{
    const QTransform t = m_painter->combinedTransform();
    // The determinant's sign tells the orientation: the y-up setup scale(s, -s) gives -s * s,
    // which is negative, and the flipped one gives s * s. Rotation leaves the sign alone.
    return t.m11() * t.m22() - t.m12() * t.m21() > 0;
}

void GraphicsContext::saveGState()
{
    // The painter keeps the transform and clip while m_saved keeps the rest; both must be pushed
    // and popped together.
    m_painter->save();
    m_saved.push_back(m_state);
}

void GraphicsContext::restoreGState()
{
    // A restore without a matching save is ignored.
    if (m_saved.empty())
        return;
    // Masks opened since the matching save must end first, because that save was made on their
    // outer painter. For example, save makes the size 1, clipToMask() records depth 1, and the
    // next restore finds 1 == 1 and ends the mask. A mask from an earlier level has a smaller
    // depth and stays open.
    while (!m_masks.empty() && m_masks.back()->depth == m_saved.size())
        endMask();
    m_painter->restore();
    m_state = m_saved.back();
    m_saved.pop_back();
}

void GraphicsContext::translate(double dx, double dy)
{
    m_painter->translate(dx, dy);
}

void GraphicsContext::scale(double sx, double sy)
{
    m_painter->scale(sx, sy);
}

void GraphicsContext::concat(const QTransform &t)
{
    m_painter->setWorldTransform(t, true);
}

void GraphicsContext::clipToRect(const Rect &r)
{
    m_painter->setClipRect(qrect(r), Qt::IntersectClip);
}

void GraphicsContext::clipToMask(const Rect &r, const Image &maskImage)
{
    auto layer = std::make_unique<MaskLayer>();
    layer->depth = m_saved.size();
    layer->outer = m_painter;

    const QTransform toDevice = m_painter->combinedTransform();
    const QPaintDevice *device = m_painter->device();
    // The layer covers only what can show: the rect's device bounds, cut to the device and then to
    // the bounds of the current clip.
    QRect area = toDevice.mapRect(qrect(r)).toAlignedRect() & QRect(0, 0, device->width(), device->height());
    if (m_painter->hasClipping())
        area &= toDevice.mapRect(m_painter->clipBoundingRect()).toAlignedRect();
    layer->area = area;

    const qreal dpr = device->devicePixelRatioF();
    // An empty area still gets a 1 x 1 buffer, so that inner has a device to paint on and later
    // drawing needs no special case; endMask() then discards it. Otherwise an area of 30 x 20 at
    // ratio 2 gets 60 x 40 pixels, still addressed as 30 x 20.
    const QSize pixels = area.isEmpty() ? QSize(1, 1) : (QSizeF(area.size()) * dpr).toSize();
    for (QImage *img : {&layer->buffer, &layer->mask}) {
        *img = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        img->setDevicePixelRatio(dpr);
        img->fill(Qt::transparent);
    }

    // QTransform products apply the left factor first: user space to outer device, then a shift
    // that puts the area's corner at the buffer's origin.
    const QTransform toArea = toDevice * QTransform::fromTranslate(-area.x(), -area.y());
    ImageMapping mapping;
    // When the mask image cannot be mapped, the mask stays transparent and nothing drawn inside it
    // reaches the target.
    if (!area.isEmpty() && mapImage(maskImage, r, Rect(), &mapping)) {
        QPainter mp(&layer->mask);
        mp.setRenderHint(QPainter::SmoothPixmapTransform);
        mp.setTransform(imageFrame(r, isFlipped()) * toArea);
        mp.drawImage(mapping.target, maskImage.qimage(), mapping.source);
    }

    layer->inner = std::make_unique<QPainter>(&layer->buffer);
    layer->inner->setRenderHints(m_painter->renderHints());
    // The opacity is taken over here, and endMask() composites with opacity 1, so it counts once.
    layer->inner->setOpacity(m_painter->opacity());
    // The transform has to be set before the clips, since both clips are given in user
    // coordinates.
    layer->inner->setTransform(toArea);
    if (m_painter->hasClipping())
        layer->inner->setClipPath(m_painter->clipPath());
    layer->inner->setClipRect(qrect(r), Qt::IntersectClip);

    // Switch painters last: everything above, isFlipped() included, reads the outer painter.
    m_painter = layer->inner.get();
    m_masks.push_back(std::move(layer));
}

void GraphicsContext::endMask()
{
    std::unique_ptr<MaskLayer> layer = std::move(m_masks.back());
    m_masks.pop_back();
    // The painter must let go of the buffer before another QPainter may begin on it.
    layer->inner->end();
    if (!layer->area.isEmpty()) {
        {
            QPainter bp(&layer->buffer);
            // DestinationIn keeps the buffer's pixels and multiplies them by the mask's alpha: an
            // alpha of 200 under a mask alpha of 128 becomes about 100.
            bp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            bp.drawImage(QPointF(0, 0), layer->mask);
        }
        QPainter *outer = layer->outer;
        outer->save();
        // The area is in device coordinates, so the user transform must not apply. The outer
        // painter's clip remains in force.
        outer->resetTransform();
        outer->setOpacity(1);
        outer->setCompositionMode(QPainter::CompositionMode_SourceOver);
        outer->drawImage(QPointF(layer->area.topLeft()), layer->buffer);
        outer->restore();
    }
    m_painter = layer->outer;
}

void GraphicsContext::setShadow(Size offset, double blur, const Color &color)
{
    m_state.shadow = Shadow{true, offset, std::max(0.0, blur), color};
}

void GraphicsContext::clearShadow()
{
    m_state.shadow = Shadow();
}

// Starts a drawing operation. Each caller must finish with m_painter->restore(), which keeps the
// pen, brush and composition mode from leaking into later drawing.
void GraphicsContext::prepare()
{
    m_painter->save();
    m_painter->setCompositionMode(mode(m_state.op));
}

void GraphicsContext::fill(const QPainterPath &path)
{
    prepare();
    const QColor color = m_state.fill.toQColor();
    // A false result means the cache did not draw the shape, so the path is painted directly.
    if (!filledshapecache::fill(*m_painter, path, color)) {
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(color);
        m_painter->drawPath(path);
    }
    m_painter->restore();
}

void GraphicsContext::setLineDash(double phase, const QList<double> &lengths)
{
    m_state.dashPhase = phase;
    m_state.dashLengths = lengths;
}

void GraphicsContext::stroke(const QPainterPath &path)
{
    prepare();
    const Qt::PenJoinStyle join = m_state.lineJoin == LineJoin::Round   ? Qt::RoundJoin
                                  : m_state.lineJoin == LineJoin::Bevel ? Qt::BevelJoin
                                                                        : Qt::MiterJoin;
    QPen pen(m_state.stroke.toQColor(), m_state.lineWidth, Qt::SolidLine, Qt::FlatCap, join);
    // The limit has an effect on miter joins only.
    pen.setMiterLimit(5); // a miter ten line widths long, measured across the join
    // Qt measures dashes in line widths; ours are in user units.
    const double width = m_state.lineWidth > 0 ? m_state.lineWidth : 1.0;
    // A pattern with no positive length, such as {0, 0}, would paint no dashes, so it strokes a
    // solid line as an empty one does.
    const bool dashed = std::any_of(m_state.dashLengths.cbegin(), m_state.dashLengths.cend(),
                                    [](double length) { return length > 0; });
    if (dashed) {
        QList<qreal> pattern;
        // With line width 2, lengths {6, 4} become {3, 2} and a phase of 2 becomes an offset of 1.
        // Negative lengths count as 0.
        for (double length : m_state.dashLengths)
            pattern.append(std::max(0.0, length) / width);
        if (pattern.size() % 2)
            pattern += pattern; // an odd pattern repeats with on and off swapped
        pen.setDashPattern(pattern);
        pen.setDashOffset(m_state.dashPhase / width);
    }
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPath(path);
    m_painter->restore();
}

void GraphicsContext::fillRect(const Rect &r)
{
    fill(Path::rect(r).qpath());
}

void GraphicsContext::strokeRect(const Rect &r)
{
    stroke(Path::rect(r).qpath());
}

void GraphicsContext::clearRect(const Rect &r)
{
    m_painter->save();
    // Clear ignores the source colour. Inside a mask it acts on the mask's buffer, not on what the
    // target already holds.
    m_painter->setCompositionMode(QPainter::CompositionMode_Clear);
    m_painter->fillRect(qrect(r), Qt::transparent);
    m_painter->restore();
}

void GraphicsContext::fillRoundedRect(const Rect &r, double xRadius, double yRadius)
{
    fill(Path::roundedRect(r, xRadius, yRadius).qpath());
}

void GraphicsContext::strokeRoundedRect(const Rect &r, double xRadius, double yRadius)
{
    stroke(Path::roundedRect(r, xRadius, yRadius).qpath());
}

void GraphicsContext::fillPath(const Path &path)
{
    fill(path.qpath());
}

void GraphicsContext::strokePath(const Path &path)
{
    stroke(path.qpath());
}

void GraphicsContext::strokeLine(Point from, Point to)
{
    QPainterPath line;
    line.moveTo(from.x, from.y);
    line.lineTo(to.x, to.y);
    stroke(line);
}

void GraphicsContext::drawLinearGradient(const Path &path, const Color &start, const Color &end, double angle)
{
    if (path.isEmpty())
        return;
    const Rect b = path.bounds();
    const double a = angle * std::numbers::pi / 180;
    const double dx = std::cos(a);
    // This puts the end colours exactly at the outermost corners. For bounds of 100 x 50, an angle
    // of 0 gives half = 50, 90 gives 25, and 45 gives about 53.
    const double dy = std::sin(a);
    // Half the extent of the bounds along the gradient's direction.
    const double half = (std::abs(b.size.width * dx) + std::abs(b.size.height * dy)) / 2;
    const QPointF c(midX(b), midY(b));
    QLinearGradient gradient(c - QPointF(dx, dy) * half, c + QPointF(dx, dy) * half);
    gradient.setColorAt(0, start.toQColor());
    gradient.setColorAt(1, end.toQColor());
    prepare();
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(gradient);
    m_painter->drawPath(path.qpath());
    m_painter->restore();
}

void GraphicsContext::drawImage(const Image &image, const Rect &dst, const Rect &src, CompositeOp op, double opacity)
{
    ImageMapping mapping;
    if (!mapImage(image, dst, src, &mapping))
        return;
    const QTransform local = imageFrame(dst, isFlipped());
    // The shadow goes first so that the picture covers it.
    if (m_state.shadow.on)
        drawShadow(image, mapping, local, opacity);

    m_painter->save();
    m_painter->setWorldTransform(local, true);
    m_painter->setCompositionMode(mode(op));
    // The given opacity multiplies the painter's own rather than replacing it.
    m_painter->setOpacity(m_painter->opacity() * opacity);
    // Axis-aligned parts snap to pixels, so the pieces of a stretched picture meet without seams.
    m_painter->setRenderHint(QPainter::Antialiasing,
                             m_painter->combinedTransform().type() > QTransform::TxScale);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->drawImage(mapping.target, image.qimage(), mapping.source);
    m_painter->restore();
}

// Renders the picture into a device-aligned buffer, recolours it, blurs it and draws it shifted by
// the offset. Working in device space keeps blur and offset independent of the user transform.
void GraphicsContext::drawShadow(const Image &image, const ImageMapping &mapping, const QTransform &local, double opacity)
{
    const Shadow &shadow = m_state.shadow;
    const QTransform toDevice = local * m_painter->combinedTransform();
    const double sigma = shadow.blur * m_baseScale / 2;
    // Three sigma holds nearly all of a Gaussian. A blur of 4 at base scale 2 gives sigma 4 and a
    // margin of 13.
    const int margin = int(std::ceil(3 * sigma)) + 1;
    // Whole-pixel offsets let the blurred buffer be drawn without resampling. The height is
    // negated because the offset is y up while device rows run down.
    const QPoint offset(int(std::lround(shadow.offset.width * m_baseScale)),
                        int(std::lround(-shadow.offset.height * m_baseScale)));
    const QPaintDevice *device = m_painter->device();

    // Only the part of the shadow that can land on the device is made.
    const QRect reach = QRect(0, 0, device->width(), device->height())
                            .translated(-offset)
                            .adjusted(-margin, -margin, margin, margin);
    const QRect area = toDevice.mapRect(mapping.target).toAlignedRect().adjusted(-margin, -margin, margin, margin)
                       & reach;
    if (area.isEmpty())
        return;

    QImage buffer(area.size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::transparent);
    {
        QPainter bp(&buffer);
        bp.setRenderHint(QPainter::SmoothPixmapTransform);
        bp.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        bp.drawImage(mapping.target, image.qimage(), mapping.source);
        bp.resetTransform();
        // SourceIn replaces the picture's colours with the shadow colour, scaled by the alpha
        // already there, so the fill takes the picture's outline.
        bp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        bp.fillRect(buffer.rect(), shadow.color.toQColor());
    }
    gaussianBlur(buffer, sigma);

    m_painter->save();
    m_painter->resetTransform();
    m_painter->setOpacity(m_painter->opacity() * opacity);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(area.topLeft() + offset, buffer);
    m_painter->restore();
}

GraphicsContext *GraphicsContext::current()
{
    const auto &stack = currentStack();
    return stack.empty() ? nullptr : stack.back();
}

GraphicsContext::Scope::Scope(GraphicsContext &context)
{
    currentStack().push_back(&context);
}

GraphicsContext::Scope::~Scope()
{
    // The context's destructor may already have removed its entry, which can leave the stack
    // empty.
    if (!currentStack().empty())
        currentStack().pop_back();
}
