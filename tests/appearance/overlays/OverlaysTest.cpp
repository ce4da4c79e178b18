/*
 * Renders borders and guide lines off screen to read their pixels, and drives the font-size bar
 * and the selection frame by direct calls or by mouse events sent to a window. In the mouse tests
 * the selection frame lies over the elements and a counting backdrop, so the backdrop's counts
 * tell what the frame passed on. A small delegate answers which element is under a point and
 * records the rectangles it is told. Element rectangles are in canvas points while mouse positions
 * are in screen points, and the two differ by the zoom.
 */
#include "AppearanceTestSupport.h"

#include "Layer.h"
#include "MouseEvent.h"
#include "View.h"
#include "Window.h"
#include "ZVBorderView.h"
#include "ZVCandiEditorSelectedView.h"
#include "ZVCandiEditorSelectedViewDelegate.h"
#include "ZVFontSizeVernierBar.h"
#include "ZVGuideLayer.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rows count down from the top of the picture, whereas y in the views' rectangles grows upwards.
QColor pixelAt(const Image &shot, int x, int yFromTop)
{
    return shot.qimage().pixelColor(x, yFromTop);
}

} // namespace

TEST(BorderView, StrokesARoundedRectInsetByHalfItsRadius)
{
    ZVBorderView *outer = ZVBorderView::outerBorder();
    outer->setFrame(Rect(0, 0, 100, 40));
    // Inset by 3 on each side: 100 - 6 = 94 and 40 - 6 = 34.
    EXPECT_EQ(outer->strokedRect(), Rect(3, 3, 94, 34));
    // 4 wide round x = 3: columns 1 to 4, at alpha 0.4; highlighted, opaque.
    Image shot = outer->capture(outer->bounds(), 1);
    EXPECT_NEAR(pixelAt(shot, 2, 20).alphaF(), 0.4, 0.01);
    EXPECT_NEAR(pixelAt(shot, 2, 20).red(), 0.132 * 255, 1.5);
    // Column 6 is past the stroke, and column 50 is in the middle: the border has no fill.
    EXPECT_EQ(pixelAt(shot, 6, 20).alpha(), 0);
    EXPECT_EQ(pixelAt(shot, 50, 20).alpha(), 0);
    outer->setHighLight(true);
    shot = outer->capture(outer->bounds(), 1);
    EXPECT_EQ(pixelAt(shot, 2, 20).alpha(), 255);
    // The view was never added to a parent, so the test deletes it itself.
    delete outer;

    ZVBorderView *element = ZVBorderView::border();
    element->setFrame(Rect(0, 0, 30, 20));
    EXPECT_EQ(element->strokedRect(), Rect(1, 1, 28, 18));
    EXPECT_FLOAT_EQ(element->borderWidth(), 1);
    EXPECT_NEAR(element->color().alphaComponent(), 0.5, 1e-9);
    delete element;
}

struct GuideCase
{
    // The vertical line counts 1 and the horizontal 2, so 0 draws nothing and 3 draws both.
    int lineType;
    bool vertical;
    bool horizontal;
};

class GuideLines : public testing::TestWithParam<GuideCase>
{
};

