/*
 * Translates between the texts of a skin description and typed points, sizes, rectangles, colours
 * and font attributes. Readers split the text at its commas and fall back to a default when the
 * number of parts is wrong, so bad input gives a usable value and no error. Writers print with a
 * fixed number of decimals, so a round trip can lose fractions. attrDictFromRawDict and
 * rawDictFromAttrDict build on the colour functions and add font name, size and style. Nothing is
 * kept between calls.
 */
#include "ZVSkinProtocolValueTransformer.h"

#include "CFormat.h"
#include "Font.h"
#include "FontManager.h"
#include "NumberText.h"
#include "TextAttributes.h"
#include "Value.h"
#include "ZVLogManager.h"
#include "ZVSkinValueParts.h"

#include <array>

namespace {

using Transformer = ZVSkinProtocolValueTransformer;

const QString kFontName = QStringLiteral("FontName");
const QString kFontSize = QStringLiteral("FontSize");
const QString kFontStyle = QStringLiteral("FontStyle");
const QString kFontColor = QStringLiteral("FontColor");

// Bits of a font trait mask. Bold and italic can be combined with |, as in 2 | 1 = 3; the not-bold
// bit is used only to query a font.
constexpr int kBoldTrait = 2;
constexpr int kItalicTrait = 1;
constexpr int kNotBoldTrait = 4;

void logValue(const char *func, int line, const char *key, const QVariant &value)
{
    ZVLogManager &log = ZVLogManager::sharedInstance();
    if (log.canRecordLog(Transformer::kLogType))
        log.recordRunLogP5(func, line, QString::fromLatin1(key), value, Transformer::kLogType);
}

void logBegin(const char *func, int line)
{
    ZVLogManager &log = ZVLogManager::sharedInstance();
    if (log.canRecordLog(Transformer::kLogType))
        log.recordRunLogP4(func, line, QStringLiteral("beg"), Transformer::kLogType);
}

// The N comma-separated numbers of a value text, as 32-bit floats widened to double; false
// when the value is not a string or has another number of parts.
template <std::size_t N>
bool readFloats(const QVariant &str, std::array<double, N> &out)
{
    if (!value::isString(str))
        return false;
    const QString text = str.toString();
    std::array<QStringView, N> parts;
    // out is written only once the count is right, so a caller never sees a half-read value.
    if (skinvalue::splitParts(text, u',', parts) != qsizetype(N))
        return false;
    // Going through 32 bits limits the precision: "0.1" arrives as about 0.10000000149.
    for (std::size_t i = 0; i < N; ++i)
        out[i] = double(numtext::floatValue(parts[i]));
    return true;
}

// Reads "bold|italic" into a trait mask: "2|1" gives 3 and "0|1" gives 1. A single number is
// accepted only as 0 or 1, so "2" alone gives 0, as do three or more parts.
int traitsFromStyle(const QVariant &style)
{
    if (!value::isString(style))
        return 0;
    const QString text = style.toString();
    std::array<QStringView, 2> parts;
    const qsizetype count = skinvalue::splitParts(text, u'|', parts);
    if (count == 2)
        return numtext::intValue(parts[0]) | numtext::intValue(parts[1]);
    if (count == 1) {
        const int trait = numtext::intValue(parts[0]);
        return trait == 0 || trait == 1 ? trait : 0;
    }
    return 0;
}

// Prints whole points: 13.7 becomes "14".
QString fontSizeText(double pointSize)
{
    return cformat("%.0f", double(float(pointSize)));
}

} // namespace

Point Transformer::defaultPoint(int valueType)
{
    switch (valueType) {
    case 1:
        return Point{20, 17};
    case 2:
        return Point{7, 6};
    default:
        return Point{0, 0};
    }
}

