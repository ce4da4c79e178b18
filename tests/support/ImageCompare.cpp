/*
 * Compares two pictures pixel by pixel and words the first mismatch, going row by row from the top
 * left. Missing pictures and unequal sizes are settled before a pixel is read, so the loops can
 * use one picture's bounds for both.
 */
#include "ImageCompare.h"

#include <cstdlib>

namespace imagecompare {
namespace {

bool within(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

QString hex(QRgb value)
{
    // Pads to eight digits with alpha first, so opaque red reads ffff0000 and a fully transparent
    // black keeps its zeros.
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

} // namespace

QString firstDifference(const QImage &actual, const QImage &expected, int tolerance, QImage::Format format)
{
    // Two null pictures count as a difference too, so a failed drawing can't pass against a failed
    // load.
    if (actual.isNull() || expected.isNull())
        return actual.isNull() ? QStringLiteral("no picture") : QStringLiteral("no expected picture");
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage ours = actual.convertToFormat(format);
    const QImage theirs = expected.convertToFormat(format);
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = theirs.pixel(x, y);
            if (!within(a, b, tolerance))
                return QStringLiteral("pixel %1,%2 is %3, expected %4").arg(x).arg(y).arg(hex(a), hex(b));
        }
    }
    return {};
}

} // namespace imagecompare
