#pragma once

#include "Image.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <ostream>

// Texts in test messages as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A picture of one colour, `w` x `h` pixels and points: a stand-in preview.
inline Image solidPicture(int w, int h, QColor color)
{
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    return Image::fromQImage(pixels);
}
