#include "LayerRenderer.h"

#include "GraphicsContext.h"
#include "Layer.h"
#include "View.h"
#include "Window.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <climits>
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

struct ShadowGeometry
{
    double sigma = 0; // device pixels
    QPointF offset;   // device pixels, y down
    int margin = 0;
};

ShadowGeometry shadowGeometry(const LayerState &s, const QTransform &toDevice)
{
    const double k = deviceScale(toDevice);
    ShadowGeometry g;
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
            const ShadowGeometry g = shadowGeometry(cs, cp.toDevice);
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

// A Gaussian of `sigma` by three box blurs, over an 8-bit alpha buffer. Sums are divided by
// multiplying with a 16-bit reciprocal instead of a division per pixel.
void blurAlpha(std::vector<uint8_t> &a, int w, int h, double sigma)
{
    if (sigma < 0.25 || w <= 0 || h <= 0)
        return;
    const int n = 3;
    const double wIdeal = std::sqrt(12 * sigma * sigma / n + 1);
    int wl = int(std::floor(wIdeal));
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    const double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4);
    const int m = int(std::lround(mIdeal));
    std::vector<uint8_t> tmp(a.size());
    std::vector<uint32_t> col(std::size_t(w), 0);

    for (int pass = 0; pass < n; ++pass) {
        const int r = ((pass < m ? wl : wu) - 1) / 2;
        if (r <= 0)
            continue;
        const uint32_t recip = uint32_t(std::lround(65536.0 / (2 * r + 1)));
        auto scaled = [recip](uint32_t sum) { return uint8_t(std::min<uint32_t>(255, (sum * recip + 32768) >> 16)); };
        // Horizontal: a running sum along each row; beyond the edges counts as transparent.
        for (int y = 0; y < h; ++y) {
            const uint8_t *src = &a[std::size_t(y) * w];
            uint8_t *dst = &tmp[std::size_t(y) * w];
            uint32_t sum = 0;
            const int lead = std::min(r, w);
            for (int x = 0; x < lead; ++x)
                sum += src[x];
            int x = 0;
            for (; x < std::min(r, w - r); ++x) { // the window's left part is outside
                sum += src[x + r];
                dst[x] = scaled(sum);
            }
            for (; x < w - r; ++x) { // wholly inside
                sum += src[x + r];
                dst[x] = scaled(sum);
                sum -= src[x - r];
            }
            for (; x < w; ++x) { // the right part is outside (the left may be too)
                if (x + r < w)
                    sum += src[x + r];
                dst[x] = scaled(sum);
                if (x >= r)
                    sum -= src[x - r];
            }
        }
        // Vertical: running sums of whole rows.
        std::fill(col.begin(), col.end(), 0u);
        uint32_t *c = col.data();
        for (int y = 0; y < std::min(r, h); ++y) {
            const uint8_t *src = &tmp[std::size_t(y) * w];
            for (int x = 0; x < w; ++x)
                c[x] += src[x];
        }
        for (int y = 0; y < h; ++y) {
            if (y + r < h) {
                const uint8_t *add = &tmp[std::size_t(y + r) * w];
                for (int x = 0; x < w; ++x)
                    c[x] += add[x];
            }
            uint8_t *dst = &a[std::size_t(y) * w];
            for (int x = 0; x < w; ++x)
                dst[x] = uint8_t(std::min<uint32_t>(255, (c[x] * recip + 32768) >> 16));
            if (y >= r) {
                const uint8_t *sub = &tmp[std::size_t(y - r) * w];
                for (int x = 0; x < w; ++x)
                    c[x] -= sub[x];
            }
        }
    }
}

// Puts the shadow of `image`'s own alpha under it, in place: the alpha is blurred (a wide blur
// on 2 x 2 or 4 x 4 blocks, then scaled up bilinearly, which cannot be told apart and keeps a
// whole window's shadow cheap enough for every frame), moved by the offset and tinted. `image`
// must already reach `g.margin` beyond its content plus the offset.
// The last blur of each shadowed layer: a layer whose alpha did not change since the last frame
// (a running animation inside an opaque window, say) skips the blur.
struct BlurMemo
{
    std::weak_ptr<const Layer> layer;
    int w = 0, h = 0;
    double sigma = 0;
    std::vector<uint8_t> input, output;
};

std::vector<BlurMemo> &blurMemos()
{
    static std::vector<BlurMemo> memos;
    return memos;
}

void blurRemembered(const Layer &layer, std::vector<uint8_t> &alpha, int w, int h, double sigma)
{
    std::vector<BlurMemo> &memos = blurMemos();
    std::erase_if(memos, [](const BlurMemo &m) { return m.layer.expired(); });
    const std::shared_ptr<const Layer> self = layer.weak_from_this().lock();
    auto it = std::find_if(memos.begin(), memos.end(), [&](const BlurMemo &m) { return m.layer.lock() == self; });
    if (it != memos.end() && it->w == w && it->h == h && it->sigma == sigma && it->input == alpha) {
        alpha = it->output;
        return;
    }
    std::vector<uint8_t> input = alpha;
    blurAlpha(alpha, w, h, sigma);
    if (!self)
        return;
    if (it == memos.end())
        it = memos.insert(memos.end(), BlurMemo{self, 0, 0, 0, {}, {}});
    it->w = w;
    it->h = h;
    it->sigma = sigma;
    it->input = std::move(input);
    it->output = alpha;
}

