#pragma once

#include "Color.h"
#include "Font.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

enum class TextAlignment { Left, Center, Right, Justified, Natural };
Q_DECLARE_METATYPE(TextAlignment)

// Keys of a text attribute dictionary (a QVariantMap) and what they hold. Text without a font
// or colour of its own takes defaultFont() and defaultColor().
namespace TextAttributes {

inline const QString font = QStringLiteral("NSFont");            // Font
inline const QString foregroundColor = QStringLiteral("NSColor"); // Color
inline const QString underline = QStringLiteral("underline");     // int: UnderlineStyle
inline const QString paragraphAlignment = QStringLiteral("paragraphAlignment"); // TextAlignment
inline const QString baselineOffset = QStringLiteral("baselineOffset"); // double, points upwards

enum UnderlineStyle { UnderlineNone = 0, UnderlineSingle = 1, UnderlineThick = 2 };

// "Helvetica" at 12 points, served by its substitute.
Font defaultFont();
Color defaultColor();

// The values of a dictionary, with the defaults for missing or unusable entries.
Font fontOf(const QVariantMap &attributes);
Color colorOf(const QVariantMap &attributes);
int underlineOf(const QVariantMap &attributes);
TextAlignment alignmentOf(const QVariantMap &attributes);
double baselineOffsetOf(const QVariantMap &attributes);

// `base` with every entry of `changes` put in (existing keys overwritten, others kept).
QVariantMap merged(const QVariantMap &base, const QVariantMap &changes);

} // namespace TextAttributes
