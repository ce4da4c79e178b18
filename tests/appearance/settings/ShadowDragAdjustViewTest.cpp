#include "AppearanceTestSupport.h"
#include "ZVShadowAdjustView.h"
#include "ZVShadowDragAdjustView.h"
#include "ZVUndoStack.h"

#include <gtest/gtest.h>

namespace {

using appearancetest::undoDepth;

// A control as the shadow page sizes it: 180 x 150, so its own coordinates run from -90 to
// 90 across and from -75 to 75 up.
struct Control
{
    Control()
    {
        view.resize(180, 150);
        view.setShadowPageLook();
    }
    void drag(Point from, std::initializer_list<Point> path)
    {
        QList<QPoint> points;
        for (Point p : path)
            points.append(appearancetest::inControl(&view, p));
        appearancetest::drag(&view, appearancetest::inControl(&view, from), points);
    }

    ZVShadowDragAdjustView view;
};

TEST(ShadowDragAdjustView, HoverBandsAroundTheRing)
{
    struct Case {
        double distance;
        const char *where;
    };
    // Ring radius 30: on the ring strictly within 4 of it, inside at 25 or less.
    const Case cases[] = {{0, "inside"}, {25, "inside"}, {26, "outside"}, {27, "ring"}, {30, "ring"},
                          {33, "ring"},  {34, "outside"}, {60, "outside"}};
    for (const Case &c : cases) {
        Control control;
        control.view.mouseEntered(Point{0, c.distance});
        const QString where = control.view.onOuterLine() ? "ring" : control.view.onInnerLine() ? "inside" : "outside";
        EXPECT_EQ(where, QString::fromLatin1(c.where)) << "distance " << c.distance;
        EXPECT_TRUE(control.view.inArea());
        EXPECT_EQ(control.view.outCircle(), where == QLatin1String("outside"));
    }

    // Reaching the ring from inside leaves "inside" as it was; leaving the control resets all.
    Control control;
    control.view.mouseMoved(Point{0, 10});
    control.view.mouseMoved(Point{0, 30});
    EXPECT_TRUE(control.view.onOuterLine());
    EXPECT_TRUE(control.view.onInnerLine());
    control.view.mouseExited();
    EXPECT_TRUE(control.view.outCircle());
    EXPECT_FALSE(control.view.onOuterLine() || control.view.onInnerLine() || control.view.inArea());
}

TEST(ShadowDragAdjustView, BorderStatesFromProbesFifteenPointsOut)
{
    struct Case {
        Point centre;
        int state;
    };
    // Probes at inner radius 10 + 5; the bounds hold their lower edges, not their upper ones.
    const Case cases[] = {
        {{0, 0}, -1},        {{0, 60}, 0},          {{0, 59.5}, -1},       {{-75, 0}, -1},
        {{-75.5, 0}, 1},     {{75, 0}, 2},          {{74.5, 0}, -1},       {{0, -60}, -1},
        {{0, -60.5}, 3},     {{-76, 61}, 4},        {{76, 61}, 5},         {{-76, -61}, 6},
        {{76, -61}, 7},
    };
    for (const Case &c : cases) {
        Control control;
        control.view.setCenterPoint(c.centre);
        EXPECT_EQ(control.view.innerCircleOnBoarder(), c.state) << describe(c.centre).toStdString();
    }
}

TEST(ShadowDragAdjustView, TheCrossFollowsFromInsideTheRingAndStopsAtTheEdges)
{
    {
        Control control; // a drag that starts inside the ring moves the cross
        control.drag(Point{5, 5}, {Point{20, 10}, Point{30, -12}});
        EXPECT_EQ(control.view.centerPoint(), (Point{30, -12}));
    }
    {
        Control control; // one that starts outside it moves nothing
        control.drag(Point{60, 50}, {Point{40, 40}, Point{0, 0}});
        EXPECT_EQ(control.view.centerPoint(), (Point{0, 0}));
    }
    {
        Control control; // against the top edge, upward movement only moves it sideways
        control.view.setCenterPoint(Point{0, 60});
        control.drag(Point{0, 60}, {Point{10, 70}});
        EXPECT_EQ(control.view.centerPoint(), (Point{10, 60}));
        control.drag(Point{10, 60}, {Point{12, 40}});
        EXPECT_EQ(control.view.centerPoint(), (Point{12, 40}));
    }
    {
        Control control; // in the top-left corner each coordinate follows only inward movement
        control.view.setCenterPoint(Point{-76, 61});
        control.drag(Point{-76, 61}, {Point{-80, 50}});
        EXPECT_EQ(control.view.centerPoint(), (Point{-76, 50}));
        control.view.setCenterPoint(Point{-76, 61});
        control.drag(Point{-76, 61}, {Point{-70, 65}});
        EXPECT_EQ(control.view.centerPoint(), (Point{-70, 61}));
    }
}

TEST(ShadowDragAdjustView, TheRingLineResizesTheRing)
{
    Control control;
    control.drag(Point{30, 0}, {Point{40, 0}, Point{20, 41}}); // 45.6 points away
    EXPECT_EQ(control.view.outerRadius(), 45);
    EXPECT_EQ(control.view.centerPoint(), (Point{0, 0}));
    EXPECT_FALSE(control.view.adjustRadius());
}

TEST(ShadowDragAdjustView, AGestureIsOneSegmentAndADisabledControlOpensNone)
{
    ZVUndoStack::sharedInstance()->clear();
    Control control;
    control.drag(Point{0, 0}, {Point{3, 3}});
    ASSERT_EQ(undoDepth(), 2);
    EXPECT_TRUE(ZVUndoStack::isMarker(ZVUndoStack::sharedInstance()->elementFromTop(1)));
    EXPECT_TRUE(ZVUndoStack::isMarker(ZVUndoStack::sharedInstance()->topElem()));

    ZVUndoStack::sharedInstance()->clear();
    control.view.setEnable(false);
    control.drag(Point{3, 3}, {Point{20, 20}});
    EXPECT_EQ(undoDepth(), 0);
    EXPECT_EQ(control.view.centerPoint(), (Point{3, 3}));
    EXPECT_FALSE(control.view.hasMouseTracking());
}

// The pixels of a control drawn with only its cross colour visible.
QImage crossOnly(ZVShadowDragAdjustView &view)
{
    const Color clear = Color::clear();
    for (auto setter : {&ZVShadowDragAdjustView::setOuterColor, &ZVShadowDragAdjustView::setOuterAltColor,
                        &ZVShadowDragAdjustView::setOuterFillColor, &ZVShadowDragAdjustView::setInnerColor})
        (view.*setter)(clear);
    view.setCrossColor(Color::deviceRGB(1, 0, 0));
    return view.grab().toImage();
}

// The length of red drawn along one pixel row or column over the plain window backdrop: the
// coverage of each pixel summed, read from how far its green falls from the backdrop's.
double redLength(const QImage &image, bool row, int at)
{
    const double backdrop = qGreen(image.pixel(0, 0));
    double length = 0;
    const int n = row ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const QRgb p = row ? image.pixel(i, at) : image.pixel(at, i);
        if (qRed(p) > qGreen(p))
            length += (backdrop - qGreen(p)) / backdrop;
    }
    return length;
}

