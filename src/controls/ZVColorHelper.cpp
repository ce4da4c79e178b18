/*
 * Turns colours into text and back, with alpha first in both notations, and draws filled sample
 * pictures. Text is produced only for the two RGB spaces; other colours give a null string. The
 * parsers return no colour as soon as a part does not fit, and otherwise a calibrated RGB one. Hex
 * text is cut on writing and rounded on reading, so it need not survive a round trip.
 */
#include "ZVColorHelper.h"

#include "CFormat.h"
#include "GraphicsContext.h"
#include "NumberText.h"
#include "Screen.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace colorhelper {

namespace {

bool hasTextForm(const Color &color)
{
    return color.space() == Color::Space::CalibratedRGB || color.space() == Color::Space::DeviceRGB;
}

int truncated255(double component) { return int(std::trunc(component * 255.0)); }

// Two decimals are coarser than 1/255: hex 80 is 128/255 = 0.502, becomes 0.50, and is written
// again as 127, hex 7f.
double roundedTo2(double value) { return numtext::doubleValue(formatFixed(value, 2)); }

bool isHexDigits(const QString &text)
{
    for (QChar c : text) {
        // Checked by hand because toInt would also accept a sign, as in "+f".
        if (!QStringLiteral("abcdefABCDEF1234567890").contains(c))
            return false;
    }
    return true;
}

// A whole decimal number (fraction allowed) with optional surrounding blanks.
std::optional<double> decimalNumber(const QString &part)
{
    const QByteArray text = part.trimmed().toLatin1();
    if (text.isEmpty() || part.trimmed().size() != text.size())
        return std::nullopt;
    double value = 0;
    const char *end = text.constData() + text.size();
    const auto [ptr, ec] = std::from_chars(text.constData(), end, value, std::chars_format::fixed);
    // The whole part must be used up, so "12x" is refused although it starts with a number.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

Image swatch(const Color &color, Size size, bool border)
{
    // Rounded up to a whole scale, so 1.5 draws at 2 pixels per point.
    const double scale = std::max(1.0, std::ceil(Screen::mainScreen().backingScaleFactor()));
    return Image::drawn(size, scale, [&](GraphicsContext &gc) {
        gc.setFillColor(color);
        gc.fillRect(Rect(0, 0, size.width, size.height));
        if (border) {
            gc.setStrokeColor(Color::white());
            gc.setLineWidth(2);
            gc.strokeRect(Rect(0, 0, size.width, size.height));
        }
    });
}

} // namespace

QString hexstringValue(const Color &color)
{
    if (!hasTextForm(color))
        return QString();
    return cformat("#%02x%02x%02x%02x", truncated255(color.alphaComponent()), truncated255(color.redComponent()),
                   truncated255(color.greenComponent()), truncated255(color.blueComponent()));
}

QString decimalstringValue(const Color &color)
{
    if (!hasTextForm(color))
        return QString();
    // Rounds where the hex form cuts: a component of 0.25 is 63.75, written as 64 here and as 3f
    // (63) there.
    return cformat("%.0f,%.0f,%.0f,%.0f", color.alphaComponent() * 255.0, color.redComponent() * 255.0,
                   color.greenComponent() * 255.0, color.blueComponent() * 255.0);
}

std::optional<Color> colorFromHexColorString(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if ((digits.size() != 6 && digits.size() != 8) || !isHexDigits(digits))
        return std::nullopt;
    int alpha = 255;
    if (digits.size() == 8) {
        // Eight digits carry alpha in front: "80ff0000" gives alpha 128 and leaves "ff0000" for
        // the colour. Six digits mean opaque.
        alpha = digits.left(2).toInt(nullptr, 16);
        digits = digits.mid(2);
    }
    const int red = digits.mid(0, 2).toInt(nullptr, 16);
    const int green = digits.mid(2, 2).toInt(nullptr, 16);
    const int blue = digits.mid(4, 2).toInt(nullptr, 16);
    return Color::calibratedRGB(roundedTo2(red / 255.0), roundedTo2(green / 255.0), roundedTo2(blue / 255.0),
                                roundedTo2(alpha / 255.0));
}

std::optional<Color> colorFromDecimalColorString(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    QList<double> values;
    for (const QString &part : parts) {
        const std::optional<double> value = decimalNumber(part);
        if (!value || *value > 255 || *value < 0)
            return std::nullopt;
        values.append(*value);
    }
    // Three numbers get an opaque alpha in front, so index 0 is alpha in both cases. Unlike the
    // hex parser, the quotients are not rounded to two decimals.
    if (values.size() == 3)
        values.prepend(255);
    return Color::calibratedRGB(values[1] / 255.0, values[2] / 255.0, values[3] / 255.0, values[0] / 255.0);
}

Image imageWithSize(const Color &color, Size size) { return swatch(color, size, false); }

Image boderImageWithSize(const Color &color, Size size) { return swatch(color, size, true); }

} // namespace colorhelper
