/*
 * Checks the arithmetic of a three-by-three alignment grid against tables of codes and points. A
 * code has two digits, row then column, each from 1 to 3 with row 1 at the top, so 11 is the upper
 * left and 33 the lower right. A click gives a raw code that may fall outside the grid, and
 * checkAlign turns it into one of the nine. The code then decides the marker's place, the anchored
 * sides and which paddings become zero.
 */
#include "ZVAlignmentGrid.h"
#include "ZVSkinPadding.h"

#include <gtest/gtest.h>

namespace {

using namespace alignmentgrid;

TEST(AlignmentGrid, CheckAlignMakesEveryCodeOneOfTheNine)
{
    // In the codes from 0 up, a digit outside 1 to 3 becomes 2, the middle: 17 gives 12, 41 gives
    // 21 and 0 gives 22. The negative codes here give 12.
    const std::pair<qint64, qint64> cases[] = {{0, 22},  {5, 22},   {17, 12}, {30, 32}, {41, 21}, {44, 22},
                                               {-13, 12}, {-3, 12}, {14, 12}, {99, 22}, {7, 22},  {40, 20 + 2}};
    for (const auto &[code, expected] : cases)
        EXPECT_EQ(checkAlign(code), expected) << code;
    for (qint64 code : {11, 12, 13, 21, 22, 23, 31, 32, 33}) {
        EXPECT_EQ(checkAlign(code), code);
        EXPECT_TRUE(isValidCode(code));
    }
    for (qint64 code : {0, 7, 10, 14, 20, 34, 41, -11})
        EXPECT_FALSE(isValidCode(code)) << code;
}

TEST(AlignmentGrid, ClicksFindTheirCell)
{
    // Cells are 40 x 30 and y grows upwards: the column is x / 40 truncated, plus 1, and the row
    // is 3 less y / 30 truncated. So (110, 80) is column 3, row 1, code 13.
    const Size grid{120, 90};
    struct Case {
        double x, y;
        qint64 code;      // as the click gives it
        qint64 normalised;
    };
    const Case cases[] = {
        {10, 10, 31, 31},   {110, 80, 13, 13},  {60, 45, 22, 22},  {10, 80, 11, 11},
        {10, 90, 1, 21},    // the upper edge itself: row 0
        {120, 45, 24, 22},  // the right edge itself: column 4
        {10, -31, 41, 21},  // more than a cell below the grid: row 4
        {10, -10, 31, 31},  // less than a cell below: still row 3, the division truncates
    };
    for (const Case &c : cases) {
        EXPECT_EQ(codeForClick(c.x, c.y, grid), c.code) << c.x << "," << c.y;
        EXPECT_EQ(checkAlign(codeForClick(c.x, c.y, grid)), c.normalised) << c.x << "," << c.y;
    }
}

TEST(AlignmentGrid, MarkersAndSidesPerCode)
{
    // A 120 x 90 grid and a 20 x 14 marker: the margin is (90 / 3 - 14) / 2 = 8.
    struct Case {
        qint64 code;
        Sides sides; // top, left, bottom, right
        Point offset;
    };
    // With a margin of 8, x is 8, (120 - 20) / 2 = 50 or 120 - 20 - 8 = 92, and y is 8, 38 or 68.
    // The invalid code 7 is treated as the centre, with no side anchored.
    const Case cases[] = {
        {11, {true, true, false, false}, {8, 68}},   {12, {true, false, false, false}, {50, 68}},
        {13, {true, false, false, true}, {92, 68}},  {21, {false, true, false, false}, {8, 38}},
        {23, {false, false, false, true}, {92, 38}}, {31, {false, true, true, false}, {8, 8}},
        {32, {false, false, true, false}, {50, 8}},  {33, {false, false, true, true}, {92, 8}},
        {22, {}, {50, 38}},                          {7, {}, {50, 38}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(anchoredSides(c.code), c.sides) << c.code;
        EXPECT_EQ(markerOffset(c.code, Size{120, 90}, 90, Size{20, 14}), c.offset) << c.code;
    }
}

TEST(AlignmentGrid, AnchoredPaddingsGoToZero)
{
    struct Case {
        qint64 code;
        qint64 top, right, bottom, left;
    };
    const Case cases[] = {{11, 0, 5, 5, 0}, {12, 0, 5, 5, 5}, {13, 0, 0, 5, 5}, {21, 5, 5, 5, 0}, {22, 5, 5, 5, 5},
                          {23, 5, 0, 5, 5}, {31, 5, 5, 0, 0}, {32, 5, 5, 0, 5}, {33, 5, 0, 0, 5}, {7, 5, 5, 5, 5}};
    for (const Case &c : cases) {
        // Made anew for each case, because the zeroing changes the object in place.
        const auto padding = ZVSkinPadding::skinPaddingWithLeft(5, 5, 5, 5);
        zeroAnchoredPaddings(c.code, *padding);
        EXPECT_EQ((std::array<qint64, 4>{padding->topPadding(), padding->rightPadding(), padding->bottomPadding(),
                                         padding->leftPadding()}),
                  (std::array<qint64, 4>{c.top, c.right, c.bottom, c.left}))
            << c.code;
    }
}

} // namespace
