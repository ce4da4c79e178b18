/*
 * Drives the edge check on its own: one window of the open skin in two zoomable hosts, one for
 * ordinary and one for Retina screens, with a tool box that zooms the shown host and colours the
 * backdrop. Set-up puts a test clock in place, shows the page and loads the windows. Tests then
 * press zoom buttons, send mouse events or switch the scale, and read frames, scroll positions and
 * button states. Time passes only when a test advances the clock.
 */
#include "CheckFixture.h"

#include "ClipView.h"
#include "Layer.h"
#include "MouseEvent.h"
#include "ScrollHost.h"
#include "Window.h"
#include "ZVCheckEdgeBGView.h"
#include "ZVCheckEdgeViewController.h"
#include "ZVCheckTipLabel.h"
#include "ZVScalableView.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVToolLumpButton.h"

#include <QAbstractButton>

namespace {

class EdgeCheck : public OpenDefaultSkin
{
protected:
    void SetUp() override
    {
        OpenDefaultSkin::SetUp();
        // In place before the page is made, so that the timers and animations the page starts run
        // on test time.
        clock = TestClock::install();
        page = std::make_unique<ZVCheckEdgeViewController>();
        page->show();
        page->loadCandView();
    }
    void TearDown() override
    {
        // The page goes before the clock that its timers and animations run on.
        page.reset();
        clock.reset();
        OpenDefaultSkin::TearDown();
    }
    void switchTo(bool retina)
    {
        page->screenChanged(retina ? page->checkRetinaBtn() : page->checkNormalBtn());
        // Plays the slide between the scales in frames of 16 ms: 38 steps, 608 ms in all.
        // Positions read earlier could belong to the middle of the slide.
        for (int t = 0; t < 600; t += 16)
            clock->advance(16);
    }
    ClipView *clipOf(bool retina) const
    {
        return (retina ? page->retinaScrollView() : page->normalScrollView())->clipView();
    }
    void drag(ZVScalableView *host, Point from, Point by)
    {
        Window *window = host->window();
        // `by` is a distance: from (300, 300) by (-40, -30) the drag ends at (260, 270). The
        // events go through the window, which hands them to the view under the point.
        const Point to{from.x + by.x, from.y + by.y};
        window->sendEvent(MouseEvent(MouseEvent::Type::MouseDown, from, window));
        window->sendEvent(MouseEvent(MouseEvent::Type::MouseDragged, to, window));
        window->sendEvent(MouseEvent(MouseEvent::Type::MouseUp, to, window));
    }

