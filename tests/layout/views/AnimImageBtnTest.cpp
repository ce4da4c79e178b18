/*
 * Sends mouse events to an image button and checks which look it shows, whether it clicks and
 * which events reach the view behind it. Most tests use RingButton, which puts the button on a
 * logging Backdrop in a window and sends events at points given in the button's coordinates. The
 * ring picture gives the button bounds that are larger than its opaque area, so tests can tell a
 * hit on the mask from a point merely inside the bounds. Other tests use a button without a window
 * to check the mask, the tracking areas and key-path observation.
 */
#include "ViewStage.h"
#include "ZVAnimImageBtn.h"

#include "KeyValueObserving.h"
#include "MouseEvent.h"
#include "TestClock.h"
#include "ZVImageNode.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>

namespace {

// 20 x 20 points: opaque between 5 and 9 points from the middle, transparent inside and out.
Image ring(QRgb colour)
{
    QImage pixels(20, 20, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The middle of pixels 0 to 19 is 9.5. Pixel (3, 10) lies about 6.5 away and is
            // painted; pixel (10, 10) lies about 0.7 away and stays clear.
            const double d = std::hypot(x - 9.5, y - 9.5);
            if (d >= 5 && d <= 9)
                pixels.setPixel(x, y, colour);
        }
    return Image::fromQImage(pixels);
}

// The tests compare the shared pointers, so a look is recognised by its object and not by its
// pixels.
QSharedPointer<AnimationFrames> still(const Image &picture)
{
    return AnimationFrames::animationFramesFromImage(picture);
}

// A superview that notes the events passed on to it.
class Backdrop : public View
{
public:
    using View::View;
    // Each handler adds one word and a space, so the string shows both order and number of events.
    // Drags have no handler here and leave no entry.
    void mouseDown(const MouseEvent &) override { log += "down "; }
    void mouseUp(const MouseEvent &) override { log += "up "; }
    void mouseMoved(const MouseEvent &) override { log += "moved "; }
    void mouseExited(const MouseEvent &) override { log += "exited "; }
    std::string log;
};

// A ring button at (10, 10) in a shown window, with a look per state and a click counter.
struct RingButton
{
    // The looks and the clock are member initialisers, so they exist before this body runs.
    RingButton()
    {
        backdrop = new Backdrop(Rect(0, 0, 100, 60));
        stage.content()->addSubview(backdrop);
        button = new ZVAnimImageBtn(Rect(10, 10, 20, 20));
        backdrop->addSubview(button);
        button->setAnimationFrames(normal);
        button->setOnPressAnimationFrames(pressed);
        // The action captures this, so a RingButton must stay where it was built; a copy would
        // still count clicks in the original.
        button->setOnClickAction([this] { ++clicks; });
        // Puts the normal look on, which gives shown() a current task to read.
        button->showAnimations();
    }
    void send(MouseEvent::Type type, Point inButton)
    {
        // Adds the button's origin to get window coordinates: the ring point (3, 10) is sent as
        // (13, 20). This holds because the backdrop sits at (0, 0); moving the button means
        // changing the offset.
        stage.window.sendEvent(MouseEvent(type, Point{inButton.x + 10, inButton.y + 10}, &stage.window));
    }
    QSharedPointer<AnimationFrames> shown() const { return button->currTask()->frames(); }

