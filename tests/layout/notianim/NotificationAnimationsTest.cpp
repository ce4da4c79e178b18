/*
 * Each test asks a source loader for the animation group of a numeric code and checks one or both
 * of its effects. The request itself prepares the target's layer (transform, contents gravity,
 * anchor point, height above the others), even when it returns no group. The group then plays once
 * it is added to the layer, and its values are read from the layer's presentation while a
 * TestClock is moved on by milliseconds. The clock is created before the animation is added, so
 * that the animation starts on the test's time.
 */
#include "ZVSkinEditorSourceLoader.h"
#include "ZVSkinSourceLoader.h"

#include "Layer.h"
#include "TestClock.h"
#include "View.h"
#include "Window.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double pi = std::numbers::pi;

// A notification view on a 300-point-wide stage, and the two picture sources.
struct Stage
{
    Stage() { stage.addSubview(target); }
    // Asking already changes the target's layer, so tests that need an untouched layer build a new
    // Stage for each code.
    std::shared_ptr<AnimationGroup> editorGroup(qint64 code) { return editor.animationGroupByType(code, target, &stage); }
    std::shared_ptr<AnimationGroup> inputMethodGroup(qint64 code)
    {
        return inputMethod.animationGroupByType(code, target, &stage);
    }
    Layer *layer() const { return target->layer(); }

    // Must stand before the editor, whose initialiser reads the path; the directory is also
    // removed only after the editor is gone.
    QTemporaryDir resources;
    ZVSkinEditorSourceLoader editor{resources.path()};
    ZVSkinSourceLoader inputMethod;
    View stage{Rect(0, 0, 300, 200)};
    // The odd height gives a centre on a half point, so a rounded position would show up in the
    // comparisons.
    View *target = new View(Rect(20, 30, 40, 41));
};

Transform3D perspective()
{
    // Only m34 differs from the default, so comparing whole transforms also proves that an earlier
    // translation is gone.
    Transform3D t;
    t.m34 = ZVNotificationAnimations::kPerspective;
    return t;
}

TEST(NotificationAnimations, CodesWithoutAGroupStillPrepareTheLayer)
{
    // The list takes in round hundreds, numbers just past 10, gaps at 301 and 302, and a negative
    // code whose positive twin 103 has a group.
    for (const qint64 code : {0, 100, 111, 200, 211, 301, 302, 311, -103}) {
        Stage s;
        // A translation is set beforehand to show that the request replaces the transform and does
        // not add to it.
        s.layer()->setTransform(Transform3D::translation(5, 5));
        EXPECT_FALSE(s.editorGroup(code)) << code;
        EXPECT_EQ(s.layer()->transform(), perspective()) << code;
        EXPECT_EQ(s.layer()->contentsGravity(), ContentsGravity::Center) << code;
        EXPECT_FALSE(s.inputMethodGroup(code)) << code;
    }
    // The input method's table has no growl entry 101; the editor's holds the view opaque.
    Stage s;
    EXPECT_FALSE(s.inputMethodGroup(101));
    const auto group = s.editorGroup(101);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->duration(), 0);
    TestClock clock;
    // The layer's own opacity is 0.2, so a shown 1 can only come from the animation, both at once
    // and two seconds after its zero duration.
    s.layer()->setOpacity(0.2);
    s.layer()->addAnimation(*group, QStringLiteral("In"));
    EXPECT_EQ(s.layer()->presentation().opacity, 1);
    clock.advance(2000);
    EXPECT_EQ(s.layer()->presentation().opacity, 1);
}

