/*
 * Draws into an image it owns and reads the samples back. The storage base creates the image and a
 * painter on it, the GraphicsContext base draws through that painter, and the pixel methods read
 * the same buffer directly.
 */
#include "BitmapContext.h"

namespace {

QImage::Format qtFormat(BitmapContext::Format format)
{
    switch (format) {
    case BitmapContext::Format::PremultipliedRGBA:
        return QImage::Format_RGBA8888_Premultiplied;
    case BitmapContext::Format::RGBA:
        return QImage::Format_RGBA8888;
    case BitmapContext::Format::RGB:
        return QImage::Format_RGB888;
    }
    return QImage::Format_RGBA8888_Premultiplied;
}

detail::BitmapStorage makeStorage(int width, int height, BitmapContext::Format format)
{
    detail::BitmapStorage storage;
    storage.bitmap = std::make_unique<QImage>(std::max(width, 0), std::max(height, 0), qtFormat(format));
    // A new QImage holds undefined pixels, so it is filled before anything draws.
    storage.bitmap->fill(Qt::transparent);
    QImage *target = storage.bitmap.get();
    // A size of 0 gives a null image, which a QPainter can't paint on; drawing then goes to the
    // scratch pixel and the bitmap stays empty.
    if (target->isNull()) {
        storage.scratch = std::make_unique<QImage>(1, 1, QImage::Format_RGBA8888_Premultiplied);
        target = storage.scratch.get();
    }
    // The painter keeps the image's address, which stays valid when the storage is moved because
    // the image is on the heap.
    storage.bitmapPainter = std::make_unique<QPainter>(target);
    return storage;
}

} // namespace

BitmapContext::BitmapContext(int width, int height, Format format, double scale)
    : detail::BitmapStorage(makeStorage(width, height, format)),
      GraphicsContext(bitmapPainter.get(), std::max(height, 0), scale),
      m_format(format),
      m_scale(scale)
{
}

BitmapContext::BitmapContext(const Image &image, Format format)
    : BitmapContext(image.pixelsWide(), image.pixelsHigh(), format)
{
    // The scale is 1 here, so width() and height() in pixels are also the drawing units.
    drawImage(image, Rect(0, 0, width(), height()), Rect(), CompositeOp::Copy);
}

BitmapContext BitmapContext::fromImage(const Image &image, Format format)
{
    return BitmapContext(image, format);
}

BitmapContext::Pixel BitmapContext::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return Pixel();
    const uchar *p = bitmap->constScanLine(y) + x * samplesPerPixel();
    // RGB rows have three bytes per pixel, so p[3] would belong to the next pixel or lie past the
    // row.
    return Pixel{p[0], p[1], p[2], m_format == Format::RGB ? quint8(255) : p[3]};
}

Color BitmapContext::colorAt(int x, int y) const
{
    const Pixel p = pixel(x, y);
    return Color::deviceRGB(p.red / 255.0, p.green / 255.0, p.blue / 255.0, p.alpha / 255.0);
}

void BitmapContext::clear(const Rect &r)
{
    clearRect(r);
}

Image BitmapContext::image() const
{
    // The deep copy keeps later drawing out of the picture.
    Image img = Image::fromQImage(bitmap->copy());
    // 200 pixels at scale 2 give 100 points.
    if (!img.isNull() && m_scale > 0)
        img.setSize(Size{width() / m_scale, height() / m_scale});
    return img;
}