    // Declared first, so the test clock is installed before the stage and button are built and is
    // destroyed after them.
    std::unique_ptr<TestClock> clock = TestClock::install();
    ViewStage stage;
    Backdrop *backdrop = nullptr;
    ZVAnimImageBtn *button = nullptr;
    QSharedPointer<AnimationFrames> normal = still(ring(kRed));
    QSharedPointer<AnimationFrames> hover = still(ring(kGreen));
    QSharedPointer<AnimationFrames> pressed = still(ring(kBlue));
    int clicks = 0;
};

// View points count y from the bottom, so (3, 10) falls in mask row 20 - 10 = 10, column 3.
constexpr Point kRingPoint{3, 10};  // on the ring, left of the middle
constexpr Point kHolePoint{10, 10};  // in the transparent middle

TEST(AnimImageBtn, RingMaskDecidesThePressedLookNotTheClick)
{
    RingButton b;
    ASSERT_TRUE(b.button->touchPoints());
    const QStringList rows = b.button->touchPoints()->debug().split(u'\n');
    // Row 0 is 9.5 from the middle at its nearest, beyond the outer radius of 9, so it is empty.
    EXPECT_EQ(rows[0], QStringLiteral("00000000000000000000"));
    // In row 10, columns 1 to 4 and 15 to 18 lie between about 5.5 and 8.5 from the middle;
    // columns 0 and 19 are too far out.
    EXPECT_EQ(rows[10], QStringLiteral("01111000000000011110"));
    EXPECT_FALSE(b.button->hitCheck(kHolePoint));
    EXPECT_TRUE(b.button->hitCheck(kRingPoint));

    // A press in the hole goes on to the superview, yet the release clicks.
    b.send(MouseEvent::Type::MouseDown, kHolePoint);
    EXPECT_EQ(b.shown(), b.normal);
    b.send(MouseEvent::Type::MouseUp, kHolePoint);
    EXPECT_EQ(b.clicks, 1);
    // Only the press was passed on; the button kept the release for its click.
    EXPECT_EQ(b.backdrop->log, "down ");

    b.send(MouseEvent::Type::MouseDown, kRingPoint);
    EXPECT_EQ(b.shown(), b.pressed);
    b.send(MouseEvent::Type::MouseUp, kRingPoint);
    EXPECT_EQ(b.shown(), b.normal);
    EXPECT_EQ(b.clicks, 2);
    // The log is unchanged, so a press on the ring stays with the button.
    EXPECT_EQ(b.backdrop->log, "down ");
}

TEST(AnimImageBtn, ReleaseOutsideTheButtonGivesTheClickUp)
{
    // What counts is whether the release lies inside the bounds. The corner (0.5, 0.5) is
    // transparent but inside and clicks; (-5, 10) and (10, 25) are outside and don't.
    struct Case {
        const char *name;
        Point press, release;
        int clicks;
    } cases[] = {
        {"ring to ring", kRingPoint, kRingPoint, 1},
        {"hole to hole", kHolePoint, kHolePoint, 1},
        {"ring to a transparent corner", kRingPoint, Point{0.5, 0.5}, 1},
        {"ring dragged off to the left", kRingPoint, Point{-5, 10}, 0},
        {"hole dragged off above", kHolePoint, Point{10, 25}, 0},
    };
    for (const Case &c : cases) {
        // A new button per case keeps clicks and log entries from carrying over.
        RingButton b;
        b.send(MouseEvent::Type::MouseDown, c.press);
        b.send(MouseEvent::Type::MouseDragged, c.release);
        b.send(MouseEvent::Type::MouseUp, c.release);
        EXPECT_EQ(b.clicks, c.clicks) << c.name;
        EXPECT_EQ(b.shown(), b.normal) << c.name;
        // Even a release outside belongs to the button that got the press, so the backdrop sees
        // none.
        EXPECT_EQ(b.backdrop->log.find("up"), std::string::npos) << c.name;
    }
}

TEST(AnimImageBtn, MaskRowsRunFromTheTop)
{
    ZVAnimImageBtn button(Rect(0, 0, 20, 20));
    QImage pixels(20, 20, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    // QImage counts rows from the top while view points count from the bottom. The two single
    // pixels make a flipped mask fail.
    pixels.setPixel(3, 0, kRed);   // top row
    pixels.setPixel(5, 19, kRed);  // bottom row
    button.setAnimationFrames(still(Image::fromQImage(pixels)));
    // The results fit row = floor(20 - y). At y = 20 and 19.1 that is row 0, at 19 row 1; at y = 1
    // and 0.5 it is row 19, and at 0 row 20, past the last. The final two points fall left and
    // right of the columns.
    struct Case {
        Point point;
        bool hit;
    } cases[] = {
        {{3.9, 20}, true}, {{3, 19.1}, true}, {{3, 19}, false},  // top edge: row 0
        {{5, 0.5}, true}, {{5, 1}, true}, {{5, 0}, false}, {{5, 1.5}, false},  // bottom edge: row 19
        {{-0.5, 20}, false}, {{20, 20}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(button.hitCheck(c.point), c.hit) << describe(c.point).toStdString();
    // Without frames there is no mask and nothing hits.
    button.setAnimationFrames({});
    EXPECT_FALSE(button.touchPoints());
    EXPECT_FALSE(button.hitCheck(Point{3, 20}));
}

TEST(AnimImageBtn, HoverPressAndRelease)
{
    RingButton b;
    b.button->setHoverAnimationFrames(b.hover);
    b.send(MouseEvent::Type::MouseMoved, kHolePoint);  // inside the bounds, not on the ring
    EXPECT_EQ(b.shown(), b.normal);
    b.send(MouseEvent::Type::MouseMoved, kRingPoint);
    EXPECT_EQ(b.shown(), b.hover);
    b.send(MouseEvent::Type::MouseMoved, kHolePoint);  // a hover look stays until the pointer leaves
    EXPECT_EQ(b.shown(), b.hover);
    b.send(MouseEvent::Type::MouseDown, kRingPoint);
    EXPECT_EQ(b.shown(), b.pressed);
    b.send(MouseEvent::Type::MouseUp, kRingPoint);
    // The release returns to the hover look, not the normal one, as the pointer is still over the
    // button.
    EXPECT_EQ(b.shown(), b.hover);
    // In window coordinates this is (70, 40): off the button but still over the backdrop.
    b.send(MouseEvent::Type::MouseMoved, Point{60, 30});
    EXPECT_EQ(b.shown(), b.normal);
    // Two of the four moves reach the backdrop. The exit and the press and release on the ring
    // don't.
    EXPECT_EQ(b.backdrop->log, "moved moved ");
    EXPECT_EQ(b.clicks, 1);
}

TEST(AnimImageBtn, NotResponsiveButtonPassesEverythingOn)
{
    RingButton b;
    b.button->setHoverAnimationFrames(b.hover);
    b.button->setMouseResponsible(false);
    EXPECT_TRUE(b.button->trackingAreas().isEmpty());
    b.send(MouseEvent::Type::MouseMoved, kRingPoint);
    b.send(MouseEvent::Type::MouseDown, kRingPoint);
    b.send(MouseEvent::Type::MouseUp, kRingPoint);
    EXPECT_EQ(b.shown(), b.normal);
    EXPECT_EQ(b.clicks, 0);
    // The press and release both go on, but the move leaves no entry: the button has no tracking
    // area.
    EXPECT_EQ(b.backdrop->log, "down up ");
}

TEST(AnimImageBtn, TrackingFollowsResponseAndHoverLook)
{
    ZVAnimImageBtn button(Rect(0, 0, 20, 20));
    EXPECT_TRUE(button.trackingAreas().isEmpty());
    button.setMouseResponsible(true);
    // Repeating the call must not add a second area.
    button.setMouseResponsible(true);
    EXPECT_EQ(button.trackingAreas().size(), 1);
    button.setHoverAnimationFrames(still(ring(kGreen)));
    EXPECT_EQ(button.trackingAreas().size(), 1);
    // Clearing the hover look removes the area although the button is still responsive, unlike
    // above, where response alone had installed one.
    button.setHoverAnimationFrames({});
    EXPECT_TRUE(button.trackingAreas().isEmpty());

    button.registerForDraggedTypes({QStringLiteral("zvDraggedTypeCandidate")});
    button.setHoverAnimationFrames(still(ring(kGreen)));
    EXPECT_EQ(button.trackingAreas().size(), 1);
    // Switching response off also drops the dragged types registered above, not just the tracking
    // area.
    button.setMouseResponsible(false);
    EXPECT_TRUE(button.trackingAreas().isEmpty());
    EXPECT_TRUE(button.registeredDraggedTypes().isEmpty());
    // Not responsive: a hover look installs nothing.
    button.setHoverAnimationFrames(still(ring(kBlue)));
    EXPECT_TRUE(button.trackingAreas().isEmpty());
}

TEST(AnimImageBtn, InactiveAndVModeLooks)
{
    RingButton b;
    // Shows a look other than the normal one, so that staying put can be told from falling back to
    // normal.
    b.button->showFrames(b.hover);
    b.button->setInactive(true);  // no inactive look: what was shown stays
    EXPECT_EQ(b.button->status(), ZVAnimImageBtn::Inactive);
    EXPECT_EQ(b.shown(), b.hover);
    b.button->setInactive(false);
    // Becoming active again shows the normal look, not the one shown before.
    EXPECT_EQ(b.shown(), b.normal);

    const auto inactive = still(ring(kWhite));
    const auto vActive = still(ring(kGreen));
    const auto vInactive = still(ring(kWhite));
    b.button->setInactiveAniFramesAnimationFrames(inactive);
    b.button->setVModeActiveAniFrames(vActive);
    b.button->setVModeInactiveAniFrames(vInactive);
    b.button->setInactive(true);
    EXPECT_EQ(b.shown(), inactive);
    // The status picks between the two looks: still Inactive here, so the inactive one is shown,
    // and the active one after the status changes.
    b.button->showVModeAnimations();
    EXPECT_EQ(b.shown(), vInactive);
    b.button->setStatus(ZVAnimImageBtn::Active);
    b.button->showVModeAnimations();
    EXPECT_EQ(b.shown(), vActive);
    // With this status showAnimations() changes nothing, so the look from the previous step
    // remains.
    b.button->setStatus(3);
    b.button->showAnimations();
    EXPECT_EQ(b.shown(), vActive);
    // The expected size is independent of the 20 x 20 pictures set above.
    EXPECT_EQ(b.button->vmodeSize(), (Size{6, 9}));
}

} // namespace

TEST(AnimImageBtn, StateLooksFollowTheirPictureNodesByKeyPath)
{
    ZVAnimImageBtn button(Rect(0, 0, 20, 20));
    auto node = QSharedPointer<ZVImageNode>::create();
    node->setImgName(QStringLiteral("hover.png"));
    QStringList heard;
    // Declared after the button and the list, so the observations are destroyed before the objects
    // they refer to.
    std::vector<KVObservation> observations;
    // Observation starts while no look is set, so each path is incomplete at first and has to pick
    // up the node later.
    for (const char *look : {"hoverAniFrames", "pressAniFrames", "inactiveAniFrames"}) {
        const QString path = QLatin1String(look) + QStringLiteral(".tagObj.imgName");
        observations.push_back(kvo::observe(&button, path, KVONew,
                                         [&heard](const KVChange &c) { heard.append(c.newValue.toString()); }));
    }
    for (auto setLook : {&ZVAnimImageBtn::setHoverAnimationFrames, &ZVAnimImageBtn::setOnPressAnimationFrames,
                         &ZVAnimImageBtn::setInactiveAniFramesAnimationFrames}) {
        const QSharedPointer<AnimationFrames> look = still(ring(qRgba(0, 0, 255, 255)));
        // The tag goes on before the look is handed to the button, so setting the look completes
        // the whole path at once and is heard once.
        look->setTagObj(QVariant::fromValue(node));
        (button.*setLook)(look);
    }
    node->setImgName(QStringLiteral("other.png"));
    // The first three entries come from setting the looks, one each. All three share one node, so
    // the single rename is heard three times.
    EXPECT_EQ(heard, (QStringList{"hover.png", "hover.png", "hover.png", "other.png", "other.png", "other.png"}));
}
