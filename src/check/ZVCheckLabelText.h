#pragma once

#include "AttributedString.h"
#include "Geometry.h"

#include <QString>

class GraphicsContext;

// The labels of the check pages: dark grey (66, 66, 66) text in the system font, aligned right,
// over a light shadow (175, 175, 175) one point below it.
namespace checklabel {

// The text in the system font of `fontSize` points.
AttributedString attStr(const QString &text, double fontSize);
// The name of the scale shown, "Retina屏幕效果" or "普通屏幕效果", in 20 points; "（模拟）" in
// 12 points follows when the machine's screen does not have that scale.
AttributedString scaleLabel(bool retinaShown);
// Draws the text with its shadow in `rect` of a y-up context, aligned as its paragraphs say.
void draw(GraphicsContext &gc, const AttributedString &text, const Rect &rect);

} // namespace checklabel
