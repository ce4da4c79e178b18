#pragma once

#include "BitmapContext.h"
#include "Image.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace pixels {

// A picture of w x h pixels whose top half (as it is seen, upright) is `top` and bottom half
// `bottom`; its point size is its pixel size unless given.
inline Image twoTone(int w, int h, QColor top, QColor bottom)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, y < h / 2 ? top : bottom);
    return Image::fromQImage(img);
}

// Rows and columns (rows counted from the top) holding a pixel with alpha above `threshold`.
inline QRect inkBounds(const BitmapContext &b, int threshold = 40)
{
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y).alpha > threshold)
                r |= QRect(x, y, 1, 1);
    return r;
}

inline bool isColor(BitmapContext::Pixel p, int r, int g, int b, int a, int tolerance = 2)
{
    return std::abs(p.red - r) <= tolerance && std::abs(p.green - g) <= tolerance
           && std::abs(p.blue - b) <= tolerance && std::abs(p.alpha - a) <= tolerance;
}

} // namespace pixels
