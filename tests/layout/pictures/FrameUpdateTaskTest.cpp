/*
 * Plays animations against a clock that the test moves by hand, and checks when a view is asked to
 * draw and which frame its task then holds. Each test installs the clock before it makes a task,
 * gives the task its frames, starts it with the view as delegate and then advances the time. The
 * view reads the frame index back from the task inside the draw call, so each record pairs a time
 * with a frame. The order matters: the task needs its frames before it runs.
 */
#include "FrameUpdateProtocol.h"
#include "FrameUpdateTask.h"

#include "Clock.h"
#include "TestClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A view that notes when it was asked to draw, and which frame it would show.
class RecordingView : public FrameUpdateProtocol
{
public:
    explicit RecordingView(const FrameUpdateTask &task) : m_task(task) {}
    bool isVisible() const override { return visible; }
    void drawCurrentFrame() override { draws.push_back({Clock::nowMs(), m_task.currentFrameIndex()}); }

    struct Draw {
        qint64 at;
        int frame;
        // Lets whole lists of draws be compared, so a missing, extra or late draw fails along with
        // a wrong frame.
        friend bool operator==(const Draw &, const Draw &) = default;
    };
    std::vector<Draw> draws;
    bool visible = true;

private:
    // A reference, so the view may be asked to draw only while the task exists.
    const FrameUpdateTask &m_task;
};

QSharedPointer<AnimationFrames> framesWithDelays(std::initializer_list<int> delays, int loop)
{
    auto frames = QSharedPointer<AnimationFrames>::create();
    QImage pixels(2, 2, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::blue);
    // The frames share one picture because the tests look at frame indices and times, not at
    // pixels.
    for (int delay : delays)
        frames->addFrame(Image::fromQImage(pixels), delay);
    frames->setLoop(loop);
    return frames;
}

TEST(FrameUpdateTask, EachFrameStaysForItsDelay)
{
    using Draw = RecordingView::Draw;
    struct Case {
        int loop;
        std::vector<Draw> draws;
        bool runningAfter;
    } cases[] = {
        {1, {{0, 0}, {100, 1}, {300, 2}, {600, 0}, {700, 1}, {900, 2}}, true},
        // The last frame is handed out again as nothing and stays drawn; the task ends.
        {0, {{0, 0}, {100, 1}, {300, 2}, {600, 2}}, false},
    };
    for (const Case &c : cases) {
        // A new clock for each row, so its times start at 0 again.
        auto clock = TestClock::install();
        FrameUpdateTask task;
        RecordingView view(task);
        task.setFrames(framesWithDelays({100, 200, 300}, c.loop));
        task.runWithDelegate(&view);
        // Looping, the frames start at 0, 100, 300, 600, 700 and 900. The next change is due at
        // 900 + 300 = 1200, after the end, so six draws are expected.
        clock->advance(1000);
        EXPECT_EQ(view.draws, c.draws) << "loop " << c.loop;
        EXPECT_EQ(task.isRunning(), c.runningAfter) << "loop " << c.loop;
        if (!c.runningAfter) {
            // A finished task must leave nothing waiting on the clock.
            EXPECT_EQ(clock->scheduledCount(), 0);
        }
    }
}

TEST(FrameUpdateTask, StillPictureDrawsOnce)
{
    auto clock = TestClock::install();
    FrameUpdateTask task;
    RecordingView view(task);
    // The loop value 1 asks for repetition, but a single frame has nothing to step to, so no timer
    // is started.
    task.setFrames(framesWithDelays({0}, 1));
    task.runWithDelegate(&view);
    EXPECT_EQ(view.draws.size(), 1u);
    EXPECT_EQ(clock->scheduledCount(), 0);
    clock->advance(500);
    EXPECT_EQ(view.draws.size(), 1u);
}

TEST(FrameUpdateTask, HiddenViewStopsAndContinuesWhereItWas)
{
    auto clock = TestClock::install();
    FrameUpdateTask task;
    RecordingView view(task);
    task.setFrames(framesWithDelays({100, 100, 100}, 1));
    task.runWithDelegate(&view);
    clock->advance(100);
    view.visible = false;
    // The step due at 200 finds the view hidden. It draws nothing and schedules no further step,
    // so the task stops instead of running unseen.
    clock->advance(300);
    EXPECT_FALSE(task.isRunning());
    EXPECT_EQ(view.draws.back().frame, 1);
    view.visible = true;
    task.runWithDelegate(&view);
    // Running again steps on at once, without waiting for the clock, from frame 1 to frame 2.
    EXPECT_EQ(view.draws.back().frame, 2);
    // Running again while a step is pending does not step twice.
    task.runWithDelegate(&view);
    // Taken after the repeated run, so the check counts only draws caused by the clock: one
    // pending step gives one draw, two would give two.
    const size_t before = view.draws.size();
    clock->advance(100);
    EXPECT_EQ(view.draws.size(), before + 1);
}

TEST(FrameUpdateTask, ViewsOfTheSameFramesDoNotAdvanceEachOther)
{
    auto clock = TestClock::install();
    // Both tasks hold the same frames object, so the position must live in the task. At 200 ms the
    // first has taken two steps and the second, started at 100, has taken one.
    const auto frames = framesWithDelays({100, 100, 100}, 1);
    FrameUpdateTask first;
    FrameUpdateTask second;
    RecordingView firstView(first);
    RecordingView secondView(second);
    first.setFrames(frames);
    second.setFrames(frames);
    first.runWithDelegate(&firstView);
    clock->advance(100);
    second.runWithDelegate(&secondView);
    clock->advance(100);
    EXPECT_EQ(firstView.draws.back().frame, 2);
    EXPECT_EQ(secondView.draws.back().frame, 1);
}

TEST(FrameUpdateTask, ZeroDelaysCannotSpin)
{
    auto clock = TestClock::install();
    FrameUpdateTask task;
    RecordingView view(task);
    task.setFrames(framesWithDelays({0, 0}, 1));
    task.runWithDelegate(&view);
    clock->advance(100);
    // One draw at the start and one per minimum step within 100 ms; the division drops a step that
    // would not be complete by then.
    EXPECT_EQ(qint64(view.draws.size()), 1 + 100 / FrameUpdateTask::minimumStepMs);
}

TEST(FrameUpdateTask, GoneTaskTakesNoStep)
{
    auto clock = TestClock::install();
    // Held by pointer so that the task can be destroyed while the view and the clock live on.
    auto task = std::make_unique<FrameUpdateTask>();
    RecordingView view(*task);
    task->setFrames(framesWithDelays({100, 100}, 1));
    task->runWithDelegate(&view);
    task.reset();
    // Destroying the task withdraws its pending step. Left in place, the step would reach a task
    // that no longer exists once the clock moves.
    EXPECT_EQ(clock->scheduledCount(), 0);
    clock->advance(300);
    EXPECT_EQ(view.draws.size(), 1u);
}

} // namespace
