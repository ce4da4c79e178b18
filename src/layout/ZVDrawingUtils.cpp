#include "ZVDrawingUtils.h"

#include "GraphicsContext.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

bool isCorner(int part)
{
    return part == 0 || part == 2 || part == 6 || part == 8;
}

bool hasArea(const Rect &r)
{
    return r.size.width > 0 && r.size.height > 0;
}

// The centre as the drawing uses it: inside the picture of size `size`.
Rect centreInside(Rect c, Size size)
{
    const Rect whole(Point(), size);
    if (c.origin.x + c.size.width > size.width) {
        if (size.width > c.origin.x)
            c.size.width = size.width - c.origin.x;
        else
            c = whole;
    }
    if (c.origin.y + c.size.height > size.height) {
        if (size.height > c.origin.y)
            c.size.height = size.height - c.origin.y;
        else
            c = whole;
    }
    return c;
}

struct Split
{
    std::array<Rect, 9> source{};
    std::array<Rect, 9> destination{};
};

// Source parts of the picture and destination parts of `d` for the centre `c` (already inside
// the picture): the destination centre keeps the picture's edges and takes what is left.
Split splitFor(const Rect &c, Size size, const Rect &d)
{
    const float left = float(c.origin.x);
    const float bottom = float(c.origin.y);
    const float right = float(size.width) - left - float(c.size.width);
    const float top = float(size.height) - bottom - float(c.size.height);
    Split split;
    ZVDrawingUtils::rectsOf9PartWithCenterRect(c, Rect(Point(), size), split.source);
    const double width = d.size.width > double(left) + right ? d.size.width - left - right : 0;
    const double height = d.size.height > double(bottom) + top ? d.size.height - bottom - top : 0;
    ZVDrawingUtils::rectsOf9PartWithCenterRect(Rect(c.origin.x, c.origin.y, width, height), d, split.destination);
    return split;
}

// How a tiled axis of a part is cut: `count` tiles of the source length, the last one
// `remainder` long when that is not 0.
struct Tiling
{
    qint64 count = 1;
    double remainder = 0;
};

// A part tiled along an axis: destination length dl, source length sl (in points) at
// `pixelsPerPoint`. A source under one pixel would need an unbounded number of tiles: it is
// stretched instead.
Tiling tilingFor(double dl, double sl, double pixelsPerPoint)
{
    if (sl * pixelsPerPoint < 1)
        return {};
    const qint64 whole = qint64(std::trunc(sl));
    Tiling t;
    t.remainder = whole == 0 ? 0 : double(qint64(std::trunc(dl)) % whole);
    t.count = qint64(std::trunc(dl / sl)) + (t.remainder != 0 ? 1 : 0);
    return t;
}

void drawTiles(GraphicsContext &gc, const Image &image, const Rect &src, const Rect &dst, const Tiling &cols,
               const Tiling &rows)
{
    const double sw = src.size.width;
    const double sh = src.size.height;
    const qint64 tiles = cols.count * rows.count;
    for (qint64 k = 0; k < tiles; ++k) {
        const qint64 col = k % cols.count;
        const qint64 row = k / cols.count;
        const bool lastCol = col == cols.count - 1 && cols.remainder != 0;
        const bool lastRow = row == rows.count - 1 && rows.remainder != 0;
        Rect tile(dst.origin.x + double(col) * sw, dst.origin.y + double(row) * sh, sw, sh);
        tile.size.width = cols.count == 1 ? dst.size.width : (lastCol ? cols.remainder : sw);
        tile.size.height = rows.count == 1 ? dst.size.height : (lastRow ? rows.remainder : sh);
        Rect from = src;
        if (lastCol)
            from.size.width = cols.remainder;
        if (lastRow)
            from.size.height = rows.remainder;
        gc.drawImage(image, tile, from);
    }
}

// Pixels per point of the picture along x and y.
double pixelsPerPointX(const Image &image)
{
    return image.size().width > 0 ? image.pixelsWide() / image.size().width : 1;
}

double pixelsPerPointY(const Image &image)
{
    return image.size().height > 0 ? image.pixelsHigh() / image.size().height : 1;
}

// The stored pixels with an alpha channel (a picture without one reads as opaque).
QImage alphaPixels(const Image &image)
{
    return image.qimage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool opaqueAt(const QImage &pixels, qint64 x, qint64 y)
{
    return qAlpha(reinterpret_cast<const QRgb *>(pixels.constScanLine(int(y)))[x]) != 0;
}

// A coordinate as a whole number that stays representable (the search clamps it to the
// picture anyway).
qint64 truncated(double v)
{
    constexpr double limit = 1e15;
    if (std::isnan(v))
        return 0;
    return qint64(std::trunc(std::clamp(v, -limit, limit)));
}

} // namespace

void ZVDrawingUtils::rectsOf9PartWithCenterRect(const Rect &c, const Rect &r, std::array<Rect, 9> &outRects)
{
    if (c.origin.x + c.size.width > r.size.width || c.origin.y + c.size.height > r.size.height)
        return;
    const float rx = float(r.origin.x);
    const float ry = float(r.origin.y);
    const float xs[4] = {rx, rx + float(c.origin.x), rx + float(c.origin.x) + float(c.size.width),
                         rx + float(r.size.width)};
    const float ys[4] = {ry, ry + float(c.origin.y), ry + float(c.origin.y) + float(c.size.height),
                         ry + float(r.size.height)};
    for (int i = 0; i < 9; ++i) {
        const int col = i / 3;
        const int row = i % 3;
        outRects[std::size_t(i)] = Rect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
    }
}

