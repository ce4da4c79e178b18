/*
 * Checks how the candidate window turns a skin, its pictures and a data source into views with a
 * place, a look and a stacking order. Most tests lay the window out through the fixture's show(),
 * then change a node or a view, call one update method and compare the result with the
 * background's frame. The y axis points up, so a top padding is taken off maxY and a bottom
 * padding added to minY. A decoration is in the window's list as soon as it is added, but becomes
 * a subview only at a stacking; the tests of rebuilding and lifetime therefore watch both kinds
 * through weak pointers.
 */
#include "CandiViewFixture.h"

#include "FrameUpdateTask.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVAnimImageView.h"
#include "ZVCandTextView.h"
#include "ZVCommonTipView.h"
#include "ZVPinyinTextView.h"
#include "ZVTextLayer.h"

#include <QPointer>

#include <functional>

namespace {

// The look a button plays now.
QSharedPointer<AnimationFrames> shownLook(const ZVAnimImageBtn *button)
{
    // Null when nothing plays. The tests compare the pointer, so they see which set of frames the
    // task holds and not merely whether two sets look alike.
    return button->currTask() ? button->currTask()->frames() : nullptr;
}

// The most opaque pixel of a picture, colour unpremultiplied.
QColor mostOpaquePixel(const Image &picture)
{
    const QImage &pixels = picture.qimage();
    // Starts fully transparent and is replaced only by a higher alpha: among equals the first in
    // row order wins, and an empty picture gives transparent black.
    QRgb best = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = pixels.pixel(x, y);
            if (qAlpha(p) > qAlpha(best))
                best = p;
        }
    }
    // The stored channels are scaled by alpha: red at alpha 128 is kept as (128, 0, 0) and comes
    // back as (255, 0, 0). Low alphas lose precision in this, which is why the most opaque pixel
    // is taken.
    return QColor::fromRgba(qUnpremultiply(best));
}

} // namespace

TEST_F(EditorCandiView, TheSampleShowsTheFirstPageOfFiveCandidatesBesideTheComposition)
{
    // Replaces the fixture's paging sample with the editor's own source. The window gets the only
    // lasting reference to it.
    view->setCandiDataSource(QSharedPointer<ZVSkinEditorCandiDataSource>::create());
    const Rect whole = show(sampleSkin());

    EXPECT_GT(whole.size.width, 0);
    EXPECT_GT(whole.size.height, 0);
    EXPECT_EQ(view->frame(), whole);
    EXPECT_FALSE(view->isHidden());
    ZVCandTextView *candidates = view->candisView();
    ASSERT_EQ(candidates->currentPageCandidatesCount(), 5);
    EXPECT_TRUE(candidates->candLayer(0)->string().string().contains(QStringLiteral("测试")));
    EXPECT_TRUE(candidates->candLayer(4)->string().string().contains(QStringLiteral("测")));
    // Nine candidates in all: a page lies after this one, and the sample can page both ways.
    EXPECT_EQ(view->pageUpBtn()->status(), ZVAnimImageBtn::Active);
    EXPECT_EQ(view->pageDownBtn()->status(), ZVAnimImageBtn::Active);
    // With no room for the shadow's length, the skin's cursor offset (3.6, 7.2) truncated, y
    // negated: where the canvas puts the window beside its composition mark.
    EXPECT_EQ(view->anchorPoint(), (Point{3, -7}));
}

struct PagingCase
{
    // When false the window gets a null source and the two answers below no longer count.
    bool hasSource;
    bool canPageUp;
    bool canPageDown;
};

// Each case gets a fresh fixture, so a source removed in one does not carry over to the next.
class EditorCandiViewPaging : public EditorCandiView, public testing::WithParamInterface<PagingCase>
{
};

