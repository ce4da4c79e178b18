#include "LayerRenderer.h"

#include "GraphicsContext.h"
#include "Layer.h"
#include "LayerShadow.h"
#include "ScratchImage.h"
#include "View.h"
#include "Window.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace {

// Where a layer is drawn: the transform from its bounds coordinates to device pixels, and
// whether those coordinates run y down (a flipped view, or a plain layer inside one).
struct Placement
{
    QTransform toDevice;
    bool flipped = false;
    // Device pixels per point of the layer's own drawing, its own transform left out: what a
    // view's kept drawing is made at, so that a layer animating its scale keeps its drawing.
    double resolution = 1;
    // On screen, views' drawings are kept between frames; captures draw everything afresh.
    bool keepDrawings = false;
};

QRectF qrect(const Rect &r)
{
    return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// Maps a layer's bounds coordinates into its superlayer's, for the superlayer `parent` (null
// for none: a mask, or the root).
QTransform localToParent(const LayerState &s, bool flipVersusParent, const LayerState *parent)
{
    const double w = s.bounds.size.width, h = s.bounds.size.height;
    const Point b = s.bounds.origin;
    QTransform m = flipVersusParent ? QTransform(1, 0, 0, -1, -b.x, h + b.y)
                                    : QTransform::fromTranslate(-b.x, -b.y);
    m *= QTransform::fromTranslate(-s.anchorPoint.x * w, -s.anchorPoint.y * h);
    if (!s.transform.isIdentity())
        m *= s.transform.flattened();
    m *= QTransform::fromTranslate(s.position.x, s.position.y);
    if (parent && !parent->sublayerTransform.isIdentity()) {
        const Rect pb = parent->bounds;
        const double ax = pb.origin.x + parent->anchorPoint.x * pb.size.width;
        const double ay = pb.origin.y + parent->anchorPoint.y * pb.size.height;
        m *= QTransform::fromTranslate(-ax, -ay);
        m *= parent->sublayerTransform.flattened();
        m *= QTransform::fromTranslate(ax, ay);
    }
    return m;
}

// Pixels per point of a placement, for shadow sizes.
double deviceScale(const QTransform &t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

Placement placeChild(const Layer &child, const LayerState &cs, const Placement &parent,
                     const LayerState *parentState)
{
    const bool flipped = child.view() ? child.view()->isFlipped() : parent.flipped;
    double resolution = parent.resolution;
    if (parentState && !parentState->sublayerTransform.isIdentity())
        resolution *= deviceScale(parentState->sublayerTransform.flattened());
    return Placement{localToParent(cs, flipped != parent.flipped, parentState) * parent.toDevice,
                     flipped, resolution, parent.keepDrawings};
}

bool hasShadow(const LayerState &s)
{
    return s.shadowOpacity > 0 && s.shadowColor.alphaComponent() > 0;
}

layershadow::Geometry shadowGeometry(const LayerState &s, const QTransform &toDevice)
{
    const double k = deviceScale(toDevice);
    layershadow::Geometry g;
    g.sigma = std::max(0.0, s.shadowRadius) * k / 2;
    g.offset = QPointF(s.shadowOffset.width * k, -s.shadowOffset.height * k);
    g.margin = int(std::ceil(3 * g.sigma)) + 1;
    return g;
}

std::vector<const Layer *> drawingOrder(const Layer &layer)
{
    std::vector<const Layer *> order;
    for (const LayerPtr &sub : layer.sublayers())
        order.push_back(sub.get());
    std::stable_sort(order.begin(), order.end(), [](const Layer *a, const Layer *b) {
        return a->zPosition() < b->zPosition();
    });
    return order;
}

QPainterPath boundsPath(const LayerState &s)
{
    QPainterPath path;
    if (s.cornerRadius > 0)
        path.addRoundedRect(qrect(s.bounds), s.cornerRadius, s.cornerRadius);
    else
        path.addRect(qrect(s.bounds));
    return path;
}

// Whether a layer paints anything of its own (beside its sublayers).
bool paintsItself(const Layer &layer, const LayerState &s)
{
    if (s.backgroundColor.alphaComponent() > 0 || !s.contents.isNull())
        return true;
    if (const View *view = layer.view())
        return view->drawsContent();
    return typeid(layer) != typeid(Layer);
}

// The device rect that a layer and its subtree may cover (its own shadow left out): its bounds
// where it paints itself, and its sublayers' areas (cut to its bounds when it clips), so that
// a large container of small things composes no more than the things.
QRectF deviceBounds(const Layer &layer, const LayerState &s, const Placement &place)
{
    const QRectF own = place.toDevice.mapRect(qrect(s.bounds));
    QRectF area = paintsItself(layer, s) ? own : QRectF();
    QRectF children;
    for (const LayerPtr &sub : layer.sublayers()) {
        const LayerState cs = sub->presentation();
        if (cs.hidden || cs.opacity <= 0)
            continue;
        const Placement cp = placeChild(*sub, cs, place, &s);
        QRectF child = deviceBounds(*sub, cs, cp);
        if (hasShadow(cs)) {
            const layershadow::Geometry g = shadowGeometry(cs, cp.toDevice);
            child |= child.translated(g.offset).adjusted(-g.margin, -g.margin, g.margin, g.margin);
        }
        children |= child;
    }
    area |= s.masksToBounds ? children & own : children;
    if (const LayerPtr mask = layer.mask()) {
        const LayerState ms = mask->presentation();
        area &= (localToParent(ms, false, nullptr) * place.toDevice).mapRect(qrect(ms.bounds));
    }
    return area;
}

void drawLayer(QPainter &p, const Layer &layer, const Placement &parent, const LayerState *parentState);
void drawBody(QPainter &p, const Layer &layer, const LayerState &s, const Placement &place, bool applyOpacity);

void drawContents(GraphicsContext &gc, const LayerState &s)
{
    const Image &image = s.contents;
    const Rect b = s.bounds;
    const Size is = image.size();
    Rect dst = b;
    if (s.contentsGravity == ContentsGravity::ResizeAspect && is.width > 0 && is.height > 0) {
        const double k = std::min(b.size.width / is.width, b.size.height / is.height);
        const Size fit{is.width * k, is.height * k};
        dst = Rect(midX(b) - fit.width / 2, midY(b) - fit.height / 2, fit.width, fit.height);
    } else if (s.contentsGravity == ContentsGravity::Center) {
        dst = Rect(midX(b) - is.width / 2, midY(b) - is.height / 2, is.width, is.height);
    }
    gc.drawImage(image, dst);
}

// A view's kept drawing over its bounds: copied pixel for pixel when it lands unscaled on
// whole pixels (the common case; only the part that was drawn on), else transformed smoothly.
void drawKept(QPainter &p, const QImage &kept, const QRect &used, const Rect &b, const Placement &place)
{
    // The picture's first row is the view's top edge.
    QTransform m = place.toDevice;
    if (!place.flipped)
        m = QTransform(1, 0, 0, -1, 0, 2 * b.origin.y + b.size.height) * m;
    const QRectF onDevice = m.mapRect(qrect(b));
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (m.type() <= QTransform::TxScale && m.m11() > 0 && m.m22() > 0
        && std::abs(onDevice.width() - kept.width()) < 1e-6 && std::abs(onDevice.height() - kept.height()) < 1e-6
        && whole(onDevice.left()) && whole(onDevice.top())) {
        p.resetTransform();
        const QPoint at(int(std::round(onDevice.left())), int(std::round(onDevice.top())));
        p.drawImage(at + used.topLeft(), kept, used);
        return;
    }
    p.setWorldTransform(m);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(qrect(b), kept);
}

// Background, contents, own drawing and sublayers, without this layer's effects. The painter's
// state (transform, clip, hints) is left as it was.
void drawContent(QPainter &p, const Layer &layer, const LayerState &s, const Placement &place)
{
    View *view = layer.view();
    const std::vector<const Layer *> order = drawingOrder(layer);
    // Clipping costs: only what can reach beyond the bounds is clipped.
    const bool clip = s.masksToBounds && (!order.empty() || !s.contents.isNull());
    p.save();
    p.setWorldTransform(place.toDevice);
    if (clip) {
        if (s.cornerRadius > 0)
            p.setClipPath(boundsPath(s), Qt::IntersectClip);
        else
            p.setClipRect(qrect(s.bounds), Qt::IntersectClip);
    }
    if (s.backgroundColor.alphaComponent() > 0) {
        p.setRenderHint(QPainter::Antialiasing, s.cornerRadius > 0);
        if (s.cornerRadius > 0)
            p.fillPath(boundsPath(s), s.backgroundColor.toQColor());
        else
            p.fillRect(qrect(s.bounds), s.backgroundColor.toQColor());
    }

    if (!s.contents.isNull()) {
        // Contents stand in for a view's own drawing, as a backing store would.
        GraphicsContext gc(&p, deviceScale(place.toDevice));
        GraphicsContext::Scope current(gc);
        drawContents(gc, s);
    } else if (view && !view->drawsContent()) {
        view->setNeedsDisplay(false);
    } else if (view && place.keepDrawings) {
        QRect used;
        const QImage &kept = LayerRenderer::keptDrawing(*view, place.resolution, &used);
        if (!used.isEmpty()) {
            p.save();
            drawKept(p, kept, used, s.bounds, place);
            p.restore();
        }
    } else if (view) {
        p.save();
        p.setClipRect(qrect(s.bounds), Qt::IntersectClip);
        GraphicsContext gc(&p, deviceScale(place.toDevice));
        GraphicsContext::Scope current(gc);
        view->drawRect(s.bounds);
        p.restore();
        view->setNeedsDisplay(false);
    } else if (typeid(layer) != typeid(Layer)) { // a subclass's own drawing
        p.save();
        GraphicsContext gc(&p, deviceScale(place.toDevice));
        GraphicsContext::Scope current(gc);
        const_cast<Layer &>(layer).drawInContext(gc);
        p.restore();
    }

    for (const Layer *sub : order)
        drawLayer(p, *sub, place, &s);
    p.restore();
}

QImage transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Where a layer with a shadow, a mask or group opacity is composited: the device pixels its
// subtree covers and those its shadow adds, as far as they can reach a target of `size`
// (content just off the target still casts a shadow onto it). An empty area: nothing of it
// reaches the target.
struct Composition
{
    QRect area;
    layershadow::Geometry shadow;
};

Composition composition(const Layer &layer, const LayerState &s, const Placement &place, const QSize &size)
{
    Composition c;
    const bool shadow = hasShadow(s);
    if (shadow)
        c.shadow = shadowGeometry(s, place.toDevice);
    const layershadow::Geometry &g = c.shadow;
    const int reach = shadow ? g.margin + int(std::ceil(std::max(std::abs(g.offset.x()), std::abs(g.offset.y())))) : 0;
    const QRect reachable = QRect(QPoint(0, 0), size).adjusted(-reach, -reach, reach, reach);
    const QRect content = deviceBounds(layer, s, place).toAlignedRect().intersected(reachable);
    if (content.isEmpty() || !shadow) {
        c.area = content;
        return c;
    }
    const QRect cast = QRectF(content).translated(g.offset).toAlignedRect().adjusted(-g.margin, -g.margin, g.margin, g.margin);
    c.area = content.united(cast).intersected(reachable);
    return c;
}

// Composites the layer's subtree, its shadow and its mask over c.area into `image`, whose
// first pixel is the device pixel `origin`, with `q`, a painter on `image` that this ends.
// Outside the area the image stays as it was.
void compose(QPainter &q, QImage &image, QPoint origin, const Composition &c, const Layer &layer, const LayerState &s,
             const Placement &place)
{
    Placement shifted = place;
    shifted.toDevice = place.toDevice * QTransform::fromTranslate(-origin.x(), -origin.y());
    const QRect region = c.area.translated(-origin);
    if (region != image.rect())
        q.setClipRect(region);
    drawContent(q, layer, s, shifted);
    const QPainter::RenderHints hints = q.renderHints();
    q.end();
    if (hasShadow(s))
        layershadow::castUnder(image, region, layer, s, c.shadow);
    if (const LayerPtr mask = layer.mask()) {
        ScratchImage maskImage(region.size());
        {
            QPainter m(&maskImage.image());
            m.setRenderHints(hints);
            Placement inArea = place;
            inArea.toDevice = place.toDevice * QTransform::fromTranslate(-c.area.left(), -c.area.top());
            drawLayer(m, *mask, inArea, nullptr);
        }
        QPainter m(&image);
        m.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        m.drawImage(region.topLeft(), maskImage.image());
    }
}

// The layer with its shadow, clip and mask, composited offscreen and then drawn on `p`.
void drawBody(QPainter &p, const Layer &layer, const LayerState &s, const Placement &place, bool applyOpacity)
{
    const double opacity = applyOpacity ? s.opacity : 1.0;
    if (!hasShadow(s) && !layer.mask() && opacity >= 1) {
        drawContent(p, layer, s, place);
        return;
    }

    const QSize target = p.device() ? QSize(p.device()->width(), p.device()->height()) : QSize();
    const Composition c = composition(layer, s, place, target);
    if (c.area.isEmpty())
        return;
    ScratchImage composed(c.area.size());
    {
        QPainter q(&composed.image());
        q.setRenderHints(p.renderHints());
        compose(q, composed.image(), c.area.topLeft(), c, layer, s, place);
    }

    p.save();
    if (s.masksToBounds) {
        p.setWorldTransform(place.toDevice);
        p.setClipPath(boundsPath(s), Qt::IntersectClip);
    }
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(c.area.topLeft(), composed.image());
    p.restore();
}

void drawLayer(QPainter &p, const Layer &layer, const Placement &parent, const LayerState *parentState)
{
    const LayerState s = layer.presentation();
    if (s.hidden || s.opacity <= 0)
        return;
    drawBody(p, layer, s, placeChild(layer, s, parent, parentState), true);
}

} // namespace

void LayerRenderer::renderWindow(QImage &target, const Window &window, double scale, Point scrollOrigin)
{
    View *content = window.contentView();
    if (!content)
        return;
    QPainter p(&target);
    const Placement root{QTransform(scale, 0, 0, -scale, -scrollOrigin.x * scale,
                                    target.height() + scrollOrigin.y * scale),
                         false, scale, true};
    drawLayer(p, *content->layer(), root, nullptr);
}

namespace {

// The smallest rect holding every pixel that is not fully transparent (all bits 0).
QRect usedRect(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(image.constScanLine(y));
        // Only the pixels left of the leftmost and right of the rightmost found so far can
        // widen the rect: a row is read from its ends inwards.
        int x0 = 0;
        while (x0 < width && row[x0] == 0)
            ++x0;
        if (x0 == width)
            continue;
        int x1 = width - 1;
        while (x1 > right && row[x1] == 0)
            --x1;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

const QImage &LayerRenderer::keptDrawing(View &view, double scale, QRect *used)
{
    View::KeptDrawing &kept = view.m_keptDrawing;
    const Size size = view.bounds().size;
    const int w = int(std::ceil(size.width * scale - 1e-9));
    const int h = int(std::ceil(size.height * scale - 1e-9));
    if (!kept.valid || kept.scale != scale || kept.image.width() != w || kept.image.height() != h) {
        kept.valid = true;
        kept.scale = scale;
        kept.used = QRect();
        if (w <= 0 || h <= 0) {
            kept.image = QImage();
        } else {
            if (kept.image.width() != w || kept.image.height() != h)
                kept.image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
            kept.image.fill(Qt::transparent);
            {
                QPainter p(&kept.image);
                const Rect b = view.bounds();
                // The picture's first row is the view's top edge, whichever way the view runs.
                p.setWorldTransform(view.isFlipped()
                                        ? QTransform(scale, 0, 0, scale, -b.origin.x * scale, -b.origin.y * scale)
                                        : QTransform(scale, 0, 0, -scale, -b.origin.x * scale, maxY(b) * scale));
                p.setClipRect(qrect(b));
                GraphicsContext gc(&p, scale);
                GraphicsContext::Scope current(gc);
                view.drawRect(b);
            }
            // Views that draw nothing (or little) cost nothing (or little) to compose.
            kept.used = usedRect(kept.image);
        }
        view.setNeedsDisplay(false);
    }
    if (used)
        *used = kept.used;
    return kept.image;
}

Image LayerRenderer::capture(const View &view, const Rect &rect, double scale)
{
    const int w = int(std::ceil(rect.size.width * scale - 1e-9));
    const int h = int(std::ceil(rect.size.height * scale - 1e-9));
    if (w <= 0 || h <= 0)
        return Image();
    const bool flipped = view.isFlipped();
    const QTransform toDevice = flipped
        ? QTransform(scale, 0, 0, scale, -rect.origin.x * scale, -rect.origin.y * scale)
        : QTransform(scale, 0, 0, -scale, -rect.origin.x * scale, maxY(rect) * scale);
    const Layer &layer = *view.layer();
    const LayerState s = layer.presentation();
    const Placement place{toDevice, flipped, scale, false};
    const QRect picture(0, 0, w, h);
    QImage target;
    if ((hasShadow(s) || layer.mask()) && !s.masksToBounds) {
        // The picture is cut from the composition itself, rather than the composition drawn
        // into a picture of its own.
        const Composition c = composition(layer, s, place, picture.size());
        const QRect frame = c.area.united(picture);
        ScratchImage composed(frame.size());
        if (!c.area.isEmpty()) {
            QPainter q(&composed.image());
            compose(q, composed.image(), frame.topLeft(), c, layer, s, place);
        }
        target = composed.image().copy(picture.translated(-frame.topLeft()));
    } else {
        target = transparentImage(picture.size());
        QPainter p(&target);
        drawBody(p, layer, s, place, false);
    }
    Image image = Image::fromQImage(target);
    image.setSize(rect.size);
    return image;
}
