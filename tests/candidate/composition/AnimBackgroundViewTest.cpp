/*
 * Checks where the background view puts its scroll tip band, common tip band and separator line,
 * partly from the computed rectangle and partly from pixels of a capture. The shared fixture shows
 * a transparent picture, so any ink in a capture comes from a band or a line. Margins, offsets and
 * colours are set on the view first and read back afterwards, and the pixel tests change one
 * setting between captures to show what it alone does.
 */
#include "AnimationFrames.h"
#include "GraphicsContext.h"
#include "ZVAnimBackgroundView.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A background of a transparent picture `width` points wide whose centre band starts at
// `centreX` and is `centreWidth` wide, shown `viewWidth` wide at `frameY` in its superview.
struct Background
{
    ZVAnimBackgroundView view;

    Background(double width, double centreX, double centreWidth, double viewWidth, double frameY = 0)
        : view(Rect(0, frameY, viewWidth, 60))
    {
        // The drawing function paints nothing, which leaves the picture fully transparent; just
        // its width and centre band matter here.
        const Image picture = Image::drawn(Size{width, 40}, 1, [](GraphicsContext &) {});
        auto frames = AnimationFrames::animationFramesFromImage(picture);
        frames->setCenterRect(Rect(centreX, 10, centreWidth, 20));
        view.setAnimationFrames(frames);
        view.showAnimations();
    }
    // Images count rows from the top while the tests count from the bottom: in a view 60 high, 20
    // from the bottom is row 39.
    QColor pixel(int x, int yFromBottom)
    {
        const Image shot = view.capture(view.bounds(), 1);
        return shot.qimage().pixelColor(x, shot.pixelsHigh() - 1 - yFromBottom);
    }
};

// In the first case the left margin 12 passes the fixed 10 by 2, which stretch to 8, so the band
// starts at 18. The right margin 6 stays within the fixed part, so the band ends at 94 and is 76
// wide. A right margin of 14 becomes 10 + 4 * 4 = 26. Vertically, offset 15 in a frame at 20 would
// start at -5; the part below zero is cut and 25 of the 30 points remain.
struct BandCase
{
    const char *name;
    double centreX, centreWidth;
    qint64 left, right;
    double frameY;
    float offsetY;
    Rect band;
};

class ScrollTipBand : public testing::TestWithParam<BandCase>
{
};

TEST_P(ScrollTipBand, FollowsTheStretchOfThePictureMargins)
{
    const BandCase &c = GetParam();
    Background bg(40, c.centreX, c.centreWidth, 100, c.frameY);
    bg.view.setTransparentMarginWithLeft(c.left, c.right);
    bg.view.setShowScrollTip(true);
    bg.view.setOffsetY(c.offsetY);
    EXPECT_EQ(bg.view.scrollTipBandRect(100), c.band);
}

// A 40-point picture drawn 100 wide with a 20-wide centre at x 10 stretches its centre by 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollTipBand,
    testing::Values(
        BandCase{"MarginReachingIntoTheCentre", 10, 20, 12, 6, 0, 10, Rect(18, 10, 76, 30)},
        BandCase{"RightMarginReachingIntoTheCentre", 10, 20, 4, 14, 0, 10, Rect(4, 10, 70, 30)},
        BandCase{"OffsetBelowTheFrameStartsAtZero", 10, 20, 12, 6, 20, 15, Rect(18, 0, 76, 25)},
        BandCase{"OffsetAboveTheFrameIsRelativeToIt", 10, 20, 12, 6, 20, 25, Rect(18, 5, 76, 30)},
        // A centre band of no width stretches nothing: the margins stay as they are.
        BandCase{"CentreOfNoWidth", 10, 0, 12, 6, 0, 10, Rect(12, 10, 82, 30)}),
    [](const testing::TestParamInfo<BandCase> &info) { return std::string(info.param.name); });

TEST(AnimBackgroundView, ScrollTipBandWinsOverTheCommonTipBand)
{
    Background bg(40, 10, 20, 100);
    bg.view.setTransparentMarginWithLeft(12, 6);
    bg.view.setShowComTip(true);
    bg.view.setComtipRect(Rect(0, 40, 100, 20));
    bg.view.setComTipBgColor(Color::deviceRGB(1, 0, 0));
    bg.view.setShowScrollTip(true);
    bg.view.setOffsetY(5);
    bg.view.setSelectedCandColor(Color::deviceRGB(0, 0, 1));

    // Offset 5 puts the 30-point band at 5 to 35, so height 20 lies in it and height 50 doesn't.
    // Alpha 0.2 of 255 is 51.
    EXPECT_EQ(bg.pixel(50, 20), QColor(0, 0, 255, 51)) << "blue at alpha 0.2";
    EXPECT_EQ(bg.pixel(50, 50).alpha(), 0) << "no common tip band";
    EXPECT_EQ(bg.pixel(10, 20).alpha(), 0) << "the band starts after the left margin";

    bg.view.setShowScrollTip(false);
    EXPECT_EQ(bg.pixel(50, 50), QColor(255, 0, 0, 51));
    // Unlike the scroll tip band, which starts at 18 with these margins, this one takes them
    // unstretched: 12 on the left and 100 - 6 = 94 on the right.
    EXPECT_EQ(bg.pixel(12, 50).alpha(), 51) << "the common band starts at the left margin";
    EXPECT_EQ(bg.pixel(11, 50).alpha(), 0);
    EXPECT_EQ(bg.pixel(93, 50).alpha(), 51) << "and ends at the right one";
    EXPECT_EQ(bg.pixel(94, 50).alpha(), 0);
    EXPECT_EQ(bg.pixel(50, 20).alpha(), 0);

    bg.view.setComtipRect(Rect(0, 40, 100, 0));
    EXPECT_EQ(bg.pixel(50, 50).alpha(), 0) << "a tip rect of no height has no band";
}

TEST(AnimBackgroundView, SeparatorLineIsGivenInTheSuperviewsCoordinates)
{
    Background bg(40, 10, 20, 100, 30);
    bg.view.setSeparatorLineFrom(Point{10, 50.5}, Point{90, 50.5});
    EXPECT_EQ(bg.pixel(50, 20).alpha(), 0) << "no colour, no line";

    bg.view.setSepLineColor(Color::deviceRGB(0, 1, 0));
    // The line is centred on 20.5, so it fills the row from 20 to 21. Across, it runs from 10 to
    // 90, which makes 89 its last pixel.
    EXPECT_EQ(bg.pixel(50, 20), QColor(0, 255, 0)) << "y 50.5 in the superview is 20.5 in the view";
    EXPECT_EQ(bg.pixel(50, 21).alpha(), 0);
    EXPECT_EQ(bg.pixel(9, 20).alpha(), 0);
    EXPECT_EQ(bg.pixel(89, 20), QColor(0, 255, 0));
}

} // namespace
