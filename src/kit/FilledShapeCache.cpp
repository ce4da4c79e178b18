/*
 * Draws a curved fill by copying an image of it, rasterising the shape only when no equal one is
 * held. fill() turns away what cannot be replayed, splits the translation into whole pixels and a
 * fraction, and looks for an equal Key in the list of kept shapes. A hit moves to the front of the
 * list; a miss goes through keep(), which draws the image and trims the list from its least
 * recently used end. Either way the image is then drawn at its whole-pixel place.
 */
#include "FilledShapeCache.h"

#include <QImage>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <list>

namespace filledshapecache {

namespace {

constexpr std::size_t kShapes = 64;
constexpr qint64 kShapePixels = 64 * 1024;
constexpr qint64 kAllPixels = 1024 * 1024;

// What decides a fill's pixels: the path, the colour, the transform's scale and the fraction
// of a pixel its translation leaves.
struct Key
{
    QPainterPath path;
    quint64 color = 0;
    double sx = 1, sy = 1, fx = 0, fy = 0;
    // Taken over the fields above by hashOf(). It is compared first, so a mismatch settles the
    // matter without walking the elements of two paths.
    std::size_t hash = 0;

    bool operator==(const Key &other) const
    {
        return hash == other.hash && color == other.color && sx == other.sx && sy == other.sy && fx == other.fx
               && fy == other.fy && path == other.path;
    }
};

std::size_t hashOf(const Key &k)
{
    std::size_t h = std::hash<quint64>()(k.color);
    const auto mix = [&h](double v) { h ^= std::hash<double>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const double v : {k.sx, k.sy, k.fx, k.fy})
        mix(v);
    for (int i = 0; i < k.path.elementCount(); ++i) {
        const QPainterPath::Element e = k.path.elementAt(i);
        mix(e.x);
        mix(e.y);
        mix(double(e.type));
    }
    // The same outline covers different pixels under the odd-even and the winding rule where it
    // crosses itself.
    mix(double(k.path.fillRule()));
    return h;
}

struct Shape
{
    Key key;
    QImage pixels;
    QPoint origin; // of the pixels, from the pixel the translation's whole part lands on
};

// Most recently used first.
std::list<Shape> &shapes()
{
    // One list per thread, so painting on several threads needs no lock.
    thread_local std::list<Shape> kept;
    return kept;
}

bool isCurved(const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i).type == QPainterPath::CurveToElement)
            return true;
    return false;
}

// Whether the painter's clip, if any, leaves the device rect `area` whole.
bool clipKeepsWhole(const QPainter &painter, const QTransform &toDevice, const QRectF &area)
{
    if (!painter.hasClipping())
        return true;
    if (painter.clipRegion().rectCount() != 1) // a path: a rect can be cut anywhere
        return false;
    // clipBoundingRect() is in logical coordinates, `area` in device ones.
    return toDevice.mapRect(painter.clipBoundingRect()).contains(area);
}

const Shape &keep(Key key, const QColor &color, const QTransform &local, QRect box)
{
    std::list<Shape> &kept = shapes();
    Shape shape{std::move(key), QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
    shape.pixels.fill(Qt::transparent);
    {
        QPainter q(&shape.pixels);
        q.setRenderHint(QPainter::Antialiasing);
        // Moves the top-left corner of `box` onto the image's first pixel: for a box that starts
        // at (-1, -1) everything shifts by (1, 1), and `origin` takes that back when the image is
        // placed.
        q.setTransform(local * QTransform::fromTranslate(-box.x(), -box.y()));
        q.setPen(Qt::NoPen);
        q.setBrush(color);
        q.drawPath(shape.key.path);
    }
    kept.push_front(std::move(shape));
    qint64 pixels = 0;
    auto it = kept.begin();
    // Walks from the newest entry to the first one past a limit, then drops it and all behind it.
    // At n == 64 there are 64 entries ahead, and those stay.
    for (std::size_t n = 0; it != kept.end(); ++it, ++n) {
        pixels += qint64(it->pixels.width()) * it->pixels.height();
        if (n == kShapes || pixels > kAllPixels)
            break;
    }
    kept.erase(it, kept.end());
    return kept.front();
}

} // namespace

bool fill(QPainter &painter, const QPainterPath &path, const QColor &color)
{
    if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || !painter.testRenderHint(QPainter::Antialiasing) || !isCurved(path))
        return false;
    const QTransform toDevice = painter.combinedTransform();
    // Qt numbers its transform types by complexity, so identity, translation and scaling pass,
    // while rotation, shear and projection do not.
    if (toDevice.type() > QTransform::TxScale)
        return false;
    const QRectF area = toDevice.mapRect(path.controlPointRect());
    if (area.isEmpty() || area.width() * area.height() > double(kShapePixels) || !clipKeepsWhole(painter, toDevice, area))
        return false;

    // The shape is drawn as if its translation were only the fraction of a pixel, then placed
    // on the whole pixels.
    const double wholeX = std::floor(toDevice.dx()), wholeY = std::floor(toDevice.dy());
    // A translation of 10.25 splits into 10 and 0.25, one of -3.25 into -4 and 0.75. Flooring
    // keeps the fraction from 0 up to 1 on the negative side too, so places a whole number of
    // pixels apart can share a key.
    const QTransform local(toDevice.m11(), 0, 0, toDevice.m22(), toDevice.dx() - wholeX, toDevice.dy() - wholeY);
    Key key{path, color.rgba64(), local.m11(), local.m22(), local.dx(), local.dy(), 0};
    key.hash = hashOf(key);

    std::list<Shape> &kept = shapes();
    auto found = std::find_if(kept.begin(), kept.end(), [&key](const Shape &s) { return s.key == key; });
    // splice relinks the node without copying its image and leaves `found` valid, so the test
    // below still tells a hit from a miss.
    if (found != kept.end())
        kept.splice(kept.begin(), kept, found);
    // For a new shape the box is the mapped path rounded out to whole pixels, plus one pixel on
    // each side as room for antialiased edges.
    const Shape &shape = found != kept.end()
        ? kept.front()
        : keep(std::move(key), color, local, local.mapRect(path.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1));

    // The image already has the scale in it, so the painter's transform must not be applied a
    // second time; the caller gets it back afterwards.
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(wholeX + shape.origin.x(), wholeY + shape.origin.y()), shape.pixels);
    painter.restore();
    return true;
}

} // namespace filledshapecache
