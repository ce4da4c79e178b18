/*
 * Drives a two-level stage with synthetic mouse events and a clock moved by hand, and checks
 * dragging, clamping and the looping entry and exit animations. A press goes to the text inside
 * the notification first and, if it misses, on to the stage, which may move the notification
 * itself. Both movable views report to one recorder, so the sender tells which level moved. The
 * loop runs on the notification's layer, and tests read that layer between clock steps. An
 * animation must be stopped before the settled frame and dragging come back.
 */
#include "ZVAppDelegate.h"
#include "ZVAttrStrKitView.h"
#include "ZVMovableView.h"

#include "Layer.h"
#include "MouseEvent.h"
#include "TestClock.h"
#include "TextAttributes.h"
#include "Window.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kIn = QStringLiteral("In");
const QString kOut = QStringLiteral("Out");

// Keeps the sender beside each origin, because the stage and the notification share this delegate
// and their origins are in different coordinates.
struct Reports : ZVMovableViewDelegate
{
    void movableView(ZVMovableView *view, Point origin) override { seen.append({view, origin}); }
    QList<QPair<ZVMovableView *, Point>> seen;
};

// A stage of 400 x 300 points in a window, showing a 100 x 50 notification whose text is the
// shown view of the notification, as the editors build their previews; the editor's picture
// source hands out the animation groups.
class Stage : public testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any animation starts, so that time passes in these tests by advance()
        // and the measured moments are exact.
        clock = TestClock::install();
        ZVAppDelegate::sharedDelegate()->setSrcLoader(QSharedPointer<ZVSkinEditorSourceLoader>::create(resources.path()));
        window.setContentView(stage);
        text->setAttrString(AttributedString(QStringLiteral("Abc"),
                                             {{TextAttributes::font, QVariant::fromValue(Font::systemFont(14))}}),
                            std::nullopt);
        // The size is read back after the text is set, and just the position changes. At (10, 10)
        // the text has room to move both ways on each axis.
        text->setFrame(Rect(10, 10, text->frame().size.width, text->frame().size.height));
        notification->setShowView(text);
        // Only the notification lets its shown view be dragged at first; tests that want the
        // notification itself to move switch the stage on.
        notification->setShowViewMovable(true);
        notification->setDelgate(&reports);
        stage->setShowView(notification);
        stage->setDelgate(&reports);
    }
    // The application delegate is shared by the whole process, so the loader over this test's
    // temporary folder must not stay in it.
    void TearDown() override { ZVAppDelegate::sharedDelegate()->setSrcLoader(nullptr); }

    void send(MouseEvent::Type type, Point p) { window.sendEvent(MouseEvent(type, p, &window)); }
    // Presses at `from` (window points), drags by `by` in two moves and lets go.
    void drag(Point from, Point by)
    {
        // The first move goes half way and the second the full distance, so an implementation that
        // added up offsets from the press would overshoot.
        send(MouseEvent::Type::MouseDown, from);
        send(MouseEvent::Type::MouseDragged, Point{from.x + by.x / 2, from.y + by.y / 2});
        send(MouseEvent::Type::MouseDragged, Point{from.x + by.x, from.y + by.y});
        send(MouseEvent::Type::MouseUp, Point{from.x + by.x, from.y + by.y});
    }
    // Steps the clock frame by frame.
    void run(qint64 ms)
    {
        // The last step is shortened so that the total is exact: 250 ms makes 15 steps of 16 and
        // one of 10.
        for (qint64 t = 0; t < ms; t += 16)
            clock->advance(std::min<qint64>(16, ms - t));
    }
    Layer *layer() const { return notification->layer(); }

    std::unique_ptr<TestClock> clock;
    QTemporaryDir resources;
    Window window{Rect(0, 0, 400, 300)};
    // Plain pointers, since SetUp puts these views into the window's tree. A view replaced by
    // setShowView leaves the tree, and the test must delete it.
    ZVMovableView *stage = new ZVMovableView(Rect(0, 0, 400, 300));
    ZVMovableView *notification = new ZVMovableView(Rect(200, 150, 100, 50));
    ZVAttrStrKitView *text = new ZVAttrStrKitView;
    Reports reports;
};

