/*
 * Runs layer and view animations against a clock that the tests move by hand, and compares the
 * values shown at chosen moments with ones worked out from duration, curve and fill mode. Layers
 * keep two states: setters change the model, while animations alter only the presentation computed
 * from it. View animations and animators instead set the view's real frame at each clock step.
 * Stop handlers are delivered through the main queue, so a test has to advance the clock or run
 * pending work before it looks at their effects.
 */
#include "AnimationContext.h"
#include "AnimationGroup.h"
#include "BasicAnimation.h"
#include "KeyframeAnimation.h"
#include "TestClock.h"
#include "Transaction.h"
#include "ViewAnimation.h"
#include "ViewAnimator.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Gives each test its own clock. Starting at 1000 instead of 0 keeps time since the test began
// distinct from absolute media time.
class AnimationTest : public testing::Test
{
protected:
    void SetUp() override { clock = TestClock::install(1000); }
    void TearDown() override { clock.reset(); }
    // Turns a time since the start into the step still needed: with the clock at 1100,
    // advanceTo(300) advances by 1000 + 300 - 1100 = 200. Times within a test must not decrease,
    // or the step would be negative.
    void advanceTo(qint64 msSinceStart) { clock->advance(1000 + msSinceStart - clock->nowMs()); }

    std::unique_ptr<TestClock> clock;
};

// Reads the position as shown at this moment, animations included; layer->position() gives the
// model value.
Point position(const LayerPtr &layer)
{
    return layer->presentation().position;
}

// Without a curve the animation runs linearly, which the tests using the default rely on for their
// halfway values.
BasicAnimation positionAnimation(Point from, Point to, double duration,
                                 std::optional<TimingFunction> curve = std::nullopt)
{
    BasicAnimation a(QStringLiteral("position"));
    a.setFromValue(QVariant::fromValue(from));
    a.setToValue(QVariant::fromValue(to));
    a.setDuration(duration);
    a.setTimingFunction(curve);
    return a;
}

Transform3D withPerspective()
{
    Transform3D t;
    // A recognisable perspective term, so that tests can tell whether animating one part of a
    // transform keeps the rest.
    t.m34 = 0.00618;
    return t;
}

} // namespace

