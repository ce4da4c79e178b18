#pragma once

#include "GraphicsContext.h"
#include "Image.h"

#include <QImage>

#include <memory>

namespace detail {
// Holds the pixels and their painter; a base so that both exist before the context is made.
struct BitmapStorage
{
    std::unique_ptr<QImage> bitmap;
    std::unique_ptr<QImage> scratch; // drawing target of an empty bitmap, which has no pixels
    std::unique_ptr<QPainter> bitmapPainter;
};
} // namespace detail

// A drawing context over its own pixel buffer, 8 bits per sample. Drawing coordinates are y up
// from the bottom row, in units of 1/scale pixels; the buffer holds its rows top row first, and
// pixel(x, y) counts y from the top row, as a pixel buffer is read. In the premultiplied format
// a transparent pixel reads as red, green and blue 0.
class BitmapContext : private detail::BitmapStorage, public GraphicsContext
{
public:
    enum class Format {
        PremultipliedRGBA, // R, G, B, A bytes, colour premultiplied by alpha
        RGBA,              // R, G, B, A bytes, colour as given
        RGB,               // R, G, B bytes, opaque
    };

    struct Pixel
    {
        quint8 red = 0;
        quint8 green = 0;
        quint8 blue = 0;
        quint8 alpha = 0;
        friend bool operator==(const Pixel &, const Pixel &) = default;
    };

    // A transparent (RGB: black) bitmap of width x height pixels.
    BitmapContext(int width, int height, Format format = Format::PremultipliedRGBA, double scale = 1.0);
    // A bitmap of the picture's pixel size holding the whole picture, copied in.
    static BitmapContext fromImage(const Image &image, Format format = Format::PremultipliedRGBA);

    BitmapContext(const BitmapContext &) = delete;
    BitmapContext &operator=(const BitmapContext &) = delete;

    int width() const { return bitmap->width(); }
    int height() const { return bitmap->height(); }
    Format format() const { return m_format; }
    int samplesPerPixel() const { return m_format == Format::RGB ? 3 : 4; }
    qsizetype bytesPerRow() const { return bitmap->bytesPerLine(); }
    // Rows top row first.
    const uchar *bytes() const { return bitmap->constBits(); }

    // The stored samples at column x of row y counted from the top; alpha 255 for RGB;
    // all 0 outside the bitmap.
    Pixel pixel(int x, int y) const;
    // The stored samples as a device RGB colour (components / 255).
    Color colorAt(int x, int y) const;

    // Makes the rect (drawing coordinates) fully transparent (black for RGB).
    void clear(const Rect &r);

    // A new picture of the pixels as they are now; its point size is the pixel size / scale.
    Image image() const;
    const QImage &qimage() const { return *bitmap; }

private:
    BitmapContext(const Image &image, Format format);

    Format m_format;
    double m_scale;
};
