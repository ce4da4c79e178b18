#pragma once

#include <QImage>
#include <QString>

namespace imagecompare {

// The first pixel where `actual` and `expected` differ by more than `tolerance` in any channel,
// described for a failure message, or an empty string when they match. Both pictures are
// compared in `format`. Drawings are compared within 1 per channel because Qt's conversions
// between premultiplied and straight alpha round half-way values differently between CPUs.
QString firstDifference(const QImage &actual, const QImage &expected, int tolerance = 1,
                        QImage::Format format = QImage::Format_ARGB32);

} // namespace imagecompare