TEST_F(Stage, ShowingAViewClampsItIntoTheBoundsWithoutReportingIt)
{
    // The top edge would be at 290 + 40 = 330, above the stage's 300, so y becomes 300 - 40 = 260.
    auto *wide = new View(Rect(-20, 290, 500, 40));
    stage->setShowView(wide);
    delete notification; // replaced, so back with the test
    EXPECT_EQ(wide->frame(), Rect(0, 260, 500, 40)) << "wider than the stage: x 0; top edge kept inside";
    auto *tall = new View(Rect(50, 10, 30, 400));
    stage->setShowView(tall);
    EXPECT_EQ(tall->frame(), Rect(50, -100, 30, 400)) << "taller than the stage: its top edge at the stage's top";
    EXPECT_EQ(wide->superview(), nullptr) << "the old shown view leaves the tree";
    delete wide;
    EXPECT_TRUE(reports.seen.isEmpty()) << "only the user's drags are reported";
}

TEST_F(Stage, DraggingTheTextMovesItInsideItsPictureAndReportsEachOrigin)
{
    // The text stands at (210, 160) in the window; dragged far right it stops at the edge.
    drag(Point{212, 165}, Point{500, 5});
    ASSERT_FALSE(reports.seen.isEmpty());
    const double w = text->frame().size.width;
    const double h = text->frame().size.height;
    // The x is held at the picture's width less the text's, while y has room and moves the full 5,
    // from 10 to 15.
    EXPECT_EQ(text->frame().origin, (Point{100 - w, 15}));
    EXPECT_EQ(reports.seen.last().first, notification);
    EXPECT_EQ(reports.seen.last().second, (Point{100 - w, 15}));
    EXPECT_EQ(notification->frame().origin, (Point{200, 150})) << "the stage is not movable";

    // Up and left beyond both edges.
    drag(Point{200 + 100 - w + 1, 165 + 5}, Point{-300, 300});
    // The press lands 1 right and 5 above the text's new corner, so it still hits the text. The
    // top edge then stops at the picture's height of 50.
    EXPECT_EQ(text->frame().origin, (Point{0, 50 - h}));
}

TEST_F(Stage, APressOutsideTheTextGoesOnToTheStageWhichMovesTheNotificationWhenMovable)
{
    // (280, 190) is (80, 40) inside the notification: on its picture but clear of the short text.
    drag(Point{280, 190}, Point{30, -20});
    EXPECT_EQ(text->frame().origin, (Point{10, 10}));
    EXPECT_EQ(notification->frame().origin, (Point{200, 150})) << "an immovable stage moves nothing";
    EXPECT_TRUE(reports.seen.isEmpty());

    stage->setShowViewMovable(true);
    drag(Point{280, 190}, Point{30, -20});
    EXPECT_EQ(notification->frame().origin, (Point{230, 130}));
    EXPECT_EQ(text->frame().origin, (Point{10, 10}));
    ASSERT_FALSE(reports.seen.isEmpty());
    EXPECT_EQ(reports.seen.last().first, stage);
    EXPECT_EQ(reports.seen.last().second, (Point{230, 130}));
}

