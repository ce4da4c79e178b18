#pragma once

#include "Geometry.h"

#include <QtGlobal>

class ZVSkinPadding;

// The 3 x 3 alignment grid of the decorative picture and page button pages. An alignment code
// (`ZVLayerAlign`) has two digits: the tens the row (1 top, 2 middle, 3 bottom), the units the
// column (1 left, 2 centre, 3 right); the nine valid codes are 11 to 33.
namespace alignmentgrid {

// Any code made one of the nine: outside 10..39 it becomes its remainder by 10 (with the
// code's sign) plus 20, then a units digit other than 1 to 3 becomes 2. 0 -> 22, 17 -> 12,
// 41 -> 21, -13 -> 12; the nine valid codes stay.
qint64 checkAlign(qint64 code);
bool isValidCode(qint64 code);
// The code of a click at (x, y) in a grid of `size`, y up from its lower edge, before
// normalisation: a point on the upper or right edge gives row 0 or column 4.
qint64 codeForClick(double x, double y, Size size);

// Which paddings an alignment uses: the sides it is anchored to.
struct Sides
{
    bool top = false;
    bool left = false;
    bool bottom = false;
    bool right = false;
    friend bool operator==(const Sides &, const Sides &) = default;
};
Sides anchoredSides(qint64 code);

// Where the marker's frame origin lies from the grid's frame origin: `gridSize` the grid's
// bounds, `gridHeight` its frame's height, `markerSize` the marker's bounds. The margin
// m = (gridHeight / 3 - marker height) / 2 keeps the marker off the edges, in both directions;
// a code that is not one of the nine centres it.
Point markerOffset(qint64 code, Size gridSize, double gridHeight, Size markerSize);

// Writes 0 to the paddings the code anchors (11 top then left, 12 top, 13 top then right,
// 21 left, 23 right, 31 bottom then left, 32 bottom, 33 right then bottom); others keep theirs.
void zeroAnchoredPaddings(qint64 code, ZVSkinPadding &padding);

} // namespace alignmentgrid
