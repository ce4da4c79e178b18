/*
 * Checks the rectangle and point arithmetic that drawing code builds on, with expected values
 * worked out by hand. A rectangle with zero or negative width or height counts as empty: unions
 * skip it, and operations without a usable result return the zero rectangle. The text form and the
 * QVariant wrapping of these values are checked too.
 */
#include "Geometry.h"

#include <QVariant>
#include "PixelHelpers.h"

#include <gtest/gtest.h>

struct UnionCase
{
    Rect a, b, expected;
};

class UnionRect : public testing::TestWithParam<UnionCase> {};

TEST_P(UnionRect, IgnoresEmptyRects)
{
    EXPECT_EQ(unionRect(GetParam().a, GetParam().b), GetParam().expected);
    // The swapped call makes sure that the result does not depend on which argument is the empty
    // one.
    EXPECT_EQ(unionRect(GetParam().b, GetParam().a), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnionRect, testing::Values(
    UnionCase{Rect(0, 0, 10, 10), Rect(20, 5, 5, 10), Rect(0, 0, 25, 15)},
    UnionCase{Rect(3, 4, 10, 0), Rect(20, 5, 5, 10), Rect(20, 5, 5, 10)},     // zero height
    UnionCase{Rect(-50, -50, -5, 10), Rect(1, 1, 1, 1), Rect(1, 1, 1, 1)},   // negative width
    UnionCase{Rect(7, 7, 0, 0), Rect(9, 9, 3, 0), Rect()}));                 // both empty

TEST(Geometry, PointInRectIsHalfOpen)
{
    // The rect spans x from 10 up to but not including 40, and y from 20 up to but not including
    // 60, so adjoining rects never both claim a point.
    const Rect r(10, 20, 30, 40);
    struct { Point p; bool inside; } cases[] = {
        {{10, 20}, true}, {{39.999, 59.999}, true}, {{40, 30}, false}, {{20, 60}, false},
        {{9.999, 30}, false}, {{20, 19.999}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pointInRect(c.p, r), c.inside) << qPrintable(describe(c.p));
    EXPECT_FALSE(pointInRect({0, 0}, Rect()));
}

TEST(Geometry, RectOperations)
{
    const Rect r(10, 20, 30, 40);
    // A negative inset grows the rect: y becomes 20 - 3 = 17 and the height 40 + 2 * 3 = 46.
    EXPECT_EQ(insetRect(r, 2, -3), Rect(12, 17, 26, 46));
    EXPECT_EQ(offsetRect(r, -10, 5), Rect(0, 25, 30, 40));
    // Edges are rounded outwards, not the size: x runs from 0.5 to 10.7 and becomes 0 to 11, y
    // runs from -0.5 to 2.5 and becomes -1 to 3.
    EXPECT_EQ(integralRect(Rect(0.5, -0.5, 10.2, 3)), Rect(0, -1, 11, 4));
    EXPECT_EQ(integralRect(Rect(0.5, 0.5, 0, 3)), Rect());
    EXPECT_EQ(intersectionRect(r, Rect(30, 50, 100, 100)), Rect(30, 50, 10, 10));
    EXPECT_EQ(intersectionRect(r, Rect(40, 20, 5, 5)), Rect()); // touching edges
    EXPECT_TRUE(containsRect(r, Rect(10, 20, 30, 40)));
    // An empty rect is not contained, even when its origin lies inside.
    EXPECT_FALSE(containsRect(r, Rect(10, 20, 0, 0)));
    // The right edge is 11 + 30 = 41, one past the 40 of the outer rect.
    EXPECT_FALSE(containsRect(r, Rect(11, 21, 30, 1)));
    EXPECT_EQ(maxX(r), 40);
    EXPECT_EQ(midY(r), 40);
    EXPECT_TRUE(isEmptyRect(Rect(1, 1, 5, -1)));
    EXPECT_TRUE(isZeroRect(Rect()));
    EXPECT_FALSE(isZeroRect(Rect(0, 0, 0, 1)));
}

TEST(Geometry, DescribeGivesShortestExactNumbers)
{
    EXPECT_EQ(describe(Point{10, 20.5}), "{10, 20.5}");
    EXPECT_EQ(describe(Size{0.1, 100000}), "{0.1, 100000}");
    EXPECT_EQ(describe(Rect(-1.25, 0, 1e21, 0.0001)), "{{-1.25, 0}, {1e+21, 0.0001}}");
    EXPECT_EQ(describe(Point{1.0 / 3, 1e-5}), "{0.3333333333333333, 1e-05}");
}

TEST(Geometry, TravelsInVariants)
{
    EXPECT_EQ(QVariant::fromValue(Rect(1, 2, 3, 4)), QVariant::fromValue(Rect(1, 2, 3, 4)));
    EXPECT_NE(QVariant::fromValue(Point{1, 2}), QVariant::fromValue(Point{1, 3}));
}
