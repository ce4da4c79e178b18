#pragma once

#include "Color.h"
#include "Geometry.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The text forms of a skin's points, sizes, rectangles, colours and text styles. Reading never
// fails: a missing value, a value of the wrong kind or a wrong number of parts gives a fixed
// default; the defaults of points and text colours depend on the caller's value type:
//   0: point 0,0, black text    1: point 20,17, grey (217/255) text
//   2: point 7,6, white text    3 and any other: point 0,0, black text
// Numbers inside the texts are read as the leading decimal number of each part (points,
// sizes, rectangles and colours as 32-bit floats) and printed "%.0f" in the C locale.
//
// A text style exists as a raw dictionary of four strings ("FontName", "FontSize",
// "FontStyle" "bold|italic" with bold 2 or 0 and italic 1 or 0, "FontColor") and as an
// attribute dictionary {TextAttributes::font: Font, TextAttributes::foregroundColor: Color}.
class ZVSkinProtocolValueTransformer
{
public:
    static constexpr qint64 kLogType = 52;

    static Point pointFromString(const QVariant &str, int valueType);
    static QString stringFromPoint(const Point &point);
    static Size sizeFormString(const QVariant &str);
    static QString stringFromSize(const Size &size);
    static Rect rectFromString(const QVariant &str);
    static QString stringFromRect(const Rect &rect);
    // Three parts are red, green, blue (0-255, alpha 1), four add alpha (0-1); anything else,
    // or any component out of range, is opaque black.
    static Color colorFromString(const QVariant &str);
    // "red,green,blue,alpha" with the colour components times 255 and alpha "%.2f".
    static QString stringFromColor(const Color &color);
    // The size is clamped to [12, 96]; an unknown font name takes the system font.
    static QVariantMap attrDictFromRawDict(const QVariant &rawDict, int valueType);
    // The italic number is the font's own italic trait.
    static QVariantMap rawDictFromAttrDict(const QVariant &attrDict);

    static Point defaultPoint(int valueType);
    static Color defaultTextColor(int valueType);
};