TEST_P(GuideLines, LieOnHalfPointsAcrossTheLayer)
{
    const GuideCase c = GetParam();
    View host(Rect(0, 0, 101, 41));
    const ZVGuideLayerPtr guide = ZVGuideLayer::create();
    guide->setAnchorPoint(Point{0, 0});
    // Odd sizes make the truncation matter: 101 / 2 = 50.5 is cut to 50 and 41 / 2 = 20.5 to 20
    // before the half point is added.
    guide->setFrame(Rect(0, 0, 101, 41));
    guide->setLineType(c.lineType);
    host.layer()->addSublayer(guide);
    const Image shot = host.capture(host.bounds(), 1);
    // x = trunc(101 / 2) + 0.5 = 50.5 covers column 50 only; y = 20.5 covers the row 20 from
    // the top of 41.
    EXPECT_EQ(pixelAt(shot, 50, 5).alpha(), c.vertical ? 255 : 0);
    // The neighbouring columns must stay clear: a one-point line centred on a whole coordinate
    // would be spread over two columns instead of filling one.
    EXPECT_EQ(pixelAt(shot, 49, 5).alpha(), 0);
    EXPECT_EQ(pixelAt(shot, 51, 5).alpha(), 0);
    EXPECT_EQ(pixelAt(shot, 10, 20).alpha(), c.horizontal ? 255 : 0);
    EXPECT_EQ(pixelAt(shot, 10, 19).alpha(), 0);
    EXPECT_EQ(pixelAt(shot, 10, 21).alpha(), 0);
    if (c.vertical) {
        const QColor blue = pixelAt(shot, 50, 5);
        EXPECT_NEAR(blue.red(), 0.132 * 255, 1);
        EXPECT_NEAR(blue.green(), 0.685 * 255, 1);
        EXPECT_NEAR(blue.blue(), 0.93 * 255, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, GuideLines,
                         testing::Values(GuideCase{0, false, false}, GuideCase{1, true, false},
                                         GuideCase{2, false, true}, GuideCase{3, true, true}));

// Switching a line on replaces the other one, so 1 with the horizontal switched on becomes 2, not
// 3. Switching a line off removes just that line: 3 without the horizontal is 1, and switching off
// an absent line leaves 0 as it was.
TEST(GuideLayer, LineSwitchesKeepOrDropTheOtherLine)
{
    const struct {
        int from;
        bool horizontal; // setHorLine, else setVerLine
        bool on;
        int to;
    } cases[] = {{1, true, true, 2}, {3, true, false, 1}, {0, true, false, 0},
                 {2, false, true, 1}, {3, false, false, 2}, {1, false, false, 0}};
    for (const auto &c : cases) {
        ZVGuideLayer guide;
        guide.setLineType(c.from);
        if (c.horizontal)
            guide.setHorLine(c.on);
        else
            guide.setVerLine(c.on);
        EXPECT_EQ(guide.lineType(), c.to) << c.from << (c.horizontal ? " hor " : " ver ") << c.on;
    }
}

TEST(FontSizeVernier, OneSizePerThreePointsOfTheKnobWithinItsRange)
{
    ZVFontSizeVernierBar bar(12, 96);
    // The range from 12 to 96 is 84 steps, 252 points at three a step; the frame is 12 points
    // wider than that.
    EXPECT_EQ(bar.frame(), Rect(1, 1, 264, 12));
    EXPECT_EQ(bar.vernierBarRect(), Rect(1, 5, 262, 3));
    const struct {
        float zoom;
        float dx;
        float size;
    } cases[] = {{1, 300, 96}, {1, -5, 12}, {1, 7, 14}, {2, 7, 16}, {3, 1, 13}};
    for (const auto &c : cases) {
        bar.setZoom(c.zoom);
        // Puts the knob back at the smallest size and captures its place before the move, so that
        // no case builds on the one before.
        bar.setFontSize(12);
        bar.captureVernierRect();
        EXPECT_FLOAT_EQ(bar.moveVerWithDx(c.dx), c.size) << c.zoom << " " << c.dx;
        EXPECT_FLOAT_EQ(bar.fontSize(), c.size);
    }
    // The knob is found by its place on screen.
    bar.setZoom(2);
    bar.setFontSize(20);
    // Size 20 is 8 steps above 12, so the knob starts at 1 + 8 * 3 = 25.
    EXPECT_EQ(minX(bar.vernierRect()), 25);
    // The point is scaled by the zoom before the comparison: (15, 3) becomes (30, 6), on the knob
    // that starts at 25, while (25, 3) becomes (50, 6), beyond its right edge.
    EXPECT_TRUE(bar.vernierTouched(Point{15, 3}));
    EXPECT_FALSE(bar.vernierTouched(Point{25, 3}));
}

namespace {

// The canvas's side of a selection frame: the element under a point, and what it is told.
class Elements : public ZVCandiEditorSelectedViewDelegate
{
public:
    QList<View *> views;
    QList<Rect> changes;
    int touches = 0;
    void viewRectDidChanged(View *, const Rect &rect) override { changes.append(rect); }
    View *touchedViewAtPoint(Point p) override
    {
        // A later view replaces an earlier hit, so where elements overlap the last in the list
        // wins. A point on no element gives null.
        View *hit = nullptr;
        for (View *v : views)
            if (pointInRect(p, v->frame()))
                hit = v;
        return hit;
    }
    void antsViewTouched() override { ++touches; }
};

// Notes what the selection frame passes on.
class Backdrop : public View
{
public:
    using View::View;
    // Counts without calling the base class, so the event ends here.
    void mouseDown(const MouseEvent &) override { ++downs; }
    void mouseUp(const MouseEvent &) override { ++ups; }
    int downs = 0;
    int ups = 0;
};

struct ResizeCase
{
    const char *name;
    // With 9 the width and height change freely; with 4 the aspect is kept.
    int kind;
    // Handles are numbered in rows of three from the bottom left: 0 is bottom-left, 3 left-middle,
    // 4 the centre, 5 right-middle and 8 top-right.
    int handle;
    float zoom;
    // Divided by the zoom to give the change of the element: (20, 10) at zoom 2 adds (10, 5).
    Point drag; // screen points
    Rect result;
};

class SelectionResize : public testing::TestWithParam<ResizeCase>
{
};

} // namespace

TEST_P(SelectionResize, FollowsTheHandleKeepingTheMinimumAndTheAspect)
{
    const ResizeCase c = GetParam();
    Window window(Rect(0, 0, 600, 400));
    auto *backdrop = new Backdrop(Rect(0, 0, 600, 400));
    window.setContentView(backdrop);
    auto *element = new View(Rect(100, 100, 40, 20));
    backdrop->addSubview(element);
    auto *frame = new ZVCandiEditorSelectedView(Rect(0, 0, 600, 400));
    // Added after the element, so it lies on top and is offered the mouse events first.
    backdrop->addSubview(frame);
    Elements elements;
    elements.views = {element};
    frame->setDelegate(&elements);
    frame->setZoom(c.zoom);
    // The 40-wide element can lose only 10 before it reaches this minimum. Dragging its left edge
    // by 25 therefore stops at x = 110, and the right edge stays at 140.
    frame->setLimitMinSize(Size{30, 10});
    frame->selectView(element, element->frame(), c.kind);
    frame->showFrame();

    const Rect handle = frame->mark(c.handle);
    // The mark is in canvas points; multiplying by the zoom gives the screen point where the press
    // has to land.
    const Point start{midX(handle) * c.zoom, midY(handle) * c.zoom};
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, start, &window));
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseDragged, Point{start.x + c.drag.x, start.y + c.drag.y}, &window));
    EXPECT_TRUE(frame->mouseOn());
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseUp, Point{start.x + c.drag.x, start.y + c.drag.y}, &window));

    EXPECT_EQ(element->frame(), c.result) << c.name;
    EXPECT_EQ(frame->currentAntsRect(), c.result) << c.name;
    // QList::value gives a default rectangle when the list is empty, so a delegate that was never
    // told fails the comparison instead of reading out of range.
    EXPECT_EQ(elements.changes.value(0), c.result);
    EXPECT_EQ(elements.touches, 1);
    EXPECT_FALSE(frame->mouseOn());
    EXPECT_EQ(backdrop->ups, 1); // the canvas closes the gesture
}