    std::unique_ptr<TestClock> clock;
    std::unique_ptr<ZVCheckEdgeViewController> page;
};

TEST_F(EdgeCheck, ShowsTheSkinInTwoHostsWithTheNormalOneOnScreen)
{
    const Size original = page->originalSize();
    for (ZVScalableView *host : {page->normalHost(), page->retinaHost()}) {
        EXPECT_EQ(host->frame().size, original);
        EXPECT_EQ(host->originalFrame(), host->frame());
        const Rect window = host->candView()->frame();
        EXPECT_GT(window.size.width, 0);
        // Rounded up to whole points: a window 200 wide in a host 501 wide starts at 151, not
        // 150.5.
        EXPECT_EQ(window.origin, (Point{std::ceil((original.width - window.size.width) / 2),
                                        std::ceil((original.height - window.size.height) / 2)}))
            << "the window in the middle of its host";
    }
    EXPECT_FALSE(page->normalCandiView()->isHidden());
    EXPECT_TRUE(page->retinaCandiView()->isHidden());
    EXPECT_EQ(page->currentCheckView(), page->normalHost());
    EXPECT_FALSE(page->toolBoxView()->zoomOutBtn()->isEnabled());
    EXPECT_TRUE(page->toolBoxView()->zoomInBtn()->isEnabled());
    EXPECT_EQ(page->bgView()->bgColor(), ZVToolBoxView::colors().first());
}

TEST_F(EdgeCheck, AWindowLargerThanItsHostWidensTheHostBy110AndHeightensItExactly)
{
    setCandidateFontSize(90);
    // The new font size reaches the window only through loading it again.
    page->loadCandView();
    const Size window = page->normalCandiView()->frame().size;
    ASSERT_GT(window.width, page->originalSize().width);
    // The 110 are 55 on either side, which is the x of 55 checked below. The height gets no such
    // margin and never falls below the original one.
    EXPECT_EQ(page->normalHost()->frame().size.width, window.width + 110);
    const double height = std::max(window.height, page->originalSize().height);
    EXPECT_EQ(page->normalHost()->frame().size.height, height);
    EXPECT_EQ(page->normalCandiView()->frame().origin.x, 55);
}

TEST_F(EdgeCheck, ZoomsOneToThreeTimesKeepingTheMiddleAndTheButtonsFollow)
{
    ZVScalableView *host = page->normalHost();
    const Rect original = host->originalFrame();
    // Zooming to 2x moves the middle of a clip view 600 wide from 300 to 600, so the visible
    // origin has to go to 600 - 300 = 300, half a view.
    const Size clip = clipOf(false)->bounds().size;
    page->toolBoxView()->zoomIn();
    // zoomTime counts the steps and not the factor: 0 is 1x, 1 is 2x and 2 is 3x.
    EXPECT_EQ(host->zoomTime(), 1);
    EXPECT_EQ(host->frame(), ZVScalableView::zoomRect(original, 2));
    EXPECT_EQ(host->layer()->transform(), Transform3D::scaling(2, 2, 1));
    // The middle of what showed stays in the middle: from (0, 0) to half a view further.
    EXPECT_EQ(clipOf(false)->visibleOrigin(), clipOf(false)->constrainScrollPoint(Point{clip.width / 2, clip.height / 2}));
    EXPECT_TRUE(page->toolBoxView()->zoomOutBtn()->isEnabled());

    page->toolBoxView()->zoomIn();
    EXPECT_EQ(host->zoomTime(), 2);
    EXPECT_FALSE(page->toolBoxView()->zoomInBtn()->isEnabled());
    // Asks the host directly, past the disabled button, to show that the host keeps the limit
    // itself.
    host->zoomIn();
    EXPECT_EQ(host->zoomTime(), 2) << "3x at most";
    EXPECT_EQ(host->frame(), ZVScalableView::zoomRect(original, 3));

    page->toolBoxView()->zoomOut();
    page->toolBoxView()->zoomOut();
    EXPECT_EQ(host->zoomTime(), 0);
    // Exactly the first frame, with nothing left over from the steps in between.
    EXPECT_EQ(host->frame(), original);
    EXPECT_FALSE(page->toolBoxView()->zoomOutBtn()->isEnabled());
    EXPECT_TRUE(page->toolBoxView()->zoomInBtn()->isEnabled());
}

TEST_F(EdgeCheck, DraggingPansOnlyAZoomedHost)
{
    ZVScalableView *host = page->normalHost();
    drag(host, Point{300, 300}, Point{-40, -30});
    EXPECT_EQ(clipOf(false)->visibleOrigin(), (Point{0, 0})) << "no pan at 1x";

    page->toolBoxView()->zoomIn();
    const Point before = clipOf(false)->visibleOrigin();
    drag(host, Point{300, 300}, Point{-40, -30});
    // The origin moves against the drag, so the picture follows the pointer: 40 to the left shows
    // what lies 40 further right.
    EXPECT_EQ(clipOf(false)->visibleOrigin(), (Point{before.x + 40, before.y + 30}));
}

TEST_F(EdgeCheck, EachHostKeepsItsZoomAndScrollAcrossSwitches)
{
    page->toolBoxView()->zoomIn();
    // A position that zooming alone would not give, so its return below proves that the scroll was
    // kept.
    clipOf(false)->scrollToPoint(Point{100, 50});
    const Rect zoomed = page->normalHost()->frame();

    switchTo(true);
    EXPECT_TRUE(page->isRetinaShown());
    EXPECT_EQ(page->currentCheckView(), page->retinaHost());
    EXPECT_TRUE(page->normalCandiView()->isHidden());
    EXPECT_FALSE(page->retinaCandiView()->isHidden());
    EXPECT_EQ(page->retinaHost()->zoomTime(), 0);
    EXPECT_FALSE(page->toolBoxView()->zoomOutBtn()->isEnabled()) << "the Retina host is at 1x";
    EXPECT_EQ(page->retinaScrollView()->x(), 20);
    // The hidden view is parked to the left: with a width of 600 its x is 20 - 580 = -560.
    EXPECT_EQ(page->normalScrollView()->x(), 20 - (page->normalScrollView()->width() - 20));

    switchTo(false);
    EXPECT_EQ(page->normalHost()->frame(), zoomed);
    EXPECT_EQ(page->normalHost()->zoomTime(), 1);
    EXPECT_EQ(clipOf(false)->visibleOrigin(), (Point{100, 50}));
    EXPECT_TRUE(page->toolBoxView()->zoomOutBtn()->isEnabled());
}

TEST_F(EdgeCheck, TheLabelNamesTheScaleAndMarksTheOneTheScreenLacks)
{
    EXPECT_EQ(page->tipLabel()->text().string(), QStringLiteral("普通屏幕效果"));
    switchTo(true);
    const AttributedString retina = page->tipLabel()->text();
    EXPECT_EQ(retina.string(), QStringLiteral("Retina屏幕效果（模拟）"));
    // The last character belongs to the mark, which is set smaller than the name before it.
    EXPECT_EQ(TextAttributes::fontOf(retina.attributesAt(retina.length() - 1)).pointSize(), 12);
    EXPECT_EQ(TextAttributes::fontOf(retina.attributesAt(0)).pointSize(), 20);

    // Now the ordinary scale is the one the screen lacks. The switch that follows makes the page
    // write its label for the new screen.
    setRetinaScreen(true);
    switchTo(false);
    EXPECT_EQ(page->tipLabel()->text().string(), QStringLiteral("普通屏幕效果（模拟）"));
}

TEST_F(EdgeCheck, TheToolBoxColoursTheBackdrop)
{
    // One period brings the second colour, because the page starts with the first one already on
    // the backdrop.
    clock->advance(3000);
    EXPECT_EQ(page->bgView()->bgColor(), ZVToolBoxView::colors().at(1));
}

} // namespace
