/*
 * Paints a dashed line in a shape layer and reads the result as a string of covered and uncovered
 * pixels. The test changes the pattern and phase directly, then animates the phase under an
 * installed test clock and captures the view again.
 */
#include "BasicAnimation.h"
#include "ShapeLayer.h"
#include "TestClock.h"
#include "View.h"

#include <gtest/gtest.h>

namespace {

// The middle row of a 40 x 5 view as painted: '#' covered, '.' not.
QString middleRow(View &view)
{
    // Captured at scale 1, so one point is one pixel; row 2 is the middle of five whether counted
    // from the top or the bottom.
    const Image shot = view.capture(view.bounds(), 1);
    QString row;
    for (int x = 0; x < 40; ++x)
        row += shot.qimage().pixelColor(x, 2).alpha() > 128 ? QLatin1Char('#') : QLatin1Char('.');
    return row;
}

} // namespace

TEST(ShapeLayer, StrokesItsPathWithTheDashPatternAndPhase)
{
    auto clock = TestClock::install();
    View view(Rect(0, 0, 40, 5));
    const ShapeLayerPtr line = ShapeLayer::create();
    // With the anchor at the corner, the layer's position is its origin.
    line->setAnchorPoint(Point{0, 0});
    line->setFrame(Rect(0, 0, 40, 5));
    Path path;
    // 2.5 is the centre of the row that middleRow() reads.
    path.moveTo(Point{0, 2.5});
    path.lineTo(Point{40, 2.5});
    line->setPath(path);
    line->setFillColor(Color::clear());
    line->setStrokeColor(Color::black());
    line->setLineDashPattern({4, 4});
    view.layer()->addSublayer(line);

    EXPECT_EQ(middleRow(view), QStringLiteral("####....####....####....####....####...."));
    // A phase of 2 starts two units into the first dash, leaving two covered pixels before the
    // gap.
    line->setLineDashPhase(2);
    EXPECT_EQ(middleRow(view), QStringLiteral("##....####....####....####....####....##"));
    line->setLineDashPattern({});
    EXPECT_EQ(middleRow(view), QString(40, QLatin1Char('#')));

    // The phase animates: a quarter of the way through 0 -> 8 it stands at 2.
    line->setLineDashPattern({4, 4});
    line->setLineDashPhase(0);
    BasicAnimation marching(ShapeLayer::kLineDashPhase);
    marching.setFromValue(0.0);
    marching.setToValue(8.0);
    marching.setDuration(0.8);
    marching.setRepeatCount(Animation::repeatForever);
    line->addAnimation(marching, QStringLiteral("linePhase"));
    clock->advance(200);
    EXPECT_EQ(middleRow(view), QStringLiteral("##....####....####....####....####....##"));
    // The animation changes what is shown, not the layer's own value.
    EXPECT_EQ(line->lineDashPhase(), 0);
}
