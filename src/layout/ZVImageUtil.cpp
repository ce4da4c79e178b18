/*
 * Draws arrow triangles and stretched, fixed or tiled picture parts into the current graphics
 * context, and works out picture sizes. A render call enters at ZVImageRender, which picks a path
 * from the two axis modes. Tiling splits the destination into pieces along one axis and hands each
 * to the function with the trailing underscore, which settles the other axis. The stretched and
 * fixed functions end the chain, and both draw through copyPart.
 */
#include "ZVImageUtil.h"

#include "GraphicsContext.h"
#include "Path.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

void fillTriangle(const Color &color, Point a, Point b, Point c)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    context->setFillColor(color);
    context->fillPath(Path::polygon({a, b, c}));
}

// Every drawing of the render family: the source part, copied, fully opaque.
void copyPart(const Image &image, const Rect &src, const Rect &dst)
{
    GraphicsContext *context = GraphicsContext::current();
    // A piece without area draws nothing (and an empty source must not mean the whole picture).
    if (!context || isEmptyRect(src) || isEmptyRect(dst))
        return;
    context->drawImage(image, dst, src, CompositeOp::Copy, 1.0);
}

} // namespace

void ZVFillLeftArrowTriangle(const Color &color, const Rect &rect)
{
    // The negated comparison also turns away a NaN size, which a plain "<= 0" test would let
    // through.
    if (!(rect.size.width > 0) || !(rect.size.height > 0))
        return;
    // Half the height sets the arrow's length and its base, so the width does not shape it. In a
    // 20 by 16 rect at the origin h is 8: the tip is (0, 8) and the base runs from (8, 4) to (8,
    // 12).
    const double h = rect.size.height / 2;
    const Point tip{rect.origin.x, rect.origin.y + h};
    fillTriangle(color, tip, {tip.x + h, tip.y + h / 2}, {tip.x + h, tip.y - h / 2});
}

void ZVFillRightArrowTriangle(const Color &color, const Rect &rect)
{
    if (!(rect.size.width > 0) || !(rect.size.height > 0))
        return;
    const double h = rect.size.height / 2;
    const Point tip{rect.origin.x + rect.size.width, rect.origin.y + h};
    fillTriangle(color, tip, {tip.x - h, tip.y + h / 2}, {tip.x - h, tip.y - h / 2});
}

double ZVEven(double value)
{
    // 2.5 rounds to 3 and becomes 4, 4.4 gives 4, and -3 stays -3 because only positive results
    // are raised.
    const double whole = std::round(value);
    return whole > 0 && std::fmod(whole, 2.0) == 1.0 ? whole + 1 : whole;
}

Size ZVImageRealSizeAtPath(const QString &path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return Size();
    // Where the format allows it, the size comes without decoding the pixels.
    QSize size = reader.size();
    if (!size.isValid()) // a format that tells its size only by decoding
        size = reader.read().size();
    // A failed decode gives a null picture of size 0 by 0, so it ends here as well.
    if (size.isEmpty())
        return Size();
    return Size{double(size.width()), double(size.height())};
}

Image ZVImageZoom(const Image &image, double factor)
{
    if (factor == 1.0 || image.isNull())
        return image;
    // The new size goes to a copy so that the caller's picture keeps its own. A width of 15 points
    // at factor 1.5 gives 22.5, rounded up to 23.
    Image zoomed = image.copy();
    zoomed.setSize(Size{std::ceil(image.size().width * factor), std::ceil(image.size().height * factor)});
    return zoomed;
}

void ZVImageRenderInCenterOfRect(const Image &image, const Rect &rect)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || image.isNull() || !(rect.size.width > 0) || !(rect.size.height > 0))
        return;
    // Each axis is limited separately, so the proportions can change: a 40 by 10 picture in a 20
    // by 20 rect is squeezed to 20 by 10.
    const double width = std::min(image.size().width, rect.size.width);
    const double height = std::min(image.size().height, rect.size.height);
    const Rect dst(midX(rect) - width / 2, midY(rect) - height / 2, width, height);
    context->drawImage(image, dst, Rect(), CompositeOp::SourceOver, 1.0);
}

