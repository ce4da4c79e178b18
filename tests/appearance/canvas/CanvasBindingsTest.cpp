#include "CanvasFixture.h"

#include "KeyValueCoding.h"
#include "TextAttributes.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVGuideLayer.h"

#include <cmath>

namespace {

struct AlignCase
{
    // The dropped 20 x 20 rect, relative to the background's centre.
    double dx, dy;
    int align;
    int lines;
    // The paddings written (-1: left as it was, 99).
    qint64 left, right, top, bottom;
};

} // namespace

class CanvasAlignment : public Canvas, public testing::WithParamInterface<AlignCase>
{
};

TEST_P(CanvasAlignment, IsDerivedFromWhereTheElementWasDropped)
{
    const AlignCase c = GetParam();
    show(sampleSkin());
    const QSharedPointer<ZVImageLayerNode> node = decoration(QStringLiteral("deco.png"), 11, 4, padding(99, 99, 99, 99));
    const Rect bg = candiView()->bgView()->frame();
    const Rect dropped(midX(bg) + c.dx - 10, midY(bg) + c.dy - 10, 20, 20);
    EXPECT_EQ(canvas->autoSetPaddingAndAlign(node, dropped), c.lines);
    EXPECT_EQ(node->align(), c.align);
    auto expected = [](qint64 v, qint64 written) { return v < 0 ? 99 : written; };
    EXPECT_EQ(node->padding()->leftPadding(), expected(c.left, qint64(std::trunc(minX(dropped) - minX(bg)))));
    EXPECT_EQ(node->padding()->rightPadding(), expected(c.right, qint64(std::trunc(maxX(bg) - maxX(dropped)))));
    EXPECT_EQ(node->padding()->topPadding(), expected(c.top, qint64(std::trunc(maxY(bg) - maxY(dropped)))));
    EXPECT_EQ(node->padding()->bottomPadding(), expected(c.bottom, qint64(std::trunc(minY(dropped) - minY(bg)))));
    // The candidate text is aligned only for its guide lines: nothing is written.
    EXPECT_EQ(canvas->autoSetPaddingAndAlign(nullptr, dropped), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Drops, CanvasAlignment,
                         testing::Values(
                             // Right of the centre by 5, level with it: middle right, the horizontal line.
                             AlignCase{5, 0, 23, ZVGuideLayer::kHorizontalLine, -1, 0, -1, -1},
                             // Half a point off the centre snaps onto it: both lines.
                             AlignCase{0.5, 0, 22, ZVGuideLayer::kVerticalLine | ZVGuideLayer::kHorizontalLine, -1, -1, -1, -1},
                             // Up and left: top left, no line.
                             AlignCase{-20, 8, 11, 0, 0, -1, 0, -1},
                             // Down and right: bottom right.
                             AlignCase{3, -4, 33, 0, -1, 0, -1, 0}));

TEST_F(Canvas, ACentredDragShowsTheGuideLinesUntilTheRelease)
{
    show(sampleSkin({decoration(QStringLiteral("deco.png"), 11, 4, padding(2, 0, 2, 0))}));
    View *deco = decorationView(0);
    canvas->selectView(deco);
    const Rect bg = candiView()->bgView()->frame();
    const Point start = centre(deco->frame());
    press(onScreen(start));
    drag(Point{midX(bg), midY(bg)});
    // Snapped onto the background's centre (the node says 22), the guide over both.
    EXPECT_EQ(skin->charNodesArr().first()->align(), 22);
    EXPECT_EQ(centre(deco->frame()), centre(bg));
    EXPECT_FALSE(canvas->gudLayer()->isHidden());
    EXPECT_EQ(canvas->gudLayer()->lineType(), 3);
    EXPECT_EQ(canvas->gudLayer()->frame(), unionRect(bg, deco->frame()));
    release(Point{midX(bg), midY(bg)});
    EXPECT_TRUE(canvas->gudLayer()->isHidden());
}

TEST_F(Canvas, APaddingFromASettingsPageFitsTheBackgroundAroundTheText)
{
    show(sampleSkin());
    ZVCandTextView *text = candiView()->candisView();
    ZVAnimBackgroundView *bg = candiView()->bgView();
    const Rect textFrame = text->frame();
    const QSharedPointer<ZVSkinPadding> pads = skin->candLayerNode()->padding();

    // Wider by 12 on the left; as high as its 40-point picture, more than text and paddings.
    ASSERT_LT(textFrame.size.height + 12, 40);
    pads->setLeftPadding(20);
    EXPECT_EQ(text->frame(), textFrame);
    EXPECT_EQ(bg->frame(), Rect(minX(textFrame) - 20, minY(textFrame) - 6, textFrame.size.width + 50, 40));
    EXPECT_FLOAT_EQ(canvas->candiPadding(ZVCandiEditorView::Left), 20);
    // The page buttons hang on the background: page-down 4 from its right and bottom edges.
    EXPECT_EQ(candiView()->pageDownBtn()->frame().origin, (Point{maxX(bg->frame()) - 4 - 10, minY(bg->frame()) + 4}));

    // Never smaller than its picture: a top padding that would make it so is raised.
    pads->setTopPadding(-20);
    EXPECT_EQ(bg->frame().size.height, 40);
    EXPECT_EQ(pads->topPadding(), qint64(40 - textFrame.size.height - 6));
    EXPECT_EQ(maxY(bg->frame()), maxY(textFrame) + pads->topPadding());
}

TEST_F(Canvas, UndoingATextDragMovesOnlyTheText)
{
    show(sampleSkin());
    ZVCandTextView *text = candiView()->candisView();
    const Rect bgFrame = candiView()->bgView()->frame();
    const Rect textFrame = text->frame();
    canvas->selectView(text);
    dragContent(centre(textFrame), -5, 3);
    EXPECT_EQ(text->frame(), offsetRect(textFrame, -5, 3));
    EXPECT_EQ(skin->candLayerNode()->padding()->leftPadding(), 3);
    EXPECT_EQ(skin->candLayerNode()->padding()->bottomPadding(), 9);

    undo()->undo();
    EXPECT_EQ(text->frame(), textFrame);
    EXPECT_EQ(candiView()->bgView()->frame(), bgFrame);
    EXPECT_EQ(skin->candLayerNode()->padding()->leftPadding(), 8);
    EXPECT_EQ(stack()->count(), 0);
}

TEST_F(Canvas, TheBackgroundFollowsItsPictureStretchAndScale)
{
    show(sampleSkin());
    ZVAnimBackgroundView *bg = candiView()->bgView();
    const QSharedPointer<ZVImageNode> picture = skin->bgNode()->imgNode();

    // Stretch types are h x 2 + v.
    picture->setStretchTypeH(1);
    picture->setStretchTypeV(0);
    ASSERT_EQ(bg->aniFrames()->scaleTpye(), 2);
    picture->setStretchTypeV(1);
    EXPECT_EQ(bg->aniFrames()->scaleTpye(), 3);
    picture->setStretchTypeH(0);
    EXPECT_EQ(bg->aniFrames()->scaleTpye(), 1);
    EXPECT_EQ(canvas->bgViewStretchTypeV(), 1);

    picture->setStretchCenter(Rect(5, 5, 30, 30));
    EXPECT_EQ(bg->aniFrames()->centerRect(), Rect(5, 5, 30, 30));

    // The "@2x" file of the pair: half its pixel size, its stretch kept.
    pictures->pictures.insert(QStringLiteral("bg@2x.png"), solidPicture(160, 120, QColor(200, 200, 250)));
    picture->setSeRetinaImageName(QStringLiteral("bg@2x.png"));
    picture->setImgName(QStringLiteral("bg@2x.png"));
    EXPECT_EQ(canvas->bgViewImageName(), QStringLiteral("bg@2x.png"));
    EXPECT_EQ(bg->maxImageSize(), (Size{80, 60}));
    EXPECT_EQ(bg->aniFrames()->scaleTpye(), 1);
    EXPECT_GE(bg->frame().size.height, 60);
    EXPECT_EQ(canvas->selectedView(), bg);
}

TEST_F(Canvas, ShadowsAndColoursOfTheModelReachTheWindow)
{
    show(sampleSkin());
    skin->bgNode()->shadowNode()->setRadius(9);
    EXPECT_FLOAT_EQ(candiView()->shadowR(), 9);
    const Color blue = Color::deviceRGB(0, 0, 1);
    skin->bgNode()->shadowNode()->setColor(blue);
    EXPECT_EQ(candiView()->shadowColor(), std::optional<Color>(blue));

    const Color green = Color::deviceRGB(0, 0.5, 0);
    QVariantMap style = skin->candLayerNode()->style();
    style.insert(TextAttributes::foregroundColor, QVariant::fromValue(green));
    skin->candLayerNode()->setStyle(style);
    EXPECT_EQ(candiView()->candisView()->candiColor(), green);
    EXPECT_EQ(candiView()->macSkinEngine().pageUpDownColor(), std::optional<Color>(green));

    // A font from the candidate page: both styles, and the text view's new size.
    style.insert(TextAttributes::font, QVariant::fromValue(Font::named(QStringLiteral("DejaVuSans"), 30)));
    skin->candLayerNode()->setStyle(style);
    EXPECT_DOUBLE_EQ(candiView()->candisView()->fontSize(), 30);
    EXPECT_DOUBLE_EQ(TextAttributes::fontOf(skin->candLayerNode()->hotStyle()).pointSize(), 30);
    EXPECT_EQ(candiView()->candisView()->frame().size, candiView()->candisView()->layoutRect().size);
    EXPECT_EQ(canvas->selectedView(), candiView()->candisView());
}

TEST_F(Canvas, PagePicturePlacementsAndNamesFollowTheModel)
{
    show(sampleSkin({decoration(QStringLiteral("deco.png"), 11, 4, padding(2, 0, 2, 0))}));
    ZVAnimImageBtn *pageUp = candiView()->pageUpBtn();
    const Rect bg = candiView()->bgView()->frame();
    skin->pageUpNode()->setAlign(31);
    skin->pageUpNode()->padding()->setLeftPadding(6);
    EXPECT_EQ(pageUp->frame().origin, (Point{minX(bg) + 6, minY(bg)}));
    EXPECT_EQ(canvas->selectedView(), pageUp);

    // A new picture name is taken a moment later, once its twin names are written too.
    View *deco = decorationView(0);
    skin->charNodesArr().first()->imageNodes().first()->setImgName(QStringLiteral("wide.png"));
    EXPECT_EQ(deco->frame().size, (Size{8, 8}));
    clock->advance(10);
    EXPECT_EQ(deco->frame().size, (Size{8, 8}));
    clock->advance(10);
    EXPECT_EQ(deco->frame().size, (Size{20, 10}));
    pictures->pictures.insert(QStringLiteral("up9"), solidPicture(14, 14, QColor(9, 9, 9)));
    skin->pageUpNode()->imageNodes().first()->setImgName(QStringLiteral("up9"));
    clock->advance(20);
    EXPECT_EQ(pageUp->frame().size, (Size{14, 14}));
}

TEST_F(Canvas, ATallMiddleRightPictureStaysWhereItIsDropped)
{
    const auto tall = decoration(QStringLiteral("tall.png"), 23, 4, padding(0, 2, 3, 0));
    show(sampleSkin({tall}));
    View *view = decorationView(0);
    const Rect bg = candiView()->bgView()->frame();
    // Taller than the background: drawn top right, the skin keeps 23.
    const Rect drawn = view->frame();
    ASSERT_EQ(drawn, Rect(maxX(bg) - 2 - 8, maxY(bg) - 3 - 50, 8, 50));
    canvas->selectView(view);
    // Dropped level with the background's centre: middle right, as the model says.
    dragContent(centre(drawn), -4, midY(bg) - midY(drawn));
    const Rect dropped = offsetRect(drawn, -4, midY(bg) - midY(drawn));
    EXPECT_EQ(view->frame(), dropped);
    EXPECT_EQ(tall->align(), 23);
    EXPECT_EQ(tall->padding()->rightPadding(), 6);
    // Placed again (the background moves), it keeps the spot the model now says.
    skin->candLayerNode()->padding()->setBottomPadding(10);
    EXPECT_EQ(maxX(view->frame()), maxX(candiView()->bgView()->frame()) - 6);
    EXPECT_EQ(midY(view->frame()), midY(candiView()->bgView()->frame()));
}
