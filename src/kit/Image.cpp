/*
 * Holds pictures as shared, premultiplied pixel data with a separate point size. Files and QImages
 * enter through fromQImage(), while drawn() paints a new picture through a temporary
 * GraphicsContext; drawing one goes back through GraphicsContext::drawImage(). A default Image has
 * no data, and the methods here accept it.
 */
#include "Image.h"

#include "GraphicsContext.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>

namespace {

QImage premultiplied(const QImage &pixels)
{
    QImage out = pixels.format() == QImage::Format_ARGB32_Premultiplied
                     ? pixels
                     : pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Source rects are computed in pixels, so a ratio carried in by the caller's image must not
    // count. Setting it detaches, leaving that image unchanged.
    out.setDevicePixelRatio(1);
    return out;
}

} // namespace

Image Image::fromFile(const QString &path)
{
    QImageReader reader(path);
    // A failed read yields a null QImage, which fromQImage() turns into a null Image.
    return fromQImage(reader.read());
}

Image Image::fromQImage(const QImage &pixels)
{
    if (pixels.isNull())
        return Image();
    auto data = std::make_shared<Data>();
    data->pixels = premultiplied(pixels);
    data->size = Size{double(pixels.width()), double(pixels.height())};
    return Image(std::move(data));
}

Image Image::drawn(Size size, double scale, const std::function<void(GraphicsContext &)> &draw)
{
    // A width of 10.2 points at scale 2 is 20.4 pixels, rounded up to 21 so that no part is cut
    // off.
    const int w = int(std::ceil(size.width * scale));
    const int h = int(std::ceil(size.height * scale));
    if (w <= 0 || h <= 0)
        return Image();
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    {
        QPainter painter(&pixels);
        GraphicsContext context(&painter, h, scale);
        GraphicsContext::Scope current(context);
        if (draw)
            draw(context);
    }
    auto data = std::make_shared<Data>();
    data->pixels = pixels;
    data->size = size;
    return Image(std::move(data));
}

double Image::pixelsPerPoint() const
{
    const double width = size().width;
    return width > 0 ? pixelsWide() / width : 1.0;
}

void Image::setSize(Size size)
{
    if (d)
        d->size = size;
}

const QImage &Image::qimage() const
{
    // A static null image gives the returned reference something lasting to refer to when there is
    // no data.
    static const QImage none;
    return d ? d->pixels : none;
}

QByteArray Image::pngData() const
{
    if (isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(d->pixels))
        return QByteArray();
    return bytes;
}

Image Image::copy() const
{
    if (!d)
        return Image();
    // Copies the Data, so a later setSize() affects only one of them; QImage shares the pixels
    // until one side is modified.
    return Image(std::make_shared<Data>(*d));
}

void Image::draw(GraphicsContext &context, const Rect &dst, const Rect &src, CompositeOp op, double opacity) const
{
    context.drawImage(*this, dst, src, op, opacity);
}