TEST(NotificationAnimations, TargetsAndBackgroundsThatAreNoViewsOrWindows)
{
    ZVSkinEditorSourceLoader editor{QString()};
    QObject plain, other;
    // Neither object is a view or a window, so there is nothing to animate or to measure.
    EXPECT_FALSE(editor.animationGroupByType(201, &plain, &other));
    EXPECT_FALSE(editor.animationGroupByType(201, nullptr, nullptr));

    // Either being a view is enough; without a background the slides go nowhere.
    View stage(Rect(0, 0, 300, 200));
    EXPECT_TRUE(editor.animationGroupByType(201, &plain, &stage));
    View target(Rect(20, 30, 40, 41));
    for (const qint64 code : {103, 104}) {
        const auto group = editor.animationGroupByType(code, &target, nullptr);
        ASSERT_TRUE(group);
        TestClock clock;
        target.layer()->addAnimation(*group, QStringLiteral("k"));
        // Half of the 0.5 seconds is the telling moment: 103 ends at 0 and 104 starts at 0 in any
        // case, but midway a slide with a distance would be elsewhere.
        clock.advance(250);
        EXPECT_EQ(target.layer()->presentation().transform.m41, 0) << code;
    }

    // A window's content view is animated, and the window's frame is the target's frame.
    Window window(Rect(100, 100, 80, 60));
    window.setContentView(new View(Rect(0, 0, 80, 60)));
    ASSERT_TRUE(editor.animationGroupByType(106, &window, &stage));
    EXPECT_EQ(window.contentView()->layer()->transform(), perspective());
    // The content view began at the origin, so this rect shows that its layer was moved to the
    // window's frame.
    EXPECT_EQ(window.contentView()->layer()->frame(), Rect(100, 100, 80, 60));
}

// Reads the presentation value of one animated property as a number.
double sample(const Layer &layer, const QString &keyPath, int component = 0)
{
    const LayerState shown = layer.presentation();
    // The component matters for positions only, 0 for x and 1 for y. A transform is read as its
    // horizontal shift m41, and other key paths are looked up by name.
    if (keyPath == QLatin1String("position"))
        return component == 0 ? shown.position.x : shown.position.y;
    if (keyPath == QLatin1String("transform"))
        return shown.transform.m41;
    return shown.value(keyPath).toDouble();
}

TEST(NotificationAnimations, EachCodePlaysItsValuesAndHoldsTheFilledOnes)
{
    // The target's frame is (20, 30, 40, 41): its centre C is (40, 50.5); the stage is 300 wide.
    struct Case {
        // The positions follow from C and the stage: 109 starts at y 100.5, which is 50 more than
        // 50.5, and 210 ends at x 340, which is 40 plus the width 300.
        qint64 code;
        const char *keyPath;
        int component;
        double start;
        // Expected one millisecond before the end, not at it, because values that are not filled
        // are gone once the duration is over.
        double nearEnd;
        std::optional<double> held; // after the end, for values that are filled
        double duration;
    } cases[] = {
        {201, "opacity", 0, 0, 1, 1, 0.75},
        {303, "opacity", 0, 0, 1, 1, 0.5},
        {102, "opacity", 0, 1, 0, 0, 0.5},
        {202, "opacity", 0, 1, 0, 0, 0.75},
        {304, "opacity", 0, 1, 0, 0, 0.5},
        {103, "transform", 0, 300, 0, std::nullopt, 0.5},
        {104, "transform", 0, 0, 300, std::nullopt, 0.5},
        {204, "transform", 0, 0, 300, std::nullopt, 0.75},
        {105, "transform.scale", 0, 0, 1, 1, 0.5},
        {306, "transform.scale", 0, 1, 0, 0, 0.5},
        {107, "opacity", 0, 0, 1, 1, 0.5},
        {208, "opacity", 0, 1, 0, 0, 0.75},
        {109, "position", 1, 100.5, 50.5, 50.5, 0.5},
        {109, "transform.rotation.x", 0, -pi / 2, 0, std::nullopt, 0.5},
        {210, "position", 0, 40, 340, 340, 0.75},
        {110, "opacity", 0, 1, 0, 0, 0.5},
        {309, "transform.rotation.x", 0, pi / 2, 0, std::nullopt, 0.5},
        {309, "transform.scale", 0, 0.8, 1, 1, 0.5},
        {310, "transform.rotation.x", 0, 0, pi / 2, std::nullopt, 0.5},
        {310, "transform.scale", 0, 1, 0.8, 0.8, 0.5},
    };
    for (const Case &c : cases) {
        const QString keyPath = QString::fromUtf8(c.keyPath);
        const std::string label = std::to_string(c.code) + " " + c.keyPath;
        Stage s;
        const auto group = s.editorGroup(c.code);
        ASSERT_TRUE(group) << label;
        EXPECT_EQ(group->duration(), c.duration) << label;
        // The group has to stay on the layer after its end, or the held values below would be
        // replaced by the layer's own.
        EXPECT_FALSE(group->isRemovedOnCompletion()) << label;

        TestClock clock;
        s.layer()->addAnimation(*group, QStringLiteral("In"));
        // Tolerances grow with the distance travelled but never fall below those for a distance of
        // 1. A slide of 300 may be off by 6 points near its end, while a scale from 0.8 to 1 is
        // allowed 0.02.
        const double range = std::max(1.0, std::abs(c.nearEnd - c.start));
        EXPECT_NEAR(sample(*s.layer(), keyPath, c.component), c.start, 1e-6 * range) << label;
        // For 0.5 seconds this is 499 ms, for 0.75 seconds 749 ms; the next step then lands 999 ms
        // past the end.
        clock.advance(qint64(c.duration * 1000) - 1);
        EXPECT_NEAR(sample(*s.layer(), keyPath, c.component), c.nearEnd, 0.02 * range) << label;
        clock.advance(1000);
        if (c.held) {
            EXPECT_NEAR(sample(*s.layer(), keyPath, c.component), *c.held, 1e-9) << label;
        }
    }
}

