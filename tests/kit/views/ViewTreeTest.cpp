/*
 * Checks how a tree of views keeps its subviews ordered, owned, resized, placed and searched, and
 * how that state shows in the layers beneath. Each test builds a small tree, changes it through
 * View, Layer or Window calls, and compares the resulting order, frames or points with values
 * worked out by hand. Roots live on the stack and children on the heap: a child still attached
 * dies with its superview, while one taken out must be deleted by the test. Coordinates start at
 * the lower left unless a view is flipped.
 */
#include "ViewTestSupport.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The order is that of subviews(), from the bottommost sibling to the topmost, so the last name is
// the view in front.
QStringList names(const View &view)
{
    QStringList list;
    for (View *v : view.subviews())
        list.append(v->objectName());
    return list;
}

// The new view goes on top of the parent's existing subviews, and the parent deletes it unless it
// is removed first.
View *named(const QString &name, View *parent)
{
    auto *v = new View(Rect(0, 0, 10, 10));
    v->setObjectName(name);
    parent->addSubview(v);
    return v;
}

} // namespace

TEST(ViewTree, InsertionPrimitivesGiveTheCandidateWindowOrder)
{
    View window(Rect(0, 0, 100, 40));
    View *bg = named("bg", &window);
    auto *tip = new View, *pinyin = new View, *cand = new View, *up = new View, *down = new View;
    tip->setObjectName("tip");
    pinyin->setObjectName("pinyin");
    cand->setObjectName("cand");
    up->setObjectName("up");
    down->setObjectName("down");
    // Above bg means directly above it, so each later view slips in under the earlier ones: bg
    // tip, then bg pinyin tip, then bg cand pinyin tip. Below pinyin likewise means directly
    // below, so up lands under pinyin and down then lands between the two.
    window.addSubview(tip, View::Ordering::Above, bg);
    window.addSubview(pinyin, View::Ordering::Above, bg);
    window.addSubview(cand, View::Ordering::Above, bg);
    window.addSubview(up, View::Ordering::Below, pinyin);
    window.addSubview(down, View::Ordering::Below, pinyin);
    EXPECT_EQ(names(window), QStringList({"bg", "cand", "up", "down", "pinyin", "tip"}));

    // Adding an existing subview moves it to the top; positioning moves it too.
    window.addSubview(up);
    window.addSubview(down);
    EXPECT_EQ(names(window), QStringList({"bg", "cand", "pinyin", "tip", "up", "down"}));
    // With no sibling given, Below puts the view under all the others.
    window.addSubview(tip, View::Ordering::Below, nullptr);
    EXPECT_EQ(names(window), QStringList({"tip", "bg", "cand", "pinyin", "up", "down"}));

    // Removal only detaches: the view stays alive and now belongs to the caller, hence the delete
    // further down.
    cand->removeFromSuperview();
    EXPECT_EQ(cand->superview(), nullptr);
    EXPECT_EQ(names(window), QStringList({"tip", "bg", "pinyin", "up", "down"}));
    delete cand;

    // Moving a view into another superview takes it out of the first.
    View other;
    other.addSubview(bg);
    EXPECT_EQ(names(window), QStringList({"tip", "pinyin", "up", "down"}));
    EXPECT_EQ(bg->superview(), &other);
    bg->removeFromSuperview();
    delete bg;
}

TEST(ViewTree, ViewLayersAndPlainLayersShareOneOrder)
{
    View parent(Rect(0, 0, 50, 50));
    View *a = named("a", &parent);
    const LayerPtr mark = Layer::create();
    parent.layer()->addSublayer(mark);
    View *b = named("b", &parent);
    const QList<LayerPtr> subs = parent.layer()->sublayers();
    ASSERT_EQ(subs.size(), 3);
    EXPECT_EQ(subs[0].get(), a->layer());
    EXPECT_EQ(subs[1], mark);
    EXPECT_EQ(subs[2].get(), b->layer());
    // A view's layer is placed by its view only.
    parent.layer()->insertSublayer(a->layerPtr(), 2);
    EXPECT_EQ(parent.layer()->sublayers()[0].get(), a->layer());
    // The plain layer takes a place among the sublayers but is no subview, so the two lists differ
    // in length.
    EXPECT_EQ(parent.subviews(), QList<View *>({a, b}));
}

TEST(ViewTree, DestroyingAViewDetachesItAndItsSubviews)
{
    View root(Rect(0, 0, 50, 50));
    auto *child = new View(Rect(0, 0, 10, 10));
    auto *grandChild = new View(Rect(0, 0, 5, 5));
    child->addSubview(grandChild);
    root.addSubview(child);
    // A QPointer turns null when its object is destroyed, so the grandchild's end can be checked
    // without touching freed memory.
    QPointer<View> watch(grandChild);
    // The child is still attached here. Its destructor has to leave both the subview list and the
    // layer list, or root, which outlives it, would keep a dangling entry.
    delete child;
    EXPECT_TRUE(root.subviews().isEmpty());
    EXPECT_TRUE(root.layer()->sublayers().isEmpty());
    EXPECT_TRUE(watch.isNull());
}