// 217 / 255.0 is about 0.851, a light grey. The .0 matters, since an integer division would give
// 0.
Color Transformer::defaultTextColor(int valueType)
{
    switch (valueType) {
    case 1:
        return Color::calibratedRGB(217 / 255.0, 217 / 255.0, 217 / 255.0, 1);
    case 2:
        return Color::calibratedRGB(1, 1, 1, 1);
    default:
        return Color::calibratedRGB(0, 0, 0, 1);
    }
}

// Coordinates are not range-checked, so negative values pass through; valueType matters only when
// the text cannot be read.
Point Transformer::pointFromString(const QVariant &str, int valueType)
{
    logValue("ZVSkinProtocolValueTransformer::pointFromString", __LINE__, "str", str);
    logValue("ZVSkinProtocolValueTransformer::pointFromString", __LINE__, "type", valueType);
    std::array<double, 2> v{};
    if (!readFloats(str, v))
        return defaultPoint(valueType);
    return Point{v[0], v[1]};
}

QString Transformer::stringFromPoint(const Point &point)
{
    return cformat("%.0f,%.0f", point.x, point.y);
}

Size Transformer::sizeFormString(const QVariant &str)
{
    logValue("ZVSkinProtocolValueTransformer::sizeFormString", __LINE__, "str", str);
    std::array<double, 2> v{};
    if (!readFloats(str, v))
        return Size{};
    return Size{v[0], v[1]};
}

QString Transformer::stringFromSize(const Size &size)
{
    ZVLogManager &log = ZVLogManager::sharedInstance();
    if (log.canRecordLog(kLogType))
        log.recordRunLogP5("ZVSkinProtocolValueTransformer::stringFromSize", __LINE__,
                           QStringLiteral("size"), describe(size), kLogType);
    return cformat("%.0f,%.0f", size.width, size.height);
}

Rect Transformer::rectFromString(const QVariant &str)
{
    logValue("ZVSkinProtocolValueTransformer::rectFromString", __LINE__, "str", str);
    std::array<double, 4> v{};
    if (!readFloats(str, v))
        return Rect{};
    return Rect{Point{v[0], v[1]}, Size{v[2], v[3]}};
}

QString Transformer::stringFromRect(const Rect &rect)
{
    ZVLogManager &log = ZVLogManager::sharedInstance();
    if (log.canRecordLog(kLogType))
        log.recordRunLogP5("ZVSkinProtocolValueTransformer::stringFromRect", __LINE__,
                           QStringLiteral("rect"), describe(rect), kLogType);
    return cformat("%.0f,%.0f,%.0f,%.0f", rect.origin.x, rect.origin.y, rect.size.width,
                   rect.size.height);
}

Color Transformer::colorFromString(const QVariant &str)
{
    logValue("ZVSkinProtocolValueTransformer::colorFromString", __LINE__, "str", str);
    const Color black = Color::calibratedRGB(0, 0, 0, 1);
    if (!value::isString(str))
        return black;
    const QString text = str.toString();
    std::array<QStringView, 4> parts;
    const qsizetype count = skinvalue::splitParts(text, u',', parts);
    // These initial values are opaque black and lie within the ranges tested below, so a text with
    // the wrong number of parts needs no branch of its own.
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (count == 3 || count == 4) {
        red = numtext::floatValue(parts[0]);
        green = numtext::floatValue(parts[1]);
        blue = numtext::floatValue(parts[2]);
        if (count == 4)
            alpha = numtext::floatValue(parts[3]);
    }
    // One component out of range turns the whole colour black instead of being clamped: "256,0,0"
    // gives black. NaN fails the comparison and ends the same way.
    const auto inRange = [](double v, double max) { return v >= 0 && v <= max; };
    if (!inRange(alpha, 1) || !inRange(red, 255) || !inRange(green, 255) || !inRange(blue, 255))
        return black;
    return Color::calibratedRGB(red / 255, green / 255, blue / 255, alpha);
}