// The element is twice as wide as high, and where the aspect is kept the direction with the larger
// relative change leads. For (10, 10) the height grows by half, so the width follows with 20; for
// (10, 1) the width grows by a quarter, so the height follows with 5.
INSTANTIATE_TEST_SUITE_P(
    Handles, SelectionResize,
    testing::Values(
        ResizeCase{"bottom-left inwards", 9, 0, 1, {10, 5}, Rect(110, 105, 30, 15)},
        ResizeCase{"left-middle past the minimum", 9, 3, 1, {25, 0}, Rect(110, 100, 30, 20)},
        ResizeCase{"top-right outwards at zoom 2", 9, 8, 2, {20, 10}, Rect(100, 100, 50, 25)},
        ResizeCase{"right-middle, height kept", 9, 5, 1, {7, 30}, Rect(100, 100, 47, 20)},
        ResizeCase{"aspect kept: (10, 10) taken as (20, 10)", 4, 8, 1, {10, 10}, Rect(100, 100, 60, 30)},
        ResizeCase{"aspect kept: (10, 1) taken as (10, 5)", 4, 8, 1, {10, 1}, Rect(100, 100, 50, 25)}));

TEST(SelectionFrame, HandlesAndDashesByKindAndZoom)
{
    ZVCandiEditorSelectedView frame(Rect(0, 0, 300, 200));
    View element(Rect(10, 20, 100, 40));
    const struct {
        int kind;
        QList<int> drawn;
    } kinds[] = {{9, {0, 1, 2, 3, 5, 6, 7, 8}}, {4, {0, 2, 6, 8}}, {1, {}}, {0, {}}};
    // Handle 4, the centre, is drawn for none of these kinds. Kind 1 draws no handles and shows
    // the font-size bar instead.
    for (const auto &k : kinds) {
        frame.selectView(&element, element.frame(), k.kind);
        QList<int> drawn;
        for (int i = 0; i < 9; ++i)
            if (frame.drawsHandle(i))
                drawn.append(i);
        EXPECT_EQ(drawn, k.drawn) << k.kind;
        EXPECT_EQ(frame.fontSizeBar()->isHidden(), k.kind != 1);
    }
    frame.selectView(&element, element.frame(), 9);
    // The mark is centred on the element's middle: (60, 40) less 2.5 each way is (57.5, 37.5).
    EXPECT_EQ(frame.mark(4).origin, (Point{10 - 2.5 + 50, 20 - 2.5 + 20}));
    frame.selectView(&element, element.frame(), 1);
    EXPECT_EQ(frame.fontSizeBar()->frame().origin, (Point{7, 4}));

    frame.setZoom(3);
    EXPECT_EQ(frame.antsLayer()->lineDashPattern(), (QList<double>{1, 1}));
    // Dividing by the zoom keeps the line one point wide on screen. The dashes shorten too, in
    // whole numbers: 2 at zoom 2, 1 at zoom 3.
    EXPECT_DOUBLE_EQ(frame.antsLayer()->lineWidth(), 1.0 / 3);
    frame.setZoom(2);
    EXPECT_EQ(frame.antsLayer()->lineDashPattern(), (QList<double>{2, 2}));
    EXPECT_EQ(frame.antsLayer()->path().bounds(), Rect(0.5, 0.5, 100, 40));

    // The ants march while the frame shows.
    frame.showFrame();
    EXPECT_TRUE(frame.antsLayer()->animationForKey(QStringLiteral("linePhase")));
    frame.hideFrame();
    EXPECT_FALSE(frame.antsLayer()->animationForKey(QStringLiteral("linePhase")));
}

