#include "ZVImageTrimming.h"

#include <QImage>

namespace imagetrimming {

Image imageByTrimmingTransparentPixels(const Image &image)
{
    if (image.isNull() || int(image.size().width) < 2 || int(image.size().height) < 2)
        return image;
    // The margins are found on the pixels themselves, so a picture with more pixels than
    // points ("@2x") is cut at the right place, not at its point size.
    const QImage pixels = image.qimage().convertToFormat(QImage::Format_Alpha8);
    const int w = pixels.width();
    const int h = pixels.height();
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const uchar *row = pixels.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (bottom < 0)
        return image; // fully transparent
    if (top == 0 && left == 0 && bottom == h - 1 && right == w - 1)
        return image;
    const double xScale = w / image.size().width;
    const double yScale = h / image.size().height;
    Image cropped = Image::fromQImage(image.qimage().copy(left, top, right - left + 1, bottom - top + 1));
    cropped.setSize(Size{(right - left + 1) / xScale, (bottom - top + 1) / yScale});
    return cropped;
}

} // namespace imagetrimming