TEST_P(EditorCandiViewPaging, PageButtonsAreInactiveWhereTheSourceCannotPage)
{
    const PagingCase c = GetParam();
    sample->canPageUp = c.canPageUp;
    sample->canPageDown = c.canPageDown;
    if (!c.hasSource)
        view->setCandiDataSource(nullptr);
    show(sampleSkin());

    // The source {true, false, true} gives an inactive page-up and an active page-down button;
    // {false, true, true} makes both inactive.
    const bool upActive = c.hasSource && c.canPageUp;
    const bool downActive = c.hasSource && c.canPageDown;
    ZVAnimImageBtn *up = view->pageUpBtn();
    ZVAnimImageBtn *down = view->pageDownBtn();
    EXPECT_EQ(up->status(), upActive ? ZVAnimImageBtn::Active : ZVAnimImageBtn::Inactive);
    EXPECT_EQ(down->status(), downActive ? ZVAnimImageBtn::Active : ZVAnimImageBtn::Inactive);
    // The status alone is not enough: the frames being played must belong to it too. An inactive
    // button changes its look but stays visible.
    EXPECT_EQ(shownLook(up), upActive ? up->aniFrames() : up->inactiveAniFrames());
    EXPECT_EQ(shownLook(down), downActive ? down->aniFrames() : down->inactiveAniFrames());
    EXPECT_FALSE(up->isHidden());
    EXPECT_FALSE(down->isHidden());
}

// Each flag is off once while the other two are on, so a button that follows the wrong flag is
// noticed.
INSTANTIATE_TEST_SUITE_P(Sources, EditorCandiViewPaging,
                         testing::Values(PagingCase{true, true, true}, PagingCase{true, false, true},
                                         PagingCase{true, true, false}, PagingCase{false, true, true}));

TEST_F(EditorCandiView, TheWindowsSubViewsAreTheElementsStackedByLevel)
{
    const auto deco = decoration(QStringLiteral("deco.png"), 11, 4);
    show(sampleSkin({deco}));

    ASSERT_EQ(view->adorningViews().size(), 1);
    View *decoView = view->adorningViews().first();
    // In ascending order of level; the decoration of level 4 comes last. The tip view keeps its
    // place in the list although it is hidden.
    const QList<View *> expected{view->bgView(),     view->comTipView(),   view->candisView(),
                                 view->pageUpBtn(), view->pageDownBtn(), decoView};
    EXPECT_EQ(view->subviews(), expected);
    // The tag leads from the view back to the very node it was built from, not to an equal copy.
    EXPECT_EQ(ZVModelObject::sharedObject<ZVImageLayerNode>(decoView->tagObj()), deco);
    EXPECT_TRUE(view->comTipView()->isHidden());
    // The engine needs a composition line, but it never becomes one of the elements.
    ASSERT_NE(view->pinyinView(), nullptr);
    EXPECT_EQ(view->pinyinView()->superview(), nullptr);
    EXPECT_FALSE(view->candisView()->mouseResponsible());
}

TEST_F(EditorCandiView, DecorativeViewsAreFoundByTheirPositionInTheList)
{
    show(sampleSkin({decoration(QStringLiteral("deco.png")), decoration(QStringLiteral("wide.png"))}));
    const QList<View *> views = view->adorningViews();
    ASSERT_EQ(views.size(), 2);

    // With two decorations, -1 and 2 lie just outside the range on either side and give null.
    const struct {
        qint32 index;
        View *expected;
    } cases[] = {{-1, nullptr}, {0, views[0]}, {1, views[1]}, {2, nullptr}};
    for (const auto &c : cases)
        EXPECT_EQ(view->adorningViewAtIndex(c.index), c.expected) << c.index;
}

TEST_F(EditorCandiView, AnAddedDecorationJoinsTheWindowAtTheNextStacking)
{
    show(sampleSkin());
    const auto layer = decoration(QStringLiteral("deco.png"), 11, 0);
    ZVAnimImageView *added = view->addAdorningViewFromNode(layer);

    ASSERT_NE(added, nullptr);
    EXPECT_EQ(view->adorningViews(), QList<View *>{added});
    // The view has its picture's size as soon as it is added, before any layout or stacking.
    EXPECT_EQ(added->frame().size, (Size{8, 8}));
    EXPECT_EQ(ZVModelObject::sharedObject<ZVImageLayerNode>(added->tagObj()), layer);
    EXPECT_EQ(added->superview(), nullptr);

    view->updateViewsLevel();
    EXPECT_EQ(added->superview(), view);
    // Level 0 like the background, after it in the stacking of equal levels.
    EXPECT_EQ(view->subviews().indexOf(added), view->subviews().indexOf(view->bgView()) + 1);
}

