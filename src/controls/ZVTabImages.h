#pragma once

#include "BuiltinPictures.h"
#include "Color.h"
#include "Geometry.h"
#include "Image.h"

#include <QString>

// The pictures of the pages' image tab bars (ZVCustomTabBar) that carry a title.
namespace tabimages {

// A tab's title in `color` in the default text font at ((width - title width) / 2,
// (height - title height) / 2) of a tab of `size`, unrounded.
void drawTitle(GraphicsContext &gc, Size size, const Color &color, const QString &title);

// The face of a chosen tab, made by the page: a swatch of `size` in (22, 23, 26)
// (colorhelper::imageWithSize) with `title` in white in the default text font at
// ((width - title width) / 2, (height - title height) / 2), unrounded.
Image activeImage(Size size, const QString &title);

// A resting tab for the registry of built-in pictures: the pages' dark ground (52, 55, 62) with
// `title` in grey (168, 170, 176), centred as on the chosen tab. The notification and check
// pages register their tab pictures with it.
builtinpictures::Artwork restingTab(Size size, const QString &title);

} // namespace tabimages
