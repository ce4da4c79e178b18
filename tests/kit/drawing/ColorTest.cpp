/*
 * Checks that colours compare by space as well as by components, and that components come back
 * exactly as given.
 */
#include "Color.h"

#include <QVariant>
#include <gtest/gtest.h>

TEST(Color, EqualityComparesSpaceAndComponents)
{
    EXPECT_EQ(Color::calibratedRGB(1, 0.5, 0, 1), Color::calibratedRGB(1, 0.5, 0, 1));
    EXPECT_NE(Color::calibratedRGB(0, 0, 0, 1), Color::deviceRGB(0, 0, 0, 1));
    // Both are opaque black to the eye, but their spaces differ, so they are not equal.
    EXPECT_NE(Color::calibratedRGB(0, 0, 0, 1), Color::black());
    EXPECT_NE(Color::calibratedRGB(0, 0, 0, 1), Color::calibratedRGB(0, 0, 0, 0.5));
    EXPECT_EQ(QVariant::fromValue(Color::white()), QVariant::fromValue(Color::grey(1)));
    EXPECT_NE(QVariant::fromValue(Color::white()), QVariant::fromValue(Color::grey(0.5)));
}

TEST(Color, KeepsExactComponents)
{
    // The disabled page colour: alpha 97/255 taken in single precision.
    const double alpha = double(97.0f / 255.0f);
    const Color c = Color::calibratedRGB(5 / 255.0, 1, 0.25).withAlpha(alpha);
    EXPECT_EQ(c.space(), Color::Space::CalibratedRGB);
    // 97/255 rounded to single precision and widened again differs from the double quotient, so
    // the exact comparison shows that no further rounding took place.
    EXPECT_EQ(c.alphaComponent(), 0.3803921639919281);
    EXPECT_EQ(c.redComponent(), 5 / 255.0);
    EXPECT_EQ(c.blueComponent(), 0.25);
    const Color g = Color::grey(0.25, 0.5);
    // A grey reports its one level as red and as green.
    EXPECT_EQ(g.redComponent(), 0.25);
    EXPECT_EQ(g.greenComponent(), 0.25);
    EXPECT_EQ(Color::clear().alphaComponent(), 0);
    EXPECT_EQ(Color::systemBlue().toQColor().rgba(), qRgba(0, 122, 255, 255));
}
