#pragma once

#include "Geometry.h"

#include <QRectF>
#include <QTransform>

class Image;

// Where a picture's pixels land when it is drawn into a rect: `source` in pixels (rows top
// first), `target` in the rect's upright frame (see imageFrame).
struct ImageMapping
{
    QRectF source;
    QRectF target;
};

// Maps `src` (the picture's points, y up; the zero rect for all of it) onto `dst`, cut to the
// picture's bounds. False when nothing would be drawn.
bool mapImage(const Image &image, const Rect &dst, const Rect &src, ImageMapping *mapping);

// The frame with its origin at the visual top-left corner of `dst` and y growing downwards,
// in which a picture is drawn upright in a y-up (or, when `flipped`, a y-down) user space.
QTransform imageFrame(const Rect &dst, bool flipped);