// The fields at25, at50 and at75 hold the curve's expected output at a quarter, half and three
// quarters of the duration.
struct CurveCase
{
    const char *name;
    TimingFunction curve;
    double at25, at50, at75;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay in the same one
// as CurveCase. It makes failures show the curve's name instead of raw bytes.
inline void PrintTo(const CurveCase &c, std::ostream *os)
{
    *os << c.name;
}

class TimingCurves : public testing::TestWithParam<CurveCase>
{
};

TEST_P(TimingCurves, MatchTheirBezierReferenceValues)
{
    const CurveCase &c = GetParam();
    EXPECT_NEAR(c.curve.valueAt(0.25), c.at25, 1e-5) << c.name;
    EXPECT_NEAR(c.curve.valueAt(0.5), c.at50, 1e-5) << c.name;
    EXPECT_NEAR(c.curve.valueAt(0.75), c.at75, 1e-5) << c.name;
    // The ends are checked far more tightly than the middle, because an animation must start and
    // finish on its given values.
    EXPECT_DOUBLE_EQ(c.curve.valueAt(0), 0);
    EXPECT_DOUBLE_EQ(c.curve.valueAt(1), 1);
    EXPECT_EQ(TimingFunction::named(c.name), c.curve);
}

// easeOut mirrors easeIn, so at the half 1 - 0.315357 = 0.684643; easeInEaseOut mirrors itself,
// and its outer two values add up to 1.
INSTANTIATE_TEST_SUITE_P(Named, TimingCurves, testing::Values(
    CurveCase{"linear", TimingFunction::linear(), 0.25, 0.5, 0.75},
    CurveCase{"easeIn", TimingFunction::easeIn(), 0.093465, 0.315357, 0.621862},
    CurveCase{"easeOut", TimingFunction::easeOut(), 0.378138, 0.684643, 0.906535},
    CurveCase{"easeInEaseOut", TimingFunction::easeInEaseOut(), 0.129162, 0.5, 0.870838},
    CurveCase{"default", TimingFunction::defaultCurve(), 0.408511, 0.802403, 0.960459}));

TEST_F(AnimationTest, BasicPositionAnimationFollowsItsCurveAndLeavesTheModelAlone)
{
    const LayerPtr layer = Layer::create();
    // The model lies off the animated path, so a shown (10, 10) can only mean that no animation
    // applies.
    layer->setPosition(Point{10, 10});
    BasicAnimation a = positionAnimation(Point{0, 0}, Point{100, 200}, 0.3, TimingFunction::easeInEaseOut());
    int stops = 0;
    bool finished = false;
    a.setDidStop([&](Animation &, bool f) {
        ++stops;
        finished = f;
    });
    layer->addAnimation(a, "move");

    // Stepped frame by frame: never backwards, on the curve at the half and three quarters.
    double lastX = -1;
    // Steps of 15 ms land exactly on 150 and 225, the half and three quarters of 300 ms.
    for (qint64 t = 15; t < 300; t += 15) {
        advanceTo(t);
        const Point p = position(layer);
        EXPECT_GE(p.x, lastX);
        lastX = p.x;
        if (t == 150) {
            EXPECT_NEAR(p.x, 50, 1e-9);
            EXPECT_NEAR(p.y, 100, 1e-9);
        } else if (t == 225) {
            // 100 * 0.870838, the curve's value at three quarters.
            EXPECT_NEAR(p.x, 87.0838, 1e-3);
        }
        EXPECT_EQ(layer->position(), (Point{10, 10}));
    }
    advanceTo(299);
    // One millisecond before the end nothing may have been reported yet.
    EXPECT_EQ(stops, 0);
    advanceTo(300);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(finished);
    // By default a finished animation is removed, so the model position shows again.
    EXPECT_EQ(layer->animationForKey("move"), nullptr);
    EXPECT_EQ(position(layer), (Point{10, 10}));
}

TEST_F(AnimationTest, FillForwardsWithoutRemovalHoldsTheEndValue)
{
    const LayerPtr layer = Layer::create();
    BasicAnimation a = positionAnimation(Point{0, 0}, Point{100, 200}, 0.3, TimingFunction::easeInEaseOut());
    a.setFillMode(FillMode::Forwards);
    a.setRemovedOnCompletion(false);
    int stops = 0;
    // Adding 100 for an unfinished stop makes the counter reveal the kind of report as well as the
    // number: exactly 1 means one finished stop.
    a.setDidStop([&](Animation &, bool f) { stops += f ? 1 : 100; });
    layer->addAnimation(a, "move");
    advanceTo(1000);
    EXPECT_EQ(position(layer), (Point{100, 200}));
    EXPECT_EQ(layer->position(), (Point{0, 0}));
    EXPECT_NE(layer->animationForKey("move"), nullptr);
    EXPECT_EQ(stops, 1);
    // Removing the finished animation reports nothing more and shows the model again.
    layer->removeAnimation("move");
    // Reports are queued, so the queue has to run before it can be said that removal sent none.
    clock->runPending();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(position(layer), (Point{0, 0}));
}

// The expected opacity before the animation begins and after it has ended, for one fill mode.
struct FillCase
{
    FillMode mode;
    double before;
    double after;
};

inline void PrintTo(const FillCase &c, std::ostream *os)
{
    *os << "fill mode " << int(c.mode);
}

class FillModes : public AnimationTest, public testing::WithParamInterface<FillCase>
{
};

TEST_P(FillModes, DecideTheValuesOutsideTheActiveTime)
{
    const LayerPtr layer = Layer::create();
    // The model value differs from both end values, so outside the active time the model, the
    // start and the end can be told apart.
    layer->setOpacity(0.5);
    BasicAnimation a(QStringLiteral("opacity"));
    a.setFromValue(0.0);
    a.setToValue(1.0);
    a.setDuration(1);
    // Media time is in seconds. The animation is active from 1000 to 2000 ms, and the samples at
    // 500, 1500 and 2500 fall before, within and after it.
    a.setBeginTime(Animation::mediaTime() + 1);
    a.setFillMode(GetParam().mode);
    // Otherwise the animation would be gone after its end and no fill could hold the last value.
    a.setRemovedOnCompletion(false);
    layer->addAnimation(a, "fade");
    advanceTo(500);
    EXPECT_DOUBLE_EQ(layer->presentation().opacity, GetParam().before);
    advanceTo(1500);
    EXPECT_DOUBLE_EQ(layer->presentation().opacity, 0.5);
    advanceTo(2500);
    EXPECT_DOUBLE_EQ(layer->presentation().opacity, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Modes, FillModes, testing::Values(
    FillCase{FillMode::Removed, 0.5, 0.5}, FillCase{FillMode::Forwards, 0.5, 1.0},
    FillCase{FillMode::Backwards, 0.0, 0.5}, FillCase{FillMode::Both, 0.0, 1.0}));

TEST_F(AnimationTest, DiscreteKeyframesRepeatForever)
{
    QVariantList frames;
    std::vector<Image> images;
    for (int i = 0; i < 10; ++i) {
        images.push_back(Image::fromQImage(QImage(2, 2, QImage::Format_ARGB32_Premultiplied)));
        // The handles are kept in "images" as well, so that the frame shown can be looked up by
        // index.
        frames.append(QVariant::fromValue(images.back()));
    }
    const LayerPtr layer = Layer::create();
    KeyframeAnimation cloud(QStringLiteral("contents"));
    cloud.setValues(frames);
    cloud.setCalculationMode(KeyframeAnimation::CalculationMode::Discrete);
    cloud.setDuration(0.8);
    cloud.setRepeatCount(Animation::repeatForever);
    bool stopped = false;
    cloud.setDidStop([&](Animation &, bool) { stopped = true; });
    layer->addAnimation(cloud, "cloud");

    // Ten frames in 0.8 s last 80 ms each: 79 is still frame 0 and 80 is frame 1. At 800 the cycle
    // starts over, and 2000 is 400 ms into the third round, so frame 5.
    const struct { qint64 ms; int frame; } steps[] = {{0, 0}, {79, 0}, {80, 1}, {790, 9}, {800, 0}, {2000, 5}};
    for (const auto &s : steps) {
        advanceTo(s.ms);
        EXPECT_EQ(layer->presentation().contents, images[s.frame]) << s.ms;
    }
    advanceTo(10000);
    EXPECT_FALSE(stopped);
    EXPECT_NE(layer->animationForKey("cloud"), nullptr);
    EXPECT_TRUE(layer->contents().isNull());

    KeyframeAnimation ramp(QStringLiteral("opacity"));
    ramp.setValues({0.0, 10.0, 100.0});
    // Values are interpolated between neighbouring key times: 0.25 is halfway from 0 to 10, and
    // 0.75 is halfway from 10 to 100, which is 55.
    ramp.setKeyTimes({0, 0.5, 1});
    EXPECT_DOUBLE_EQ(ramp.valueAt(0.25).toDouble(), 5);
    EXPECT_DOUBLE_EQ(ramp.valueAt(0.75).toDouble(), 55);
}

TEST_F(AnimationTest, GroupRunsChildrenOnItsOwnTimeAndHoldsAfterItsEnd)
{
    // The shape of an entrance: a turn from edge-on and a move into place, eased out, the group
    // held afterwards.
    const LayerPtr layer = Layer::create();
    layer->setTransform(withPerspective());
    layer->setPosition(Point{50, 50});
    auto turn = BasicAnimation::withKeyPath("transform.rotation.x");
    // The angles are given as floats here and as doubles in a later test; both kinds of value must
    // be accepted.
    turn->setFromValue(float(-M_PI / 2));
    turn->setToValue(0.0f);
    turn->setDuration(0.5);
    turn->setTimingFunction(TimingFunction::easeOut());
    auto move = BasicAnimation::withKeyPath("position");
    move->setFromValue(QVariant::fromValue(Point{50, 100}));
    move->setToValue(QVariant::fromValue(Point{50, 50}));
    move->setDuration(0.5);
    move->setTimingFunction(TimingFunction::easeOut());
    // Holding takes two fills: the group's keeps it in effect after its end, and the child's keeps
    // the child's last value. "turn" has none, so its effect ends while "move" stays.
    move->setFillMode(FillMode::Forwards);
    AnimationGroup group;
    group.setAnimations({turn, move});
    group.setDuration(0.5);
    group.setFillMode(FillMode::Forwards);
    group.setRemovedOnCompletion(false);
    Animation *stoppedWith = nullptr;
    group.setDidStop([&](Animation &a, bool) { stoppedWith = &a; });
    layer->addAnimation(group, "In");

    advanceTo(250);
    const LayerState mid = layer->presentation();
    // Halfway through, easeOut has covered 0.684643 of the path from 100 to 50, leaving y at about
    // 65.77.
    EXPECT_NEAR(mid.position.y, 50 + 50 * (1 - 0.684643), 1e-4);
    const TransformParts parts = TransformParts::of(mid.transform);
    EXPECT_NEAR(parts.rotationX, -M_PI / 2 * (1 - 0.684643), 1e-4);
    EXPECT_NEAR(parts.perspective34, 0.00618, 1e-9); // the model's perspective is kept

    advanceTo(600);
    const LayerState after = layer->presentation();
    EXPECT_EQ(after.position, (Point{50, 50}));
    EXPECT_EQ(after.transform, withPerspective()); // the turn has no fill: back to the model
    ASSERT_NE(layer->animationForKey("In"), nullptr);
    // The layer holds a copy of the group, and the handler is passed that copy, not the local
    // object.
    EXPECT_EQ(stoppedWith, layer->animationForKey("In").get());

    // The group's curve bends its children's time; a longer child is cut off at the group's end.
    auto fade = BasicAnimation::withKeyPath("opacity");
    fade->setFromValue(0.0);
    fade->setToValue(1.0);
    fade->setDuration(1.0);
    AnimationGroup bent;
    bent.setAnimations({fade});
    bent.setDuration(0.5);
    bent.setTimingFunction(TimingFunction::easeIn());
    bent.setFillMode(FillMode::Forwards);
    bent.setRemovedOnCompletion(false);
    const LayerPtr other = Layer::create();
    other->addAnimation(bent, "bent");
    advanceTo(850);
    // The group was added at 600, so 850 is half its time. easeIn turns that into 0.315357 of 0.5
    // s, or about 0.158 s of a fade lasting one second, which makes the opacity 0.158.
    EXPECT_NEAR(other->presentation().opacity, 0.315357 * 0.5, 1e-5);
    advanceTo(2000);
    // The group ends after 0.5 s, halfway through the fade, and holds that value; the child never
    // gets to 1.
    EXPECT_NEAR(other->presentation().opacity, 0.5, 1e-9);
}

TEST_F(AnimationTest, TransformKeyPathsReplaceTheirPartOfTheModelTransform)
{
    const LayerPtr layer = Layer::create();
    layer->setTransform(withPerspective());
    auto scale = BasicAnimation::withKeyPath("transform.scale");
    scale->setFromValue(0.8);
    scale->setToValue(1.0);
    scale->setDuration(1);
    auto turn = BasicAnimation::withKeyPath("transform.rotation.x");
    turn->setFromValue(M_PI / 2);
    turn->setToValue(0.0);
    turn->setDuration(1);
    AnimationGroup group;
    // The rotation is listed first, yet the expected matrix applies the scale first: the order of
    // the children does not set the order of the transform's parts.
    group.setAnimations({turn, scale});
    group.setDuration(1);
    layer->addAnimation(group, "Out");
    advanceTo(500);
    // At half time the scale is 0.9 and the angle a quarter of pi. The model's perspective is
    // applied last.
    const Transform3D expected =
        concat(concat(Transform3D::scaling(0.9, 0.9, 0.9), Transform3D::rotation(M_PI / 4, 1, 0, 0)),
               withPerspective());
    const Transform3D shown = layer->presentation().transform;
    // Walks the matrix as sixteen doubles, which relies on the elements lying next to each other
    // in memory with m11 first.
    const double *e = &expected.m11;
    const double *s = &shown.m11;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(s[i], e[i], 1e-9) << i;
}

TEST_F(AnimationTest, AnimationsAreKeptByKeyAndReportRemovalAsUnfinished)
{
    const LayerPtr layer = Layer::create();
    QStringList log;
    BasicAnimation first = positionAnimation(Point{0, 0}, Point{10, 0}, 1);
    // arg() writes the bool as a number, so "first 0" means stopped before finishing and "first 1"
    // finished.
    first.setDidStop([&](Animation &, bool f) { log.append(QString("first %1").arg(f)); });
    BasicAnimation second = positionAnimation(Point{0, 0}, Point{20, 0}, 1);
    Animation *secondCopy = nullptr;
    second.setDidStop([&](Animation &a, bool f) {
        secondCopy = &a;
        log.append(QString("second %1").arg(f));
    });
    layer->addAnimation(first, "k");
    // Adding under a key already in use replaces the earlier animation, which is then reported as
    // unfinished.
    layer->addAnimation(second, "k");
    EXPECT_EQ(layer->animationKeys(), QStringList({"k"}));
    // Holding this pointer keeps the layer's copy alive after its removal, so the comparison with
    // secondCopy at the end stays meaningful.
    const AnimationPtr kept = layer->animationForKey("k");
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept.get(), &second); // the layer keeps a copy
    EXPECT_EQ(log, QStringList()); // reported on the main queue, not inside the call
    clock->runPending();
    EXPECT_EQ(log, QStringList({"first 0"}));
    advanceTo(500);
    // Halfway along the second path, 0 to 20. The first animation would have given 5.
    EXPECT_NEAR(position(layer).x, 10, 1e-9);
    layer->removeAllAnimations();
    clock->runPending();
    EXPECT_EQ(log, QStringList({"first 0", "second 0"}));
    EXPECT_EQ(secondCopy, kept.get());
    EXPECT_FALSE(layer->hasAnimations());
}

TEST_F(AnimationTest, AStopHandlerMayStartTheNextAnimation)
{
    // An in / out loop as a preview stage plays it: each end starts the other under its key.
    const LayerPtr layer = Layer::create();
    QStringList log;
    BasicAnimation in = positionAnimation(Point{0, 0}, Point{10, 0}, 0.1);
    BasicAnimation out = positionAnimation(Point{10, 0}, Point{0, 0}, 0.1);
    // The finished entrance must stay under its key, since its handler looks itself up there.
    in.setRemovedOnCompletion(false);
    in.setFillMode(FillMode::Forwards);
    in.setDidStop([&](Animation &a, bool finished) {
        log.append(QString("in %1").arg(finished));
        // Goes on only if the animation that ended is still the one under "In"; one that was
        // removed or replaced must not start the next.
        if (finished && &a == layer->animationForKey("In").get())
            layer->addAnimation(out, "Out");
    });
    out.setDidStop([&](Animation &, bool finished) {
        log.append(QString("out %1").arg(finished));
        if (finished)
            layer->addAnimation(in, "In");
    });
    // Added after both handlers are set, because the layer takes a copy.
    layer->addAnimation(in, "In");
    advanceTo(100);
    EXPECT_EQ(position(layer), (Point{10, 0}));
    advanceTo(150);
    // "in" still holds 10 at this point, but "out" was added later and wins: 50 of its 100 ms are
    // over, so it shows 5.
    EXPECT_NEAR(position(layer).x, 5, 1e-9);
    // Stops at 200 so that "out" ends and "in" restarts there, to finish at 300. Replacing the
    // old, already finished "in" adds no line to the log.
    advanceTo(200);
    advanceTo(300);
    EXPECT_EQ(log, QStringList({"in 1", "out 1", "in 1"}));
}

TEST_F(AnimationTest, TransactionsDecideImplicitAnimation)
{
    View view(Rect(0, 0, 10, 10));
    Layer *layer = view.layer();
    layer->setShadowRadius(8); // outside a transaction: at once
    EXPECT_FALSE(layer->hasAnimations());

    Transaction::begin();
    Transaction::setAnimationDuration(0.1);
    // Inside a transaction with a duration the model changes at once, and an animation named after
    // the property runs from the old value to the new.
    layer->setShadowRadius(4);
    layer->setShadowOffset(Size{0, -5});
    Transaction::commit();
    EXPECT_EQ(layer->shadowRadius(), 4);
    EXPECT_EQ(layer->animationKeys(), QStringList({"shadowRadius", "shadowOffset"}));
    advanceTo(50);
    // Implicit animations use the default curve, which stands at 0.802403 at the half, so the
    // radius has come down from 8 to about 4.79.
    EXPECT_NEAR(layer->presentation().shadowRadius, 8 - 4 * 0.802403, 1e-4);
    advanceTo(100);
    EXPECT_FALSE(layer->hasAnimations());
    EXPECT_EQ(layer->presentation().shadowRadius, 4);

    Transaction::begin();
    Transaction::setAnimationDuration(0.1);
    Transaction::begin();
    // Applies to the inner transaction only; its commit brings back the outer one's settings.
    Transaction::setDisableActions(true);
    layer->setShadowRadius(2);
    Transaction::commit();
    layer->setShadowRadius(3); // the outer transaction still animates
    Transaction::commit();
    EXPECT_EQ(layer->animationKeys(), QStringList({"shadowRadius"}));
    // A view's frame never animates implicitly.
    Transaction::begin();
    Transaction::setAnimationDuration(0.1);
    view.setFrame(Rect(5, 5, 10, 10));
    Transaction::commit();
    // The list holds just the radius animation from before, so the frame change has added nothing.
    EXPECT_EQ(layer->animationKeys(), QStringList({"shadowRadius"}));
}

TEST_F(AnimationTest, CaptureShowsThePresentation)
{
    View root(Rect(0, 0, 100, 10));
    const LayerPtr dot = Layer::create();
    dot->setFrame(Rect(0, 0, 10, 10));
    dot->setBackgroundColor(Color::black());
    root.layer()->addSublayer(dot);
    // The position is the centre of the dot, so (5, 5) matches its frame. Halfway, the centre is
    // at 45 and the dot covers columns 40 to 49, both included.
    dot->addAnimation(positionAnimation(Point{5, 5}, Point{85, 5}, 1), "slide");
    advanceTo(500);
    const Image image = root.capture(root.bounds(), 1);
    EXPECT_EQ(opaqueColumns(image, 5), std::make_pair(40, 49));
}

TEST_F(AnimationTest, ViewAnimationsMoveSeveralFramesAndStopWhereTheyAre)
{
    View root(Rect(0, 0, 200, 200));
    auto *a = new View(Rect(0, 0, 10, 10));
    auto *b = new View(Rect(0, 0, 10, 10));
    root.addSubview(a);
    root.addSubview(b);
    // Each entry names a view, its start frame and its end frame.
    ViewAnimation first({{a, Rect(0, 0, 10, 10), Rect(100, 0, 10, 10)}});
    // 0.32 s is twenty clock steps of 16 ms, so 160 ms falls exactly on the tenth; the other
    // animation takes twice as long and is then a quarter through.
    first.setDuration(0.32);
    first.setCurve(TimingFunction::linear());
    ViewAnimation second({{b, Rect(0, 100, 10, 40), Rect(0, 0, 10, 20)}});
    second.setDuration(0.64);
    second.setCurve(TimingFunction::linear());
    QStringList log;
    first.setDidStop([&](bool f) { log.append(QString("first %1").arg(f)); });
    second.setDidStop([&](bool f) { log.append(QString("second %1").arg(f)); });
    first.startAnimation();
    second.startAnimation();
    EXPECT_EQ(b->frame(), Rect(0, 100, 10, 40)); // placed at the start frame at once

    // Frames are set at each step of the clock (every 16 ms) and at the end.
    advanceTo(160);
    EXPECT_EQ(a->frame(), Rect(50, 0, 10, 10));
    EXPECT_EQ(b->frame(), Rect(0, 75, 10, 35));
    advanceTo(320);
    EXPECT_EQ(a->frame(), Rect(100, 0, 10, 10));
    EXPECT_FALSE(first.isAnimating());
    EXPECT_TRUE(second.isAnimating());
    // Stopped at half its time, the frame stays where the last step put it, halfway between start
    // and end.
    second.stopAnimation();
    // Runs to the moment when the second animation would have ended, to show that no step still
    // follows.
    advanceTo(640);
    EXPECT_EQ(b->frame(), Rect(0, 50, 10, 30));
    EXPECT_EQ(log, QStringList({"first 1", "second 0"}));
}

TEST_F(AnimationTest, AnimatorUsesTheViewsAnimationOrTheContextDefaults)
{
    View root(Rect(0, 0, 200, 200));
    auto *cell = new View(Rect(0, 0, 10, 10));
    auto *row = new View(Rect(0, 0, 10, 10));
    root.addSubview(cell);
    root.addSubview(row);

    // Default: linear over 0.25 s.
    cell->animator().setFrameOrigin(Point{100, 0});
    advanceTo(160);
    // 160 of 250 ms is 0.64 of the way to 100.
    EXPECT_NEAR(cell->frame().origin.x, 64, 1e-9);
    advanceTo(250);
    EXPECT_EQ(cell->frame().origin, (Point{100, 0}));
    EXPECT_FALSE(ViewAnimator::isAnimating(cell));

    // The view's own animation for the key: a shake through given values, ending at the value set.
    auto shake = KeyframeAnimation::withKeyPath("frameOrigin");
    // Four values make three equal stretches of 160 ms, so the first sample falls exactly on
    // -10.5. Start and end are the same point, which means the movement comes from these values
    // alone.
    shake->setValues({QVariant::fromValue(Point{0, 0}), QVariant::fromValue(Point{-10.5, 0}),
                      QVariant::fromValue(Point{10.5, 0}), QVariant::fromValue(Point{0, 0})});
    shake->setDuration(0.48);
    // The key is the name of the property, and the animator looks here before using the context's
    // default.
    row->setAnimations({{"frameOrigin", shake}});
    row->animator().setFrameOrigin(Point{0, 0});
    // The shake began at 250, so its times are counted from there and it ends at 730.
    advanceTo(250 + 160);
    EXPECT_NEAR(row->frame().origin.x, -10.5, 1e-9);
    advanceTo(250 + 480);
    EXPECT_EQ(row->frame().origin, (Point{0, 0}));

    // A group's duration and its completion once all its changes are done; duration 0: at once.
    int completions = 0;
    // The duration set in the block covers both changes, and the second function runs once, after
    // both are done.
    AnimationContext::runAnimationGroup([&] {
        AnimationContext::setDuration(0.5);
        cell->animator().setFrame(Rect(0, 0, 20, 20));
        row->animator().setFrameSize(Size{30, 30});
    }, [&] { ++completions; });
    // The group began at 730; one millisecond before its end the completion must still be waiting.
    advanceTo(730 + 499);
    EXPECT_EQ(completions, 0);
    advanceTo(730 + 500);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cell->frame(), Rect(0, 0, 20, 20));
    EXPECT_EQ(row->frame().size, (Size{30, 30}));
    AnimationContext::runAnimationGroup([&] {
        AnimationContext::setDuration(0);
        cell->animator().setFrameOrigin(Point{7, 7});
    });
    // Checked without moving the clock: with duration 0 the frame is set within the call.
    EXPECT_EQ(cell->frame().origin, (Point{7, 7}));
}