TEST(NotificationAnimations, GroupTimingShapesTheSlides)
{
    // Halfway through, the eased-out entry has covered most of its way, the eased-in exit little.
    for (const auto &[code, lo, hi] : {std::tuple{103, 80.0, 110.0}, std::tuple{104, 80.0, 110.0}}) {
        Stage s;
        TestClock clock;
        s.layer()->addAnimation(*s.editorGroup(code), QStringLiteral("In"));
        clock.advance(250);
        // Entry 103 runs from 300 to 0, so 80 to 110 means that about two thirds are done; exit
        // 104 runs from 0 to 300, so the same numbers mean about one third. Without easing both
        // would stand at 150 and fail.
        const double x = s.layer()->presentation().transform.m41;
        EXPECT_GT(x, lo) << code;
        EXPECT_LT(x, hi) << code;
    }
}

TEST(NotificationAnimations, LayerPreparationsOfTheTurningAndScalingCodes)
{
    const Rect frame(20, 30, 40, 41);
    // Code 310 is left out because it moves the anchor point, and is checked on its own below.
    for (const qint64 code : {105, 106, 107, 108, 109, 110, 205, 206, 207, 208, 209, 210, 305, 306, 307, 308, 309}) {
        Stage s;
        ASSERT_TRUE(s.editorGroup(code)) << code;
        EXPECT_EQ(s.layer()->anchorPoint(), (Point{0.5, 0.5})) << code;
        EXPECT_EQ(s.target->frame(), frame) << code;
        // The centre of the frame: 20 + 40 / 2 = 40 and 30 + 41 / 2 = 50.5.
        EXPECT_EQ(s.layer()->position(), (Point{40, 50.5})) << code;
    }
    Stage s;
    ASSERT_TRUE(s.editorGroup(310));
    EXPECT_EQ(s.layer()->anchorPoint(), (Point{0.6, 0.8}));
    // The frame has to hold although the anchor point has left the middle.
    EXPECT_EQ(s.target->frame(), frame);

    // The half-turning exits are raised by half the height, rounded up.
    for (const auto &[height, z] : {std::pair{40.0, 20.0}, std::pair{41.0, 21.0}}) {
        for (const qint64 code : {108, 208, 308, 310}) {
            Stage raised;
            // The height is set before the request, which derives the raise from it: 40 gives 20,
            // and 41 gives 20.5, rounded up to 21.
            raised.target->setFrame(Rect(0, 0, 50, height));
            ASSERT_TRUE(raised.editorGroup(code));
            EXPECT_EQ(raised.layer()->zPosition(), z) << code << " height " << height;
        }
    }
}

TEST(NotificationAnimations, AskingAgainForAStyleLeavesTheViewWhereItIs)
{
    // The stage asks for an entry and an exit group each time a style is chosen; the view
    // must not drift on a layer whose anchor point an earlier exit has moved.
    Stage s;
    const Rect frame = s.target->frame();
    // One Stage serves all the codes on purpose. 309 and 107 each follow a 310, so they start from
    // the anchor point (0.6, 0.8) that it left behind.
    for (const qint64 code : {105, 106, 105, 106, 309, 310, 309, 310, 107, 108, 109, 110, 109})
        ASSERT_TRUE(s.editorGroup(code)) << code;
    EXPECT_EQ(s.target->frame(), frame);
}

} // namespace
