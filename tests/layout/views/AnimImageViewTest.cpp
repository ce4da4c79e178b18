/*
 * Plays short lists of solid-coloured frames in a ZVAnimImageView and reads the colour in the
 * middle of the view to tell which frame is drawn. Where time matters, a test clock is installed
 * before the view is made, and frames change only as advance moves that clock, so nothing waits in
 * real time. Views stand in the shown window of a ViewStage or in no window at all, because a step
 * that finds no visible window stops the task.
 */
#include "ViewStage.h"
#include "ZVAnimImageView.h"

#include "TestClock.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimImageView, EachFrameStaysForItsDelay)
{
    struct Case {
        int loop;
        // Times count from the start of the animation and must rise within a row. The delays 100,
        // 200 and 300 put the changes at 100, 300 and 600, where loop 1 begins again with red and
        // loop 0 keeps blue.
        std::vector<std::pair<qint64, QRgb>> shown;  // time -> colour
        bool runningAtEnd;
    } cases[] = {
        {1, {{0, kRed}, {99, kRed}, {100, kGreen}, {299, kGreen}, {300, kBlue}, {600, kRed}, {700, kGreen}}, true},
        // The last frame stays and the animation ends.
        {0, {{0, kRed}, {100, kGreen}, {300, kBlue}, {600, kBlue}, {2000, kBlue}}, false},
    };
    for (const Case &c : cases) {
        auto clock = TestClock::install();
        ViewStage stage;
        auto *view = new ZVAnimImageView(Rect(10, 10, 20, 20));
        stage.content()->addSubview(view);
        view->setAnimationFrames(colourFrames({{kRed, 100}, {kGreen, 200}, {kBlue, 300}}, c.loop));
        EXPECT_FALSE(view->currTask());  // storing the frames does not play them
        EXPECT_EQ(shownColour(*view), 0u);
        view->showAnimations();
        for (const auto &[at, colour] : c.shown) {
            // The clock moves by a difference, so the absolute times of the table are turned into
            // steps: from 100 to 299 it advances 199.
            clock->advance(at - clock->nowMs());
            EXPECT_EQ(shownColour(*view), colour) << "loop " << c.loop << " at " << at;
        }
        EXPECT_EQ(view->currTask()->isRunning(), c.runningAtEnd) << "loop " << c.loop;
    }
}

// Views in no window: nothing but the animation schedules work on the clock.
TEST(AnimImageView, StillPictureIsDrawnOnceAndSchedulesNothing)
{
    auto clock = TestClock::install();
    ZVAnimImageView view(Rect(0, 0, 10, 10));
    view.showFrames(colourFrames({{kBlue, 0}}, 1));
    EXPECT_EQ(shownColour(view), kBlue);
    EXPECT_EQ(clock->scheduledCount(), 0);
    // Two frames schedule the next step, even in no window (which then stops it).
    view.showFrames(colourFrames({{kRed, 50}, {kGreen, 50}}, 1));
    EXPECT_EQ(clock->scheduledCount(), 1);
    // The first step falls due at 50, finds no window and ends the task without drawing green, so
    // red stays.
    clock->advance(50);
    EXPECT_FALSE(view.currTask()->isRunning());
    EXPECT_EQ(shownColour(view), kRed);
}

TEST(AnimImageView, HiddenWindowStopsItAndShowingContinuesWhereItWas)
{
    auto clock = TestClock::install();
    ViewStage stage;
    auto *view = new ZVAnimImageView(Rect(0, 0, 10, 10));
    stage.content()->addSubview(view);
    view->setAnimationFrames(colourFrames({{kRed, 100}, {kGreen, 100}, {kBlue, 100}, {kWhite, 100}}, 1));
    view->showAnimations();
    clock->advance(100);
    EXPECT_EQ(shownColour(*view), kGreen);
    stage.host->hide();
    // The step due at 200 meets the hidden window and stops, so the rest of the 500 passes with
    // nothing drawn.
    clock->advance(500);
    EXPECT_FALSE(view->currTask()->isRunning());
    EXPECT_EQ(shownColour(*view), kGreen);  // the step that found the window hidden drew nothing
    stage.host->show();
    view->showAnimations();
    // Blue follows green at once, with no advance of the clock: playing resumes at the next frame,
    // not at red.
    EXPECT_EQ(shownColour(*view), kBlue);
}

TEST(AnimImageView, TheSameFramesAreNotRestartedAndTwoViewsKeepTheirOwnPlace)
{
    auto clock = TestClock::install();
    ViewStage stage;
    auto *first = new ZVAnimImageView(Rect(0, 0, 10, 10));
    auto *second = new ZVAnimImageView(Rect(20, 0, 10, 10));
    stage.content()->addSubview(first);
    stage.content()->addSubview(second);
    const auto frames = colourFrames({{kRed, 100}, {kGreen, 100}, {kBlue, 100}}, 1);
    first->showFrames(frames);
    clock->advance(100);
    const FrameUpdateTask *task = first->currTask();
    // The same shared list is handed over again, so the running task and its place must survive.
    first->showFrames(frames);
    EXPECT_EQ(first->currTask(), task);
    EXPECT_EQ(shownColour(*first), kGreen);

    second->showFrames(frames);
    // At 200 the first view has taken two steps and the second, started at 100, only one, although
    // both play one shared list.
    clock->advance(100);
    EXPECT_EQ(shownColour(*first), kBlue);
    EXPECT_EQ(shownColour(*second), kGreen);

    // Other frames start from their beginning in a new task.
    first->showFrames(colourFrames({{kWhite, 100}, {kRed, 100}}, 1));
    EXPECT_NE(first->currTask(), task);
    EXPECT_EQ(shownColour(*first), kWhite);
}

TEST(AnimImageView, SizeAndPictureOfTheFirstFrame)
{
    ZVAnimImageView view;
    EXPECT_TRUE(view.firstFrame().isNull());
    EXPECT_EQ(view.maxImageSize(), Size());
    auto frames = QSharedPointer<AnimationFrames>::create();
    const Image small = solidPicture(kRed, 4, 3);
    frames->addFrame(small, 10);
    // The larger second frame shows that the size comes from the first frame, not from the
    // largest.
    frames->addFrame(solidPicture(kRed, 40, 30), 10);
    view.setAnimationFrames(frames);
    EXPECT_EQ(view.firstFrame(), small);
    EXPECT_EQ(view.maxImageSize(), (Size{4, 3}));
}

TEST(AnimImageView, GoingAwayCancelsThePendingStep)
{
    auto clock = TestClock::install();
    auto *view = new ZVAnimImageView(Rect(0, 0, 10, 10));
    view->showFrames(colourFrames({{kRed, 100}, {kGreen, 100}}, 1));
    EXPECT_EQ(clock->scheduledCount(), 1);
    // A step left on the clock would later run for a deleted view, so the count must fall back to
    // 0.
    delete view;
    EXPECT_EQ(clock->scheduledCount(), 0);
}

} // namespace
