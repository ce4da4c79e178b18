#pragma once

#include "Color.h"
#include "Geometry.h"
#include "Image.h"

#include <QString>

class GraphicsContext;

// The pictures of the pages' image tab bars (ZVCustomTabBar) that carry a title.
namespace tabimages {

// The face of a chosen tab, made by the page: a swatch of `size` in (22, 23, 26)
// (colorhelper::imageWithSize) with `title` in white in the default text font at
// ((width - title width) / 2, (height - title height) / 2), unrounded.
Image activeImage(Size size, const QString &title);

// Draws a titled tab face over (0, 0, size) of a y-up context: `fill`, then `title` in
// `titleColor` in the default text font, centred as on the chosen tab. The resting faces of
// the built-in tab pictures are drawn with it.
void drawTitledFace(GraphicsContext &gc, Size size, const Color &fill, const Color &titleColor, const QString &title);

} // namespace tabimages
