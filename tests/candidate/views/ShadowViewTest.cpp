/*
 * These tests follow a shadow from its node, or from single setters and keys, to two results: the
 * paddings the view reports and the values on its layer. The view stores the shadow's
 * availability, colour, radius and offset apart from what is applied to the layer. Switching the
 * shadow off therefore clears the applied values and keeps the stored ones, while a null node
 * resets the stored radius and offset too. The last test checks that the stored values can be
 * written by key and that observers hear real changes.
 */
#include "KeyValueCoding.h"
#include "KeyValueObserving.h"
#include "Layer.h"
#include "ZVShadowNode.h"
#include "ZVShadowView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// With radius r and offset (x, y) the padding values are r - x, r + x, r + y and r - y, none below
// 0. Radius 5 and offset (0, -3) give 5, 5, 2, 8. The length padding uses 2r in place of r, giving
// 10, 10, 7, 13.
struct PaddingCase
{
    float radius;
    Point offset;
    _ZVPadding padding;
    _ZVPadding lengthPadding;
};

class ShadowPadding : public testing::TestWithParam<PaddingCase>
{
};

TEST_P(ShadowPadding, NeedsRoomForTheRadiusOnEachSide)
{
    const PaddingCase &c = GetParam();
    auto node = QSharedPointer<ZVShadowNode>::create();
    node->setRadius(qint64(c.radius));
    node->setOffset(c.offset);
    ZVShadowView view(Rect(0, 0, 50, 30));
    view.setSkinShadow(node);
    EXPECT_EQ(view.shadowPadding(), c.padding);
    EXPECT_EQ(view.shadowLengthPadding(), c.lengthPadding);
    EXPECT_EQ(view.layer()->shadowRadius(), c.radius);
    EXPECT_FALSE(view.layer()->masksToBounds()) << "the shadow shows outside the bounds";
}

// The second case has an offset larger than its radius: 2 - 4 is held at 0. The third shows that a
// radius of 0 needs no room, whatever the offset.
INSTANTIATE_TEST_SUITE_P(
    Shadows, ShadowPadding,
    testing::Values(PaddingCase{5, Point{0, -3}, {5, 5, 2, 8}, {10, 10, 7, 13}},
                    PaddingCase{2, Point{4, 0}, {0, 6, 2, 2}, {0, 8, 4, 4}},
                    PaddingCase{0, Point{4, -3}, {}, {}}));

TEST(ShadowView, SwitchingOffKeepsTheStoredShadowForLater)
{
    auto node = QSharedPointer<ZVShadowNode>::create();
    node->setRadius(5);
    node->setOffset(Point{0, -3});
    node->setColor(Color::deviceRGB(0, 0, 1));
    ZVShadowView view(Rect(0, 0, 50, 30));
    view.setSkinShadow(node);
    EXPECT_TRUE(view.shadowAvailable());
    EXPECT_EQ(view.layer()->shadowColor(), Color::deviceRGB(0, 0, 1));
    EXPECT_EQ(view.layer()->shadowOpacity(), 1);

    view.setShadowAvailable(false);
    EXPECT_EQ(view.shadowPadding(), _ZVPadding());
    EXPECT_EQ(view.layer()->shadowOpacity(), 0);
    EXPECT_EQ(view.layer()->shadowRadius(), 0);
    // The stored radius is still 5 while the layer's is 0, which is what lets switching on again
    // restore the shadow without the node.
    EXPECT_EQ(view.shadowR(), 5);
    view.setShadowAvailable(true);
    EXPECT_EQ(view.shadowPadding(), (_ZVPadding{5, 5, 2, 8}));
    EXPECT_EQ(view.layer()->shadowOpacity(), 1);

    // This flag clears the length padding and leaves the plain padding as it was.
    view.setDisableShadowLengthPadding(true);
    EXPECT_EQ(view.shadowLengthPadding(), _ZVPadding());
    EXPECT_EQ(view.shadowPadding(), (_ZVPadding{5, 5, 2, 8}));

    // Without a colour there is nothing to paint, so the layer's opacity goes to 0.
    view.setShadowColor(std::nullopt);
    EXPECT_EQ(view.layer()->shadowOpacity(), 0);
    EXPECT_FALSE(view.shadowColor());
}