QString Transformer::stringFromColor(const Color &color)
{
    logBegin("ZVSkinProtocolValueTransformer::stringFromColor", __LINE__);
    // Undoes the scaling of colorFromString: red 0.851 is printed as 217, and an alpha of 0.5 as
    // "0.50".
    return cformat("%.0f,%.0f,%.0f,%.2f", color.redComponent() * 255, color.greenComponent() * 255,
                   color.blueComponent() * 255, color.alphaComponent());
}

QVariantMap Transformer::attrDictFromRawDict(const QVariant &rawDict, int valueType)
{
    logBegin("ZVSkinProtocolValueTransformer::attrDictFromRawDict", __LINE__);
    if (!value::isDictionary(rawDict)) {
        return {{TextAttributes::font, QVariant::fromValue(Font::systemFont(12))},
                {TextAttributes::foregroundColor, QVariant::fromValue(defaultTextColor(valueType))}};
    }
    const QVariantMap raw = rawDict.toMap();
    float size = numtext::floatValue(raw.value(kFontSize));
    // Keeps the size from 12 to 96: 8 becomes 12 and 120 becomes 96.
    if (size < 12)
        size = 12;
    else if (size >= 96)
        size = 96;
    // A missing or unreadable colour becomes black here; the default colour of valueType is used
    // only when rawDict is not a dictionary at all.
    const Color color = colorFromString(raw.value(kFontColor));
    const int traits = traitsFromStyle(raw.value(kFontStyle));
    const QVariant name = raw.value(kFontName);
    Font font = value::isString(name) ? Font::named(name.toString(), size) : Font();
    // A font that is unnamed or cannot be found is replaced before the traits are applied, so the
    // system font gets the same size and style.
    if (font.isNull())
        font = Font::systemFont(size);
    font = FontManager::convertFont(font, traits);
    return {{TextAttributes::font, QVariant::fromValue(font)},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}

QVariantMap Transformer::rawDictFromAttrDict(const QVariant &attrDict)
{
    logBegin("ZVSkinProtocolValueTransformer::rawDictFromAttrDict", __LINE__);
    if (!value::isDictionary(attrDict)) {
        return {{kFontColor, QStringLiteral("0,0,0,1")},
                {kFontName, QStringLiteral("SystemDefault")},
                {kFontSize, QStringLiteral("16")},
                {kFontStyle, QStringLiteral("0|0")}};
    }
    const QVariantMap attributes = attrDict.toMap();
    QVariantMap raw;
    const QVariant colorValue = attributes.value(TextAttributes::foregroundColor);
    // The type must match exactly; a colour held as text is not converted and counts as black.
    const bool hasColor = colorValue.metaType() == QMetaType::fromType<Color>();
    raw.insert(kFontColor, stringFromColor(hasColor ? colorValue.value<Color>() : Color::calibratedRGB(0, 0, 0, 1)));
    const QVariant fontValue = attributes.value(TextAttributes::font);
    if (value::isNull(fontValue)) {
        raw.insert(kFontName, QStringLiteral("Lucida Grande"));
        raw.insert(kFontSize, fontSizeText(12));
        raw.insert(kFontStyle, QStringLiteral("2|1"));
        return raw;
    }
    // An attribute dictionary without a font is never produced; print it as the default font.
    const bool hasFont = fontValue.metaType() == QMetaType::fromType<Font>();
    const Font font = hasFont ? fontValue.value<Font>() : Font::systemFont(12);
    // Boldness is found by exclusion: a font counts as bold unless it has the not-bold trait. A
    // bold upright font gives "2|0" and a regular italic one "0|1", which traitsFromStyle reads
    // back as 2 and 1.
    const int bold = FontManager::fontNamedHasTraits(font.fontName(), kNotBoldTrait) ? 0 : kBoldTrait;
    const int italic = font.isItalic() ? kItalicTrait : 0;
    raw.insert(kFontName, font.fontName());
    raw.insert(kFontSize, fontSizeText(font.pointSize()));
    raw.insert(kFontStyle, cformat("%d|%d", bold, italic));
    return raw;
}
