/*
 * Checks the tool box alone: a column of eight colour squares and two zoom buttons that tells a
 * delegate about each colour and each zoom press. The delegate here only keeps what it hears, in
 * order. A test clock drives the three-second cycle, so tests can stop one millisecond short of a
 * change, and pointer visits are sent as made-up events.
 */
#include "ZVToolBoxView.h"
#include "ZVToolLumpButton.h"

#include "TestClock.h"

#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The two callbacks differ only in their last argument: a colour for the backdrop, or true for
// zooming in and false for zooming out.
struct Heard : ZVToolBoxViewDelegate
{
    void toolBoxView(ZVToolBoxView *, const Color &color) override { colors.append(color); }
    void toolBoxView(ZVToolBoxView *, bool zoomIn) override { zooms.append(zoomIn); }
    QList<Color> colors;
    QList<bool> zooms;
};

class ToolBox : public testing::Test
{
public:
    void SetUp() override
    {
        clock = TestClock::install();
        // Just wide enough for one column: 7 + 27 + 7 = 41.
        box.resize(41, 320);
        box.setDelegate(&heard);
        box.awakeFromNib();
        box.show();
    }
    // For 0 to 7 only; places 8 and 9 of the same list hold the zoom buttons.
    ZVToolLumpView *square(int i) const { return qobject_cast<ZVToolLumpView *>(box.colorLumpViews().at(i)); }
    void enter(QWidget *w)
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(w, &event);
    }
    void leave(QWidget *w)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(w, &event);
    }

    // Declared before the box, so it is destroyed after it.
    std::unique_ptr<TestClock> clock;
    ZVToolBoxView box;
    Heard heard;
};

TEST_F(ToolBox, StandsItsToolsInOneColumnFromTheBottom)
{
    ASSERT_EQ(box.colorLumpViews().size(), 10);
    EXPECT_EQ(box.colorLumpViews().last(), box.zoomOutBtn());
    EXPECT_EQ(box.colorLumpViews().at(8), box.zoomInBtn());
    // y up: the zoom-out button at 7, the first square at 7 + 9 x 31 = 286.
    EXPECT_EQ(box.zoomOutBtn()->geometry(), QRect(7, 320 - 7 - 27, 27, 27));
    EXPECT_EQ(square(0)->geometry(), QRect(7, 320 - 286 - 27, 27, 27));
    EXPECT_EQ(square(7)->color(), Color::deviceRGB(0, 0, 0));
}

TEST_F(ToolBox, CyclesTheEightColoursEveryThreeSecondsAndWraps)
{
    clock->advance(2999);
    EXPECT_TRUE(heard.colors.isEmpty());
    clock->advance(1);
    ASSERT_EQ(heard.colors.size(), 1);
    EXPECT_EQ(heard.colors.first(), ZVToolBoxView::colors().first());
    EXPECT_EQ(box.currentSelectedColorView(), square(0));
    // Eight more periods make nine colours in all, the ninth being the first colour again.
    clock->advance(3000 * 8);
    ASSERT_EQ(heard.colors.size(), 9);
    EXPECT_EQ(heard.colors.at(7), ZVToolBoxView::colors().at(7));
    EXPECT_EQ(heard.colors.at(8), ZVToolBoxView::colors().at(0)) << "after the eighth the first";
    EXPECT_EQ(square(0)->state(), 1);
    EXPECT_EQ(square(7)->state(), 0);
}

TEST_F(ToolBox, ARestingPointerKeepsItsColourUntilItLeaves)
{
    clock->advance(3000);
    enter(square(3));
    EXPECT_EQ(heard.colors.last(), ZVToolBoxView::colors().at(3));
    EXPECT_FALSE(box.isTimerRunning());
    clock->advance(60000);
    // Two colours so far: the first from the timer, the fourth from the pointer. A minute of rest
    // adds none.
    EXPECT_EQ(heard.colors.size(), 2);
    EXPECT_EQ(box.currentSelectedColorView(), square(3));

    leave(square(3));
    // Leaving starts a full period; nothing of the time before the visit counts.
    clock->advance(2999);
    EXPECT_EQ(heard.colors.size(), 2);
    clock->advance(1);
    EXPECT_EQ(heard.colors.last(), ZVToolBoxView::colors().at(4)) << "the square after the chosen one";
}

TEST_F(ToolBox, ZoomButtonsTellTheDelegateAndRestartTheCycling)
{
    clock->advance(2000);
    QTest::mouseClick(box.zoomInBtn(), Qt::LeftButton);
    QTest::mouseClick(box.zoomOutBtn(), Qt::LeftButton);
    EXPECT_EQ(heard.zooms, (QList<bool>{true, false}));
    // 4000 ms have passed in all, but only 2000 since the press, so no colour is due yet.
    clock->advance(2000);
    EXPECT_TRUE(heard.colors.isEmpty()) << "the period starts again at the press";
    clock->advance(1000);
    EXPECT_EQ(heard.colors.size(), 1);

    enter(box.zoomInBtn());
    EXPECT_EQ(box.zoomInBtn()->image(), box.zoomInBtn()->photo2());
    // The first argument is for the zoom-in button, the second for zoom-out. The pointer is still
    // on the button, yet its resting picture comes back.
    box.setZoomEnable(false, true);
    EXPECT_FALSE(box.zoomInBtn()->isEnabled());
    EXPECT_EQ(box.zoomInBtn()->image(), box.zoomInBtn()->photo1()) << "a disabled button rests";
    box.setZoomEnable(false, false);
    EXPECT_FALSE(box.zoomOutBtn()->isEnabled());
}

} // namespace