TEST(ShadowView, NoNodeMeansNoShadow)
{
    auto node = QSharedPointer<ZVShadowNode>::create();
    node->setRadius(4);
    ZVShadowView view(Rect(0, 0, 50, 30));
    view.setSkinShadow(node);
    // A real node comes first, so the zeros below prove a reset and not merely the starting
    // values.
    view.setSkinShadow(nullptr);
    EXPECT_FALSE(view.shadowAvailable());
    EXPECT_EQ(view.shadowR(), 0);
    EXPECT_EQ(view.shadowOffset(), Point());
    EXPECT_EQ(view.shadowPadding(), _ZVPadding());
    EXPECT_EQ(view.shadowLengthPadding(), _ZVPadding());
    EXPECT_EQ(view.layer()->shadowRadius(), 0);
}

TEST(ShadowView, RadiusAndOffsetApplyWithTheStoredOther)
{
    auto node = QSharedPointer<ZVShadowNode>::create();
    node->setRadius(1);
    ZVShadowView view(Rect(0, 0, 50, 30));
    view.setSkinShadow(node);
    view.setShadowR(3);
    view.setShadowOffset(Point{1, 1});
    // Radius 3 and offset (1, 1) give 3 - 1, 3 + 1, 3 + 1 and 3 - 1. The radius set one call
    // earlier has to survive the offset's setter.
    EXPECT_EQ(view.shadowPadding(), (_ZVPadding{2, 4, 4, 2}));
    EXPECT_EQ(view.layer()->shadowOffset(), (Size{1, 1}));
    // Applying another radius leaves the stored one.
    view.setShadowRadius(6, Point{});
    EXPECT_EQ(view.shadowR(), 3);
    EXPECT_EQ(view.shadowPadding(), (_ZVPadding{6, 6, 6, 6}));
}

} // namespace

TEST(ShadowView, ShadowValuesAreReachableByKeyAndAnnounceTheirChanges)
{
    ZVShadowView view(Rect(0, 0, 50, 30));
    QStringList heard;
    std::vector<KVObservation> observations;
    for (const char *key : {"shadowAvailable", "shadowColor", "shadowR", "shadowOffset"}) {
        const QString name = QString::fromLatin1(key);
        // The name is captured by value because it ends with the loop pass; the list is shared by
        // reference, so it records the order across the four keys.
        observations.push_back(kvo::observe(&view, name, KVONew,
                                         [&heard, name](const KVChange &) { heard.append(name); }));
    }

    const Color colour = Color::deviceRGB(0.2, 0.3, 0.4, 0.5);
    // The key accepts an integer for a radius that is read back as a float.
    EXPECT_TRUE(kvc::setValueForKey(&view, QStringLiteral("shadowR"), qint64(6)));
    EXPECT_TRUE(kvc::setValueForKey(&view, QStringLiteral("shadowOffset"), QVariant::fromValue(Point{1, -2})));
    EXPECT_TRUE(kvc::setValueForKey(&view, QStringLiteral("shadowColor"), QVariant::fromValue(colour)));
    EXPECT_TRUE(kvc::setValueForKey(&view, QStringLiteral("shadowAvailable"), true));
    EXPECT_EQ(heard, (QStringList{"shadowR", "shadowOffset", "shadowColor", "shadowAvailable"}));
    EXPECT_FLOAT_EQ(view.shadowR(), 6);
    EXPECT_EQ(view.shadowOffset(), (Point{1, -2}));
    EXPECT_EQ(kvc::valueForKey(&view, QStringLiteral("shadowColor")).value<Color>(), colour);
    EXPECT_EQ(view.layer()->shadowRadius(), 6);

    // An equal value is no change; none clears the colour.
    heard.clear();
    // The stored 6 came from an integer; a float of the same value must still count as equal.
    kvc::setValueForKey(&view, QStringLiteral("shadowR"), 6.0f);
    EXPECT_TRUE(heard.isEmpty());
    kvc::setValueForKey(&view, QStringLiteral("shadowColor"), QVariant());
    EXPECT_EQ(heard, QStringList{"shadowColor"});
    EXPECT_FALSE(view.shadowColor());

    // A skin shadow reports every value it changes.
    heard.clear();
    view.setSkinShadow(nullptr);
    // The colour is missing from the list because it was cleared just before, so the null node
    // does not change it.
    EXPECT_EQ(heard, (QStringList{"shadowAvailable", "shadowR", "shadowOffset"}));
}
