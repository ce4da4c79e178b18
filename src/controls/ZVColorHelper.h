#pragma once

#include "Color.h"
#include "Geometry.h"
#include "Image.h"

#include <QString>

#include <optional>

// The colour picker's own text forms of a colour (not those of a skin file) and the swatch
// pictures the pages draw their tab and button pictures with.
namespace colorhelper {

// "#aarrggbb": alpha, red, green, blue, each times 255 truncated, lower-case; a null string
// for a colour outside calibrated and device RGB.
QString hexstringValue(const Color &color);
// "a,r,g,b": each times 255, rounded as "%.0f" does (ties to even); null likewise.
QString decimalstringValue(const Color &color);

// An optional "#" and 6 or 8 hexadecimal digits (8: alpha first; 6: opaque). Each component is
// divided by 255 and rounded to two decimals. None for anything else.
std::optional<Color> colorFromHexColorString(const QString &text);
// 3 or 4 comma-separated numbers 0-255 (4: alpha first; 3: opaque), each divided by 255.
std::optional<Color> colorFromDecimalColorString(const QString &text);

// A picture of `size` points filled with the colour over transparency.
Image imageWithSize(const Color &color, Size size);
// The same with a white border (the rect (0, 0, w, h) stroked 2 points wide).
Image boderImageWithSize(const Color &color, Size size);

} // namespace colorhelper
