/*
 * Reads typed values out of a text attribute dictionary and replaces what is missing or unusable
 * with a default, so that callers need not check entries themselves. Each reader looks up one key
 * and leaves the dictionary alone; merging works on a copy.
 */
#include "TextAttributes.h"

namespace TextAttributes {

Font defaultFont()
{
    // Resolved on the first call and kept, so the lookup and its fallback to the system font
    // happen once.
    static const Font font = [] {
        const Font f = Font::named(QStringLiteral("Helvetica"), 12);
        return f.isNull() ? Font::systemFont(12) : f;
    }();
    return font;
}

Color defaultColor()
{
    return Color::black();
}

Font fontOf(const QVariantMap &attributes)
{
    const QVariant v = attributes.value(font);
    // The type must match exactly: a value that could merely be converted to a Font counts as
    // missing.
    if (v.metaType() == QMetaType::fromType<Font>()) {
        const Font f = v.value<Font>();
        if (!f.isNull())
            return f;
    }
    return defaultFont();
}

Color colorOf(const QVariantMap &attributes)
{
    const QVariant v = attributes.value(foregroundColor);
    return v.metaType() == QMetaType::fromType<Color>() ? v.value<Color>() : defaultColor();
}

int underlineOf(const QVariantMap &attributes)
{
    const QVariant v = attributes.value(underline);
    // A present value that cannot be converted yields 0, which is also UnderlineNone.
    return v.isValid() ? v.toInt() : UnderlineNone;
}

TextAlignment alignmentOf(const QVariantMap &attributes)
{
    const QVariant v = attributes.value(paragraphAlignment);
    if (v.metaType() == QMetaType::fromType<TextAlignment>())
        return v.value<TextAlignment>();
    return TextAlignment::Natural;
}

double baselineOffsetOf(const QVariantMap &attributes)
{
    const QVariant v = attributes.value(baselineOffset);
    return v.isValid() ? v.toDouble() : 0;
}

QVariantMap merged(const QVariantMap &base, const QVariantMap &changes)
{
    QVariantMap out = base;
    for (auto it = changes.begin(); it != changes.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

} // namespace TextAttributes