TEST_F(EditorCandiView, ShowingASkinAgainRebuildsExactlyItsDecorations)
{
    show(sampleSkin({decoration(QStringLiteral("deco.png")), decoration(QStringLiteral("wide.png"))}));
    // A QPointer becomes null when its object is deleted, so the old views can be checked
    // afterwards without touching freed memory.
    QList<QPointer<View>> before;
    for (View *v : view->adorningViews())
        before.append(v);
    // It has no superview, so deleting the subviews alone would leave it behind.
    before.append(view->addAdorningViewFromNode(decoration(QStringLiteral("deco.png")))); // never stacked

    // Two of the pictures were shown before, now in another order: the views have to follow the
    // new nodes, not be matched to old ones by picture name.
    const QList<QSharedPointer<ZVImageLayerNode>> layers{decoration(QStringLiteral("wide.png")),
                                                         decoration(QStringLiteral("deco.png")),
                                                         decoration(QStringLiteral("tall.png"))};
    show(sampleSkin(layers));

    for (const QPointer<View> &gone : before)
        EXPECT_TRUE(gone.isNull());
    const QList<View *> now = view->adorningViews();
    ASSERT_EQ(now.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ZVModelObject::sharedObject<ZVImageLayerNode>(now[i]->tagObj()), layers[i]);
        EXPECT_EQ(now[i]->superview(), view);
    }
}

struct PlacementCase
{
    // The first digit is the row from the top, the second the column from the left, each 1 to 3:
    // 11 is top left, 21 middle left, 33 bottom right.
    int align;
    // Distances to the background's edges. A centred axis ignores its two: in the 22 case below 5,
    // 7, 4 and 9 move nothing.
    qint64 left, right, top, bottom;
    // The button's (10 x 12) expected origin against the background's frame.
    std::function<Point(const Rect &bg)> origin;
};

TEST_F(EditorCandiView, PlacingAPageButtonFollowsItsAlignmentAndPaddings)
{
    const QSharedPointer<ZVCandViewNode> skin = sampleSkin();
    show(skin);
    const Rect bg = view->bgView()->frame();
    ZVAnimImageBtn *button = view->pageUpBtn();

    // Against a background from (0, 0) to (80, 40), for example, the first case gives (5, 24), as
    // 40 - 4 - 12 is 24, and the third gives (66, 4), as 80 - 4 - 10 is 66.
    const PlacementCase cases[] = {
        {11, 5, 0, 4, 0, [](const Rect &b) { return Point{minX(b) + 5, maxY(b) - 4 - 12}; }},
        {22, 5, 7, 4, 9, [](const Rect &b) { return Point{midX(b) - 5, midY(b) - 6}; }},
        {33, 0, 4, 0, 4, [](const Rect &b) { return Point{maxX(b) - 4 - 10, minY(b) + 4}; }},
        {21, 6, 0, 9, 9, [](const Rect &b) { return Point{minX(b) + 6, midY(b) - 6}; }},
    };
    for (const PlacementCase &c : cases) {
        skin->pageUpNode()->setAlign(c.align);
        skin->pageUpNode()->setPadding(padding(c.left, c.right, c.top, c.bottom));
        // A wrong origin to start from, so that a call that moves nothing fails. The size has to
        // survive.
        button->setFrame(Rect(1, 2, 10, 12));
        const Rect expected(c.origin(bg), Size{10, 12});
        // The new frame is both returned and set on the view, and the two have to agree.
        EXPECT_EQ(view->updateAdoringViewPos(button), expected) << c.align;
        EXPECT_EQ(button->frame(), expected) << c.align;
    }
}

TEST_F(EditorCandiView, ATallMiddleRightDecorationIsPlacedWhereTheLayoutPutsIt)
{
    // The paddings are right 2 and top 3. A middle row would ignore the top padding, so the 3
    // shows in the frame only because the picture is moved to the top.
    const auto tall = decoration(QStringLiteral("tall.png"), 23, 4, padding(0, 2, 3, 0));
    show(sampleSkin({tall}));
    View *tallView = view->adorningViews().first();
    const Rect laidOut = tallView->frame();
    const Rect bg = view->bgView()->frame();
    // Taller than the background picture: top right, and the skin keeps its code.
    EXPECT_EQ(laidOut, Rect(maxX(bg) - 2 - 8, maxY(bg) - 3 - 50, 8, 50));
    EXPECT_EQ(tall->align(), 23);

    // Moved away first: placing it alone has to arrive at the same frame as the full layout.
    tallView->setFrame(Rect(0, 0, 8, 50));
    EXPECT_EQ(view->updateAdoringViewPos(tallView), laidOut);

    // The left column with its padding of 0. The row is already the top one, so the 3 applies as
    // before.
    tall->setAlign(11);
    EXPECT_EQ(view->updateAdoringViewPos(tallView), Rect(minX(bg), maxY(bg) - 3 - 50, 8, 50));
}

