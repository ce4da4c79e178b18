#pragma once

#include "Font.h"

#include <QString>

// The font of the platform for a font name of a "skin.ini": "黑体" and "Arial" have their
// counterparts, every other name (the empty one included) gets the interface font. The
// comparison is exact, case and width included.
QString ZVFindMatchedFontName(const QString &name);

// Height of the text "Test" in the font; 0 for no font.
double ZVHeightForFont(const Font &font);

// Height of the text laid out in lines of `width` points, without a height limit; 0 for no font.
double ZVHeightForStringDrawing(const QString &text, const Font &font, double width);

// The font of that name, at a whole size from `height` down to 8, whose ZVHeightForFont comes
// closest to `height` (the smaller size on a tie); null when there is no such font or no size
// to try.
Font ZVGetFontForHeight(const QString &name, double height);

// ZVGetFontForHeight with the system font.
Font ZVGetSystemFontForHeight(double height);
