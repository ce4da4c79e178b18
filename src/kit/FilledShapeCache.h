#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

// Antialiased fills of small curved shapes (rounded rects, ellipses, round marks) kept as
// pixels. Rasterising a curved outline costs far more than copying the pixels it gives, and
// views fill the same shapes at every redraw. A fill of the same path in the same colour at the
// same scale and the same place within a pixel is drawn from what the first fill drew onto a
// transparent picture; source-over, that gives the very pixels the fill would. Only fills
// where that holds are kept: source-over at full opacity, antialiased, under a transform that
// only scales and translates, wholly inside the painter's clip when it has one and that clip is
// a rect. At most 64 shapes of up to 64K pixels each and 1M pixels in all, per thread.
namespace filledshapecache {

// Fills `path` with `color` through `painter` (as set up for the fill: brush and pen aside) from
// the kept pixels, keeping them first when the shape is new. False, having drawn nothing, when
// the fill cannot be kept: the caller fills it itself.
bool fill(QPainter &painter, const QPainterPath &path, const QColor &color);

} // namespace filledshapecache
