/*
 * Measures text by laying it out in attributed strings, and finds a font for a wanted line height
 * by trying sizes and measuring each.
 */
#include "ZVTextUtil.h"

#include "AttributedString.h"
#include "TextAttributes.h"

#include <cmath>
#include <limits>

QString ZVFindMatchedFontName(const QString &name)
{
    if (name == QStringLiteral("黑体"))
        return QStringLiteral("Hei");
    if (name == QStringLiteral("Arial"))
        return QStringLiteral("Helvetica");
    return QStringLiteral("LucidaGrande");
}

double ZVHeightForFont(const Font &font)
{
    if (font.isNull())
        return 0;
    // A fixed sample text makes the height depend on the font alone.
    return AttributedString(QStringLiteral("Test"), {{TextAttributes::font, QVariant::fromValue(font)}})
        .size()
        .height;
}

double ZVHeightForStringDrawing(const QString &text, const Font &font, double width)
{
    if (font.isNull())
        return 0;
    const AttributedString string(text, {{TextAttributes::font, QVariant::fromValue(font)}});
    return string.boundingRect(Size{width, double(std::numeric_limits<float>::max())}, true).size.height;
}

Font ZVGetFontForHeight(const QString &name, double height)
{
    if (Font::named(name, height).isNull())
        return Font();
    Font best;
    // Infinity lets the first size tried become the best so far, whatever its distance.
    double bestDistance = std::numeric_limits<double>::infinity();
    // The size starts at the height itself and drops by 1: 20 tries 20, 19 and so on to 8, while 7
    // tries nothing and gives the null font.
    for (double size = height; size >= 8; size -= 1) {
        const Font font = Font::named(name, size);
        const double distance = std::fabs(ZVHeightForFont(font) - height);
        if (distance <= bestDistance) { // walking downwards: a tie goes to the smaller size
            best = font;
            bestDistance = distance;
        }
    }
    return best;
}

Font ZVGetSystemFontForHeight(double height)
{
    return ZVGetFontForHeight(Font::systemFont(height).fontName(), height);
}
