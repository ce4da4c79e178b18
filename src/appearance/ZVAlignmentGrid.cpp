/*
 * Turns a click on a 3 x 3 grid into an alignment code, and a code into anchored sides, a marker
 * position or zeroed paddings. A raw code from codeForClick can fall outside the nine, and
 * checkAlign maps it back among them. The functions share no state; given an invalid code, the
 * last three anchor nothing, centre the marker and leave the paddings alone.
 */
#include "ZVAlignmentGrid.h"

#include "ZVSkinPadding.h"

#include <cmath>

namespace alignmentgrid {

qint64 checkAlign(qint64 code)
{
    if (code < 10 || code > 39)
        code = code % 10 + 20;
    const qint64 units = code % 10;
    if (units < 1 || units > 3)
        code = code / 10 * 10 + 2;
    return code;
}

bool isValidCode(qint64 code)
{
    return code >= 11 && code <= 33 && code % 10 >= 1 && code % 10 <= 3;
}

qint64 codeForClick(double x, double y, Size size)
{
    // y grows upwards, so the lowest third is row 3. On a 120 x 90 grid a click at (100, 10) gives
    // trunc(2.5 + 30 + 1) = 33.
    const qint64 row = 3 - qint64(std::trunc(y / (size.height / 3)));
    return qint64(std::trunc(x / (size.width / 3) + 10 * row + 1.0));
}

Sides anchoredSides(qint64 code)
{
    if (!isValidCode(code) || code == 22)
        return {};
    const qint64 row = code / 10;
    const qint64 column = code % 10;
    return {row == 1, column == 1, row == 3, column == 3};
}

Point markerOffset(qint64 code, Size gridSize, double gridHeight, Size markerSize)
{
    // A 20 x 14 marker on a 120 x 90 grid has m = 8, so code 13 puts it at (92, 68).
    const double m = (gridHeight / 3 - markerSize.height) / 2;
    Point offset{(gridSize.width - markerSize.width) / 2, (gridSize.height - markerSize.height) / 2};
    if (!isValidCode(code))
        return offset;
    const qint64 row = code / 10;
    const qint64 column = code % 10;
    if (column == 1)
        offset.x = m;
    else if (column == 3)
        offset.x = gridSize.width - markerSize.width - m;
    if (row == 1)
        offset.y = gridSize.height - markerSize.height - m;
    else if (row == 3)
        offset.y = m;
    return offset;
}

void zeroAnchoredPaddings(qint64 code, ZVSkinPadding &padding)
{
    // The cases name the same sides as anchoredSides, so a change to one belongs in both.
    switch (code) {
    case 11:
        padding.setTopPadding(0);
        padding.setLeftPadding(0);
        break;
    case 12:
        padding.setTopPadding(0);
        break;
    case 13:
        padding.setTopPadding(0);
        padding.setRightPadding(0);
        break;
    case 21:
        padding.setLeftPadding(0);
        break;
    case 23:
        padding.setRightPadding(0);
        break;
    case 31:
        padding.setBottomPadding(0);
        padding.setLeftPadding(0);
        break;
    case 32:
        padding.setBottomPadding(0);
        break;
    case 33:
        padding.setRightPadding(0);
        padding.setBottomPadding(0);
        break;
    default:
        break;
    }
}

} // namespace alignmentgrid