struct AutoresizeCase
{
    const char *name;
    // Flags from View joined with |, naming the parts that may stretch; 0 means none may.
    int mask;
    Rect expected; // after the superview goes from 100 x 100 to 140 x 160
};

// googletest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
inline void PrintTo(const AutoresizeCase &c, std::ostream *os)
{
    *os << c.name;
}

class Autoresizing : public testing::TestWithParam<AutoresizeCase>
{
};

TEST_P(Autoresizing, FollowsTheSuperviewSize)
{
    View super(Rect(0, 0, 100, 100));
    auto *child = new View(Rect(10, 20, 30, 40));
    super.addSubview(child);
    child->setAutoresizingMask(GetParam().mask);
    // The superview gains 40 in width and 60 in height, which the child's flexible parts have to
    // absorb.
    super.setFrameSize(Size{140, 160});
    EXPECT_EQ(child->frame(), GetParam().expected) << GetParam().name << " " << describe(child->frame()).toStdString();
}

// Along each axis the flexible parts split the gain. In the last case both side margins take 20 of
// the 40, so x goes from 10 to 30 and the width stays 30; the bottom margin and the height take 30
// each of the 60, giving y 50 and height 70.
INSTANTIATE_TEST_SUITE_P(Masks, Autoresizing, testing::Values(
    AutoresizeCase{"fixed keeps its distance from the bottom", 0, Rect(10, 20, 30, 40)},
    AutoresizeCase{"flexible bottom margin keeps the top distance", View::MinYMargin, Rect(10, 80, 30, 40)},
    AutoresizeCase{"flexible left margin", View::MinXMargin, Rect(50, 20, 30, 40)},
    AutoresizeCase{"flexible width and height", View::WidthSizable | View::HeightSizable, Rect(10, 20, 70, 100)},
    AutoresizeCase{"two flexible parts share evenly", View::MinXMargin | View::MaxXMargin | View::MinYMargin | View::HeightSizable,
                   Rect(30, 50, 30, 70)}));

TEST(ViewTree, AutoresizingReachesNestedViewsAndCanBeSwitchedOff)
{
    View super(Rect(0, 0, 100, 100));
    auto *middle = new View(Rect(0, 0, 100, 100));
    auto *inner = new View(Rect(0, 10, 20, 20));
    middle->setAutoresizingMask(View::WidthSizable | View::HeightSizable);
    inner->setAutoresizingMask(View::MinYMargin);
    middle->addSubview(inner);
    super.addSubview(middle);
    super.setFrameSize(Size{100, 150});
    // The middle view grew by 50 with its superview, and the inner view's bottom margin took it
    // all: 10 + 50 = 60.
    EXPECT_EQ(inner->frame(), Rect(0, 60, 20, 20));
    // The switch covers only the middle view's own subviews; its superview still resizes it.
    middle->setAutoresizesSubviews(false);
    super.setFrameSize(Size{100, 100});
    EXPECT_EQ(middle->frame().size, (Size{100, 100}));
    EXPECT_EQ(inner->frame(), Rect(0, 60, 20, 20));
}

TEST(ViewTree, ConvertsBetweenFlippedAndUnflippedViews)
{
    // window: 200 x 100, content unflipped; a flipped panel at (20, 10, 100, 80) inside it; an
    // unflipped label at (5, 5, 40, 20) in the panel (5 down from the panel's top).
    Window window(Rect(300, 400, 200, 100));
    auto *content = new ColorView(Rect(0, 0, 200, 100));
    window.setContentView(content);
    auto *panel = new ColorView(Rect(20, 10, 100, 80), Color::clear(), true);
    content->addSubview(panel);
    auto *label = new ColorView(Rect(5, 5, 40, 20));
    panel->addSubview(label);

    // The label's lower-left corner lies 25 below the panel's top: y = 10 + 80 - 25 = 65.
    EXPECT_EQ(label->convertPointToView(Point{0, 0}, nullptr), (Point{25, 65}));
    EXPECT_EQ(label->convertPointToView(Point{0, 20}, panel), (Point{5, 5}));
    // The flipped panel's origin is its top-left corner, at window height 10 + 80 = 90.
    EXPECT_EQ(panel->convertPointFromView(Point{20, 90}, nullptr), (Point{0, 0}));
    EXPECT_EQ(label->convertPointFromView(Point{30, 70}, nullptr), (Point{5, 5}));
    // The rect passes through the flipped panel and still comes out with its lower-left corner as
    // origin and a positive height.
    EXPECT_EQ(label->convertRectToView(label->bounds(), content), Rect(25, 65, 40, 20));
    EXPECT_EQ(content->convertRectToView(Rect(25, 65, 40, 20), label), label->bounds());
    // Screen points add the window's origin: 300 + 25 and 400 + 65.
    EXPECT_EQ(label->convertPointToScreen(Point{0, 0}), (Point{325, 465}));
    EXPECT_EQ(label->convertRectToScreen(label->bounds()), Rect(325, 465, 40, 20));
    EXPECT_EQ(window.convertPointFromScreen(Point{325, 465}), (Point{25, 65}));

    // A view in no window converts relative to the top of its tree.
    View loose(Rect(7, 8, 10, 10));
    EXPECT_EQ(loose.convertPointToView(Point{1, 1}, nullptr), (Point{8, 9}));
    EXPECT_EQ(loose.window(), nullptr);
    EXPECT_EQ(label->window(), &window);
}