TEST(SelectionFrame, APressOnAnotherElementGoesOnToTheCanvas)
{
    Window window(Rect(0, 0, 300, 200));
    auto *backdrop = new Backdrop(Rect(0, 0, 300, 200));
    window.setContentView(backdrop);
    auto *selected = new View(Rect(10, 10, 40, 20));
    auto *other = new View(Rect(100, 10, 40, 20));
    backdrop->addSubview(selected);
    backdrop->addSubview(other);
    auto *frame = new ZVCandiEditorSelectedView(Rect(0, 0, 300, 200));
    backdrop->addSubview(frame);
    Elements elements;
    elements.views = {selected, other};
    frame->setDelegate(&elements);
    frame->selectView(selected, selected->frame(), 0);
    frame->showFrame();

    // The point lies in the second element, so the delegate's answer is not the selected view: the
    // frame starts no drag, reports no touch and lets the press through.
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, Point{110, 20}, &window));
    EXPECT_EQ(backdrop->downs, 1);
    EXPECT_EQ(elements.touches, 0);
    EXPECT_EQ(frame->dragType(), ZVCandiEditorSelectedView::NoDrag);

    // Not responsible (the hand tool): everything goes on.
    frame->setMouseResponsible(false);
    // This point is inside the selected element, where the frame would otherwise take the press
    // itself; with it not responsible, the backdrop's count still rises.
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, Point{20, 20}, &window));
    EXPECT_EQ(backdrop->downs, 2);
    EXPECT_EQ(selected->frame(), Rect(10, 10, 40, 20));
}
