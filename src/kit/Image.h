#pragma once

#include "CompositeOp.h"
#include "Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>

class GraphicsContext;

// A picture: pixels plus a size in points that is kept apart from the pixel size (a 41 x 30
// pixel "@2x" picture is 20.5 x 15 points). An Image is a handle: copies of it are the same
// picture, so setSize() is seen through every copy and == compares identity; copy() makes a
// new picture. The pixels are stored premultiplied (QImage::Format_ARGB32_Premultiplied).
class Image
{
public:
    Image() = default;

    // Any format Qt reads (the first frame of an animated file); null when it cannot be read.
    // The point size is the pixel size whatever resolution the file records.
    static Image fromFile(const QString &path);
    // Point size = pixel size; null for a null QImage.
    static Image fromQImage(const QImage &pixels);
    // A new transparent picture of `size` points at `scale` pixels per point (pixel size
    // rounded up), drawn into by `draw` through a y-up context that is current meanwhile.
    static Image drawn(Size size, double scale, const std::function<void(GraphicsContext &)> &draw);

    bool isNull() const { return !d || d->pixels.isNull(); }

    Size size() const { return d ? d->size : Size(); }
    // Changes the point size in place; the pixels stay.
    void setSize(Size size);
    int pixelsWide() const { return d ? d->pixels.width() : 0; }
    int pixelsHigh() const { return d ? d->pixels.height() : 0; }
    // Pixels per point along x; 1 for a picture without a width.
    double pixelsPerPoint() const;
    const QImage &qimage() const;

    QByteArray pngData() const;
    // A new picture with the same pixels and point size.
    Image copy() const;

    // Draws `src` (in the picture's own points, y up from its lower-left corner; the zero rect
    // for the whole picture) into `dst`; see GraphicsContext::drawImage.
    void draw(GraphicsContext &context, const Rect &dst, const Rect &src = Rect(),
              CompositeOp op = CompositeOp::SourceOver, double opacity = 1.0) const;

    friend bool operator==(const Image &a, const Image &b) { return a.d == b.d; }

private:
    struct Data
    {
        QImage pixels;
        Size size;
    };
    explicit Image(std::shared_ptr<Data> data) : d(std::move(data)) {}

    std::shared_ptr<Data> d;
};

Q_DECLARE_METATYPE(Image)