TEST(ShadowDragAdjustView, EdgeMarksAreTwiceTheInnerRadiusAndTwiceTheArm)
{
    Control control;
    control.view.setCenterPoint(Point{-75.5, 60.5}); // top and left touched, lines on pixel middles
    control.view.updateView();
    ASSERT_EQ(control.view.borderState(), ZVShadowDragAdjustView::TopLeft);
    const QImage pixels = crossOnly(control.view);
    appearancetest::saveSnapshot(pixels, QStringLiteral("drag-control-marks"));
    EXPECT_NEAR(redLength(pixels, false, 4), 20, 0.5); // the left mark, x = -85.5
    EXPECT_NEAR(redLength(pixels, true, 4), 16, 0.5);  // the top mark, y = 70.5

    // Disabled, only the background is drawn.
    control.view.setEnable(false);
    EXPECT_NEAR(redLength(control.view.grab().toImage(), false, 4), 0, 0.01);
}

TEST(ShadowAdjustView, HoldsOneDragControlStyledAsTheShadowPageStylesIt)
{
    ZVShadowAdjustView holder;
    holder.resize(300, 200);
    EXPECT_FALSE(holder.enable());
    const Image background = Image::drawn(Size{10, 10}, 1, [](GraphicsContext &) {});
    holder.setAdjustViewFrame(Rect(10, 20, 180, 150), background);
    ZVShadowDragAdjustView *control = holder.adjustView();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->geometry(), QRect(10, 30, 180, 150));
    EXPECT_EQ(control->bgImg(), background);
    EXPECT_EQ(control->outerRadius(), 30);
    EXPECT_EQ(control->innerRadius(), 10);
    EXPECT_EQ(control->crossColor(), Color::deviceRGB(94 / 255.0, 167 / 255.0, 217 / 255.0));
    holder.setEnable(false);
    EXPECT_FALSE(control->enable());
}

} // namespace