void ZVDrawingUtils::draw9PatchImage(const Image &image, const Rect &centerRect, const Rect &drawInRect, int hStyle,
                                     int vStyle)
{
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc || image.isNull())
        return;
    Rect c = centerRect;
    c.origin.x = std::max(c.origin.x, 0.0);
    c.origin.y = std::max(c.origin.y, 0.0);
    c.size.width = std::max(c.size.width, 0.0);
    c.size.height = std::max(c.size.height, 0.0);
    const Size size = image.size();
    const Split split = splitFor(centreInside(c, size), size, drawInRect);

    for (int i = 0; i < 9; ++i) {
        const Rect &src = split.source[std::size_t(i)];
        const Rect &dst = split.destination[std::size_t(i)];
        if (!hasArea(src) || !hasArea(dst))
            continue;
        if (isCorner(i)) {
            gc->drawImage(image, dst, src);
            continue;
        }
        const Tiling cols = hStyle == 1 && i / 3 == 1
                                ? tilingFor(dst.size.width, src.size.width, pixelsPerPointX(image))
                                : Tiling();
        const Tiling rows = vStyle == 1 && i % 3 == 1
                                ? tilingFor(dst.size.height, src.size.height, pixelsPerPointY(image))
                                : Tiling();
        drawTiles(*gc, image, src, dst, cols, rows);
    }
}

void ZVDrawingUtils::draw9PatchImageRep(const Image &image, const Rect &centerRect, const Rect &drawInRect)
{
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc || image.isNull())
        return;
    const Size size = image.size();
    const Split split = splitFor(centreInside(centerRect, size), size, drawInRect);
    if (!gc->isFlipped()) {
        for (int i = 0; i < 9; ++i)
            gc->drawImage(image, split.destination[std::size_t(i)], split.source[std::size_t(i)]);
        return;
    }
    // A flipped context draws pictures upright; this drawing lays the picture's bottom row at
    // the part's lowest y as it stands, so it draws the picture's mirror image upright.
    Image mirrored = Image::fromQImage(image.qimage().mirrored(false, true));
    mirrored.setSize(size);
    for (int i = 0; i < 9; ++i) {
        Rect src = split.source[std::size_t(i)];
        src.origin.y = size.height - maxY(src);
        gc->drawImage(mirrored, split.destination[std::size_t(i)], src);
    }
}

std::optional<ZVBitmap> ZVDrawingUtils::transparentBitmapForImage(const Image &image)
{
    if (image.isNull())
        return std::nullopt;
    const QImage pixels = alphaPixels(image);
    const bool twice = pixels.width() > image.size().width;
    const qint64 scale = twice ? 2 : 1;
    const qint64 cols = twice ? qint64(pixels.width() * 0.5) : pixels.width();
    const qint64 rows = twice ? qint64(pixels.height() * 0.5) : pixels.height();
    ZVBitmap mask(cols, rows);
    for (qint64 y = 0; y < rows; ++y)
        for (qint64 x = 0; x < cols; ++x)
            mask.setBit(opaqueAt(pixels, x * scale, y * scale), x, y);
    return mask;
}

Point ZVDrawingUtils::topUntransparencePointInRect(const Rect &rect, const Image &image)
{
    if (image.isNull() || !(image.size().width > 0))
        return Point();
    const QImage pixels = alphaPixels(image);
    const float scale = float(pixels.width()) / float(image.size().width);
    Rect r = rect;
    if (scale > 1)
        r = Rect(r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale);

    const qint64 width = pixels.width();
    const qint64 height = pixels.height();
    const qint64 y0 = truncated(r.origin.y);
    const qint64 yEnd = truncated(std::min(r.size.height, double(height)) + double(y0));
    const qint64 x0 = truncated(r.origin.x);
    const qint64 xEnd = truncated(std::min(r.size.width, double(width)) + double(x0));
    // Only pixels of the picture are read: rows and columns outside it count as transparent.
    const qint64 xFirst = std::max<qint64>(x0, 0);
    const qint64 xLast = std::min(xEnd, width);
    const qint64 yLast = std::min(yEnd, height);
    auto firstOpaque = [&](qint64 y) -> qint64 {
        if (y < 0 || y >= height)
            return -1;
        for (qint64 x = xFirst; x < xLast; ++x)
            if (opaqueAt(pixels, x, y))
                return x;
        return -1;
    };

    qint64 step = 5;
    qint64 y = y0;
    // Coarse rows above the picture find nothing: start at the first one inside it.
    if (y < 0)
        y += (-y + step - 1) / step * step;
    for (; y < yLast; y += step) {
        const qint64 x = firstOpaque(y);
        if (x < 0)
            continue;
        if (y == y0 || step == 1) {
            Point found{double(x), double(y)};
            if (scale > 1)
                found = Point{found.x / scale, found.y / scale};
            return found;
        }
        step = 1;
        y -= 5; // the loop's step brings it to the row after the previous coarse row
    }
    return Point();
}