void castShadowUnder(QImage &image, const Layer &layer, const LayerState &s, const ShadowGeometry &g)
{
    int f = 1;
    while (f < 4 && g.sigma / (2 * f) >= 1.0)
        f *= 2;
    const int W = image.width(), H = image.height();
    const int w = (W + f - 1) / f, h = (H + f - 1) / f;
    std::vector<uint8_t> alpha(std::size_t(w) * h, 0);
    // Blocks whose content is fully opaque: the shadow under them cannot show.
    std::vector<uint8_t> opaque(std::size_t(w) * h, 0);
    if (f == 1) {
        for (int y = 0; y < H; ++y) {
            const uint32_t *src = reinterpret_cast<const uint32_t *>(image.constScanLine(y));
            uint8_t *dst = &alpha[std::size_t(y) * w];
            for (int x = 0; x < W; ++x)
                dst[x] = uint8_t(src[x] >> 24);
        }
    } else {
        // Sums of f x f blocks, a row of blocks at a time.
        std::vector<uint32_t> sums(std::size_t(w), 0);
        const int whole = W / f;
        for (int gy = 0; gy < h; ++gy) {
            std::fill(sums.begin(), sums.end(), 0u);
            for (int y = gy * f; y < std::min(H, gy * f + f); ++y) {
                const uint32_t *src = reinterpret_cast<const uint32_t *>(image.constScanLine(y));
                uint32_t *sum = sums.data();
                if (f == 4) {
                    for (int gx = 0; gx < whole; ++gx, src += 4)
                        sum[gx] += (src[0] >> 24) + (src[1] >> 24) + (src[2] >> 24) + (src[3] >> 24);
                } else {
                    for (int gx = 0; gx < whole; ++gx, src += 2)
                        sum[gx] += (src[0] >> 24) + (src[1] >> 24);
                }
                for (int x = whole * f; x < W; ++x, ++src)
                    sum[whole] += *src >> 24;
            }
            const uint32_t area = uint32_t(f * f);
            uint8_t *dst = &alpha[std::size_t(gy) * w];
            uint8_t *full = &opaque[std::size_t(gy) * w];
            for (int gx = 0; gx < w; ++gx) {
                dst[gx] = uint8_t((sums[gx] + area / 2) / area);
                full[gx] = sums[gx] == 255 * area;
            }
        }
    }
    blurRemembered(layer, alpha, w, h, g.sigma / f);

    // The premultiplied shadow colour at every coverage.
    const Color c = s.shadowColor;
    const double ca = std::clamp(c.alphaComponent() * s.shadowOpacity, 0.0, 1.0);
    uint32_t tint[256];
    for (int k = 0; k < 256; ++k) {
        const double cover = ca * k / 255.0;
        auto channel = [cover](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * cover * 255)); };
        tint[k] = channel(1.0) << 24 | channel(c.redComponent()) << 16
                | channel(c.greenComponent()) << 8 | channel(c.blueComponent());
    }

    // Sample positions in the blurred grid, 8 fractional bits: device pixel x shows the shadow
    // of x - offset, whose centre lies at (x - offset + 0.5) / f - 0.5 in the grid.
    auto grid = [f](double device, double offset) { return ((device - offset + 0.5) / f - 0.5) * 256.0; };
    std::vector<int> x0(static_cast<std::size_t>(W)), fx(static_cast<std::size_t>(W));
    for (int x = 0; x < W; ++x) {
        const int v = int(std::floor(grid(x, g.offset.x())));
        x0[x] = v >> 8;
        fx[x] = v & 255;
    }
    // Grid columns out of range read the transparent border.
    for (int x = 0; x < W; ++x) {
        if (x0[x] < -1 || x0[x] >= w) {
            x0[x] = -1;
            fx[x] = 0;
        }
    }
    // Each grid row spread to the device width (bilinear along x), once per grid row; a
    // transparent border makes x0 + 1 need no range test.
    std::vector<uint8_t> padded(std::size_t(w) + 2, 0);
    std::vector<uint32_t> upper(static_cast<std::size_t>(W)), lower(static_cast<std::size_t>(W));
    auto spread = [&](int gy, std::vector<uint32_t> &out) {
        if (gy < 0 || gy >= h) {
            std::fill(out.begin(), out.end(), 0u);
            return;
        }
        std::copy_n(&alpha[std::size_t(gy) * w], w, padded.begin() + 1);
        const uint8_t *row = padded.data() + 1;
        for (int x = 0; x < W; ++x)
            out[x] = row[x0[x]] * uint32_t(256 - fx[x]) + row[x0[x] + 1] * uint32_t(fx[x]);
    };
    int upperRow = INT32_MIN;
    for (int y = 0; y < H; ++y) {
        const int v = int(std::floor(grid(y, g.offset.y())));
        const int gy = v >> 8;
        if (gy < -1 || gy >= h)
            continue; // no shadow reaches this row
        if (gy != upperRow) {
            if (gy == upperRow + 1)
                upper.swap(lower);
            else
                spread(gy, upper);
            spread(gy + 1, lower);
            upperRow = gy;
        }
        const uint32_t fy = uint32_t(v & 255);
        uint32_t *px = reinterpret_cast<uint32_t *>(image.scanLine(y));
        const uint8_t *full = &opaque[std::size_t(y / f) * w];
        for (int bx = 0, xs = 0; bx < w; ++bx, xs += f) {
            if (full[bx])
                continue;
            for (int x = xs; x < std::min(W, xs + f); ++x) {
                const uint32_t p = px[x];
                const uint32_t rest = 255 - (p >> 24);
                if (rest == 0)
                    continue; // opaque content hides the shadow
                const uint32_t cover = (upper[x] * (256 - fy) + lower[x] * fy + (1u << 15)) >> 16;
                if (cover == 0)
                    continue;
                const uint32_t under = tint[std::min<uint32_t>(cover, 255)];
                if (p == 0) { // nothing drawn here: the shadow alone
                    px[x] = under;
                    continue;
                }
                // Destination over: p + under * (1 - alpha of p), per channel.
                uint32_t rb = (under & 0x00ff00ffu) * rest;
                uint32_t ag = ((under >> 8) & 0x00ff00ffu) * rest;
                rb = ((rb + ((rb >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
                ag = (ag + ((ag >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
                px[x] = p + (rb | ag);
            }
        }
    }
}

QImage transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The layer with its shadow, clip and mask, composited offscreen and then drawn on `p`.
void drawBody(QPainter &p, const Layer &layer, const LayerState &s, const Placement &place, bool applyOpacity)
{
    const bool shadow = hasShadow(s);
    const LayerPtr mask = layer.mask();
    const double opacity = applyOpacity ? s.opacity : 1.0;
    if (!shadow && !mask && opacity >= 1) {
        drawContent(p, layer, s, place);
        return;
    }

    const QRect target(QPoint(0, 0), p.device() ? QSize(p.device()->width(), p.device()->height()) : QSize());
    const ShadowGeometry g = shadow ? shadowGeometry(s, place.toDevice) : ShadowGeometry();
    // Content just off the target still casts a shadow onto it.
    const int reach = shadow ? g.margin + int(std::ceil(std::max(std::abs(g.offset.x()), std::abs(g.offset.y())))) : 0;
    const QRect contentArea = deviceBounds(layer, s, place).toAlignedRect()
                                  .intersected(target.adjusted(-reach, -reach, reach, reach));
    if (contentArea.isEmpty())
        return;
    QRect area = contentArea;
    if (shadow) {
        const QRect cast = QRectF(contentArea).translated(g.offset).toAlignedRect()
                               .adjusted(-g.margin, -g.margin, g.margin, g.margin);
        area = contentArea.united(cast).intersected(target.adjusted(-reach, -reach, reach, reach));
    }

    QImage composed = transparentImage(area.size());
    {
        QPainter q(&composed);
        q.setRenderHints(p.renderHints());
        Placement shifted = place;
        shifted.toDevice = place.toDevice * QTransform::fromTranslate(-area.left(), -area.top());
        drawContent(q, layer, s, shifted);
    }
    if (shadow)
        castShadowUnder(composed, layer, s, g);

    if (mask) {
        QImage maskImage = transparentImage(composed.size());
        {
            QPainter q(&maskImage);
            q.setRenderHints(p.renderHints());
            Placement shifted = place;
            shifted.toDevice = place.toDevice * QTransform::fromTranslate(-area.left(), -area.top());
            drawLayer(q, *mask, shifted, nullptr);
        }
        QPainter q(&composed);
        q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        q.drawImage(0, 0, maskImage);
    }

    p.save();
    if (s.masksToBounds) {
        p.setWorldTransform(place.toDevice);
        p.setClipPath(boundsPath(s), Qt::IntersectClip);
    }
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(area.topLeft(), composed);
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
    QImage target = transparentImage(QSize(w, h));
    {
        QPainter p(&target);
        const bool flipped = view.isFlipped();
        const QTransform toDevice = flipped
            ? QTransform(scale, 0, 0, scale, -rect.origin.x * scale, -rect.origin.y * scale)
            : QTransform(scale, 0, 0, -scale, -rect.origin.x * scale, maxY(rect) * scale);
        const LayerState s = view.layer()->presentation();
        drawBody(p, *view.layer(), s, Placement{toDevice, flipped, scale, false}, false);
    }
    Image image = Image::fromQImage(target);
    image.setSize(rect.size);
    return image;
}