TEST(ViewTree, HitTestingTakesTheTopmostVisibleViewAndHalfOpenEdges)
{
    View root(Rect(0, 0, 100, 100));
    auto *below = new View(Rect(10, 10, 50, 50));
    auto *above = new View(Rect(30, 30, 50, 50));
    auto *inner = new View(Rect(0, 0, 10, 10));
    root.addSubview(below);
    root.addSubview(above);
    above->addSubview(inner);

    EXPECT_EQ(root.hitTest(Point{35, 35}), inner);
    // This point lies in both siblings; the one added later is in front and wins.
    EXPECT_EQ(root.hitTest(Point{50, 50}), above);
    EXPECT_EQ(root.hitTest(Point{20, 20}), below);
    EXPECT_EQ(root.hitTest(Point{5, 5}), &root);
    EXPECT_EQ(root.hitTest(Point{200, 5}), nullptr);
    // Unflipped: the top edge belongs to the view, the bottom edge does not.
    EXPECT_EQ(root.hitTest(Point{15, 60}), below);
    EXPECT_EQ(root.hitTest(Point{15, 10}), &root);
    // In flipped coordinates y = 0 is the top edge, so it counts as inside and y = 10, the bottom,
    // does not.
    EXPECT_TRUE(View::mouseInRect(Point{0, 0}, Rect(0, 0, 10, 10), true));
    EXPECT_FALSE(View::mouseInRect(Point{0, 10}, Rect(0, 0, 10, 10), true));

    // Hiding a view takes its subtree out of hit testing too, though the inner view's own flag
    // stays unset.
    above->setHidden(true);
    EXPECT_EQ(root.hitTest(Point{35, 35}), below);
    EXPECT_EQ(root.hitTest(Point{70, 70}), &root);
    EXPECT_TRUE(inner->isHiddenOrHasHiddenAncestor());
    EXPECT_FALSE(inner->isHidden());
}

TEST(ViewTree, FrameLivesInTheLayerAndFollowsTheAnchorPoint)
{
    View view(Rect(10, 20, 40, 30));
    EXPECT_EQ(view.layer()->anchorPoint(), (Point{0, 0}));
    EXPECT_EQ(view.layer()->position(), (Point{10, 20}));
    EXPECT_TRUE(view.layer()->masksToBounds());

    // Moving the frame by half its size, then centring the anchor, leaves it where it was.
    view.setFrameOrigin(Point{30, 35});
    // Changing the anchor keeps the position and shifts the frame: 30 - 0.5 * 40 = 10 and 35 - 0.5
    // * 30 = 20.
    view.layer()->setAnchorPoint(Point{0.5, 0.5});
    EXPECT_EQ(view.layer()->position(), (Point{30, 35}));
    EXPECT_EQ(view.frame(), Rect(10, 20, 40, 30));
    // With that anchor, setting the frame puts the position at its centre.
    view.layer()->setFrame(Rect(0, 0, 40, 30));
    EXPECT_EQ(view.layer()->position(), (Point{20, 15}));
    EXPECT_EQ(view.frame(), Rect(0, 0, 40, 30));

    view.setHidden(true);
    view.setAlphaValue(0.3);
    EXPECT_TRUE(view.layer()->isHidden());
    EXPECT_DOUBLE_EQ(view.layer()->opacity(), 0.3);

    const LayerPtr plain = Layer::create();
    plain->setBounds(Rect(0, 0, 10, 20));
    EXPECT_EQ(plain->anchorPoint(), (Point{0.5, 0.5}));
    // A plain layer is anchored at its centre, unlike a view's layer, so with its position at the
    // origin the frame starts at minus half the size.
    EXPECT_EQ(plain->frame(), Rect(-5, -10, 10, 20));
}

TEST(ViewTree, TagObjectChangesAreReported)
{
    View view;
    int reports = 0;
    QVariant seen;
    // The handler writes to locals by reference; they are declared before the observation and so
    // outlive it.
    KVObservation o = kvo::observe(&view, "tagObj", KVONew, [&](const KVChange &c) {
        ++reports;
        seen = c.newValue;
    });
    view.setTagObj(QStringLiteral("node"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(seen.toString(), QStringLiteral("node"));
    EXPECT_EQ(view.tagObj().toString(), QStringLiteral("node"));
}