TEST_F(EditorCandiView, ReloadedPicturesGiveTheViewTheirSizeAtItsOrigin)
{
    const auto layer = decoration(QStringLiteral("deco.png"));
    show(sampleSkin({layer}));
    auto *decoView = static_cast<ZVAnimImageView *>(view->adorningViews().first());
    // Read before the reload, because only the size may change: from 8 x 8 to 20 x 10, growing
    // from the lower left corner.
    const Point origin = decoView->frame().origin;

    layer->imageNodes().first()->setImgName(QStringLiteral("wide.png"));
    const Rect reloaded = view->updateAnimationViewImages(decoView);

    EXPECT_EQ(reloaded, Rect(origin, Size{20, 10}));
    EXPECT_EQ(decoView->frame(), reloaded);
    // The colour shows that the picture itself was exchanged, not just the size of the view.
    EXPECT_EQ(mostOpaquePixel(decoView->firstFrame()), QColor(255, 128, 0));
    ASSERT_NE(decoView->currTask(), nullptr);
    // The running animation has to switch to the new frames as well, or the old picture would go
    // on playing.
    EXPECT_EQ(decoView->currTask()->frames(), decoView->aniFrames());
}

TEST_F(EditorCandiView, BuiltInPageArrowsTakeTheCandidateColour)
{
    // Page pictures the source does not have: the built-in arrows stand in.
    const QSharedPointer<ZVCandViewNode> skin = sampleSkin();
    skin->setPageUpNode(imageLayer({"none0", "none1", "none2", "none3"}, 13, nullptr, 2));
    skin->setPageDownNode(imageLayer({"none0", "none1", "none2", "none3"}, 33, nullptr, 3));
    show(skin);

    view->updateDefaultPageBtnColor(Color::deviceRGB(1, 0, 0));
    for (ZVAnimImageBtn *button : {view->pageUpBtn(), view->pageDownBtn()}) {
        // Both looks are opened below, so the test stops here if either is absent.
        ASSERT_TRUE(button->aniFrames() && button->inactiveAniFrames());
        const QColor normal = mostOpaquePixel(button->aniFrames()->frames().first().image());
        EXPECT_EQ(normal, QColor(255, 0, 0));
        const QColor inactive = mostOpaquePixel(button->inactiveAniFrames()->frames().first().image());
        // rgb() leaves alpha out, so only the colour is compared here. The inactive arrow differs
        // in opacity alone: 97 of 255 is about 0.38, with 1 allowed for rounding.
        EXPECT_EQ(inactive.rgb(), QColor(255, 0, 0).rgb());
        EXPECT_NEAR(inactive.alpha(), 97, 1);
        // Played again, in the look of the button's state.
        EXPECT_EQ(shownLook(button), button->aniFrames());
    }
}

TEST(EditorCandiViewLifetime, TheWindowKeepsItsDataSourceAndItsDecorationsUntilItGoes)
{
    // Made without the fixture, whose destructor would delete the window a second time.
    auto *view = new ZVSkinEditorCandiView();
    // Weak pointers watch the sources without keeping them alive. Once the block below ends, the
    // window's own reference is what remains.
    QWeakPointer<ZVCandidateDataSourceProtocol> first;
    QWeakPointer<ZVCandidateDataSourceProtocol> second;
    {
        auto a = QSharedPointer<PagingSample>::create();
        auto b = QSharedPointer<PagingSample>::create();
        first = a;
        second = b;
        view->setCandiDataSource(a);
        // Setting the same source again must not leave an extra reference, or it would outlive its
        // replacement by b.
        view->setCandiDataSource(a);
        EXPECT_FALSE(first.isNull());
        view->setCandiDataSource(b);
    }
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(view->candisView()->dataSource(), second.toStrongRef().data());

    view->showSkin(sampleSkin(), samplePictures());
    view->updateView();
    // The window still fills its page of five although the test has let go of the source.
    EXPECT_EQ(view->candisView()->currentPageCandidatesCount(), 5);
    // Never stacked, so it is no subview: the window has to delete it by way of its list of
    // decorations.
    const QPointer<ZVAnimImageView> unstacked = view->addAdorningViewFromNode(decoration(QStringLiteral("deco.png")));
    ASSERT_FALSE(unstacked.isNull());

    delete view;
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(unstacked.isNull());
}