void ZVImageRender(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst)
{
    // Zero sizes must stop here, because the tiling functions divide by the source size.
    if (src.size.width == 0 || src.size.height == 0 || dst.size.width == 0 || dst.size.height == 0)
        return;
    // Horizontal tiling is tested first, so with both axes tiled each column is filled from bottom
    // to top before the next one. The last branch gets the pairs with a stretched axis and no
    // tiled one.
    if (hMode == 1)
        ZVImageRenderTiledH(image, hMode, vMode, src, dst);
    else if (vMode == 1)
        ZVImageRenderTiledV(image, hMode, vMode, src, dst);
    else if (hMode != 0 && vMode != 0)
        ZVImageRenderFixed(image, hMode, vMode, src, dst);
    else
        ZVImageRenderStretched(image, hMode, vMode, src, dst);
}

void ZVImageRenderStretched(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst)
{
    Rect from = src;
    Rect to = dst;
    // Mode 1 arrives here with one piece of a tiling, no longer than the source. Cutting the
    // source to the piece keeps its scale: a last piece 5 wide from a 10 wide source shows the
    // left 5 points unsqueezed.
    if (hMode == 2)
        to.size.width = from.size.width;
    else if (hMode == 1)
        from.size.width = to.size.width;
    if (vMode == 2)
        to.size.height = from.size.height;
    else if (vMode == 1)
        from.size.height = to.size.height;
    copyPart(image, from, to);
}

void ZVImageRenderFixed(const Image &image, int, int, const Rect &src, const Rect &dst)
{
    const Size size{std::min(src.size.width, dst.size.width), std::min(src.size.height, dst.size.height)};
    copyPart(image, Rect(src.origin, size), Rect(dst.origin, size));
}

void ZVImageRenderTiledH(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst)
{
    if (src.size.width >= dst.size.width) {
        ZVImageRenderTiledH_(image, hMode, vMode, src, dst);
        return;
    }
    // A source 10 wide in a destination 25 wide gives 2, and the loop draws pieces of 10, 10 and
    // 5. At 30 wide the extra round has width 0, which copyPart drops.
    const double pieces = std::floor(dst.size.width / src.size.width);
    for (double n = 0; n <= pieces; ++n) {
        const double x = dst.origin.x + n * src.size.width;
        const double width = std::min(src.size.width, maxX(dst) - x);
        ZVImageRenderTiledH_(image, hMode, vMode, src, Rect(x, dst.origin.y, width, dst.size.height));
    }
}

void ZVImageRenderTiledH_(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst)
{
    // When both axes tile, the piece is already no wider than the source, so ZVImageRenderTiledV
    // ends in fixed drawing and the mutual calls stop. A vertical mode outside 0 to 2 draws
    // nothing here.
    if (vMode == 0)
        ZVImageRenderStretched(image, hMode, vMode, src, dst);
    else if (vMode == 2 || (vMode == 1 && src.size.height >= dst.size.height))
        ZVImageRenderFixed(image, hMode, vMode, src, dst);
    else if (vMode == 1)
        ZVImageRenderTiledV(image, hMode, vMode, src, dst);
}

void ZVImageRenderTiledV(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst)
{
    if (src.size.height >= dst.size.height) {
        ZVImageRenderTiledV_(image, hMode, vMode, src, dst);
        return;
    }
    const double pieces = std::floor(dst.size.height / src.size.height);
    for (double n = 0; n <= pieces; ++n) {
        const double y = dst.origin.y + n * src.size.height;
        const double height = std::min(src.size.height, maxY(dst) - y);
        ZVImageRenderTiledV_(image, hMode, vMode, src, Rect(dst.origin.x, y, dst.size.width, height));
    }
}

void ZVImageRenderTiledV_(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst)
{
    // The last branch needs a destination wider than the source. ZVImageRender does not lead to
    // it, since it tiles horizontally first; a direct call of ZVImageRenderTiledV with both modes
    // 1 can.
    if (hMode == 0)
        ZVImageRenderStretched(image, hMode, vMode, src, dst);
    else if (hMode == 2 || (hMode == 1 && src.size.width >= dst.size.width))
        ZVImageRenderFixed(image, hMode, vMode, src, dst);
    else if (hMode == 1)
        ZVImageRenderTiledH(image, hMode, vMode, src, dst);
}
