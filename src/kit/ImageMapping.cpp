/*
 * Computes which pixels of a picture to draw and where, separating the placement within the
 * destination (mapImage) from the frame that keeps it upright (imageFrame).
 */
#include "ImageMapping.h"

#include "Image.h"

bool mapImage(const Image &image, const Rect &dst, const Rect &src, ImageMapping *mapping)
{
    if (image.isNull() || isEmptyRect(dst))
        return false;
    const Size size = image.size();
    if (!(size.width > 0 && size.height > 0))
        return false;
    const Rect s = isZeroRect(src) ? Rect(Point(), size) : src;
    if (isEmptyRect(s))
        return false;
    const double sx = image.pixelsWide() / size.width;
    const double sy = image.pixelsHigh() / size.height;
    // Picture points are y up from the bottom row; pixel rows run from the top.
    const QRectF full(s.origin.x * sx, (size.height - maxY(s)) * sy, s.size.width * sx, s.size.height * sy);
    const QRectF clipped = full & QRectF(0, 0, image.pixelsWide(), image.pixelsHigh());
    if (clipped.isEmpty())
        return false;
    const double kx = dst.size.width / full.width();
    const double ky = dst.size.height / full.height();
    mapping->source = clipped;
    // Scale comes from the uncut source, so cutting does not stretch: if full starts at -5, the
    // target starts 5 * kx in.
    mapping->target = QRectF((clipped.x() - full.x()) * kx, (clipped.y() - full.y()) * ky,
                             clipped.width() * kx, clipped.height() * ky);
    return true;
}

QTransform imageFrame(const Rect &dst, bool flipped)
{
    if (flipped)
        return QTransform::fromTranslate(dst.origin.x, dst.origin.y);
    // Maps frame y to maxY(dst) - y.
    return QTransform(1, 0, 0, -1, dst.origin.x, maxY(dst));
}