TEST_F(Stage, TheLoopSlidesInPausesASecondSlidesOutPausesHiddenAndStartsAgain)
{
    // The steps below add up to a timeline: entry until 500 ms, shown until 1500, exit until 2000,
    // hidden until 3000. The checks at 1480 and 1520, and at 2980 and 3020, bracket the ends of
    // the two pauses.
    stage->animate(ZVNotiUtil::AnimationPair{103, 104});
    ASSERT_TRUE(layer()->animationForKey(kIn));
    // 103 slides in from the stage's width, eased out over 0.5 s.
    EXPECT_DOUBLE_EQ(layer()->presentation().transform.m41, 400);
    run(250);
    const double middle = layer()->presentation().transform.m41;
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 200) << "eased out: most of the way after half the time";
    run(260);
    EXPECT_DOUBLE_EQ(layer()->presentation().transform.m41, 0);
    EXPECT_FALSE(layer()->animationForKey(kOut));

    run(970);
    EXPECT_FALSE(layer()->animationForKey(kOut)) << "shown for one second";
    run(40);
    ASSERT_TRUE(layer()->animationForKey(kOut));
    run(250);
    EXPECT_GT(layer()->presentation().transform.m41, 0);
    run(270);
    EXPECT_DOUBLE_EQ(notification->alphaValue(), 0) << "hidden after the exit";
    EXPECT_TRUE(layer()->animationForKey(kOut)) << "a finished 104 stays on the layer";
    // The new entry uses the same key, so a restart shows only as a different animation under it.
    const auto firstIn = layer()->animationForKey(kIn);
    run(940);
    EXPECT_EQ(layer()->animationForKey(kIn), firstIn) << "hidden for one second";
    run(40);
    EXPECT_NE(layer()->animationForKey(kIn), firstIn) << "the entry starts again";
    EXPECT_DOUBLE_EQ(notification->alphaValue(), 1);
}

TEST_F(Stage, ExitsThatSlideAwayAreTakenOffTheLayerBeforeTheNextEntry)
{
    struct Case {
        ZVNotiUtil::AnimationPair pair;
        qint64 durationMs;
        bool outKept;
    } cases[] = {{{109, 110}, 500, false}, {{209, 210}, 750, false}, {{309, 310}, 500, true}, {{105, 106}, 500, true}};
    for (const Case &c : cases) {
        // With 500 ms the exit ends at 500 + 1000 + 500 = 2000 and the check comes at 2500; with
        // 750 ms it ends at 2500 and the check comes at 3000. Both fall before the next entry.
        stage->animate(c.pair);
        // Half a second into the pause after the exit.
        run(2 * c.durationMs + 1000 + 500);
        EXPECT_EQ(bool(layer()->animationForKey(kOut)), c.outKept) << c.pair.animOut;
        stage->stopAnimation();
    }
}

TEST_F(Stage, WithoutGroupsTheNotificationBlinksEverySecond)
{
    // The source has no groups for this pair, so the loop falls back to switching the alpha and
    // adds nothing to the layer.
    stage->animate(ZVNotiUtil::AnimationPair{301, 302});
    EXPECT_TRUE(layer()->animationKeys().isEmpty());
    QList<double> alphas;
    for (int second = 0; second < 4; ++second) {
        alphas.append(notification->alphaValue());
        run(1000);
    }
    EXPECT_EQ(alphas, (QList<double>{1, 0, 1, 0}));
}

TEST_F(Stage, NothingIsDraggedDuringTheLoopAndStoppingRestoresTheSettledView)
{
    stage->setShowViewMovable(true);
    stage->animate(ZVNotiUtil::AnimationPair{107, 108});
    run(200);
    // One drag starts on the text and one on the picture. Both levels are movable here, so it is
    // the running loop that holds them still.
    drag(Point{212, 165}, Point{40, 10});
    drag(Point{280, 190}, Point{30, -20});
    EXPECT_EQ(text->frame().origin, (Point{10, 10}));
    EXPECT_EQ(notification->frame(), Rect(200, 150, 100, 50));
    EXPECT_TRUE(reports.seen.isEmpty());

    stage->stopAnimation();
    EXPECT_TRUE(layer()->animationKeys().isEmpty());
    EXPECT_EQ(notification->frame(), Rect(200, 150, 100, 50)) << "the centred anchor of 107 is undone";
    EXPECT_EQ(layer()->anchorPoint(), (Point{0, 0}));
    EXPECT_EQ(layer()->transform(), Transform3D::identity());
    EXPECT_DOUBLE_EQ(notification->alphaValue(), 1);
    EXPECT_TRUE(stage->isShowViewMovable());
    // Three seconds outlast either pause of the loop, so a timer left running would have added an
    // animation by now.
    run(3000);
    EXPECT_TRUE(layer()->animationKeys().isEmpty()) << "no timer of the loop is left";

    drag(Point{212, 165}, Point{40, 10});
    EXPECT_EQ(text->frame().origin, (Point{50, 20})) << "draggable again";
}

} // namespace
