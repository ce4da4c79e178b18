/*
 * Checks what the engine takes from a skin and its pictures, and what it uses instead when they
 * are absent. Handing the skin over fills the sub views with frames, colours, fonts and shadows,
 * so many tests look at them right after setSkin(); rects of the background and the decorations
 * are checked only after an update() has laid them out. Decorations are reached by index, and the
 * index must stay the same in the engine and in the window. The first test covers the base engine,
 * which leaves its window alone.
 */
#include "EngineFixture.h"

#include "KeyValueCoding.h"
#include "ZVSkinLayoutEngine.h"

#include <QPointer>

namespace {

// The row counts from the image's top, unlike the layout's y, and fractions are cut off.
QColor pixelOf(const Image &image, double x, double yFromTop)
{
    return image.qimage().pixelColor(int(x), int(yFromTop));
}

// Missing frames give an empty size, so a comparison fails with a message instead of crashing the
// test.
Size sizeOf(const QSharedPointer<AnimationFrames> &frames)
{
    return frames ? frames->size() : Size();
}

} // namespace

TEST(SkinLayoutEngine, TheBaseEngineLaysOutNothingAndOwnsNoWindow)
{
    TestCandidates model;
    // The QPointer becomes null when the window is destroyed, which is how the test sees whether
    // the engine deleted it.
    QPointer<ZVCandidatesView3> window = new ZVCandidatesView3(Rect(0, 0, 1, 1));
    window->setDataSource(&model);
    window->setFrame(Rect(5, 6, 70, 80));
    const QList<View *> order = window->subviews();
    {
        // The engine ends with this block, so the checks after it also cover its destructor.
        ZVSkinLayoutEngine engine;
        engine.setCandiView(window.data());
        EXPECT_EQ(engine.layoutEverything(), Rect());
        EXPECT_EQ(engine.layoutVMode(true), Rect());
        engine.updateView();
        engine.releaseSkinResource();
        // The base engine ignores the font it is given and goes on answering the system font of
        // size 16.
        engine.setCurrentFont(Font::named(QStringLiteral("DejaVuSans-Bold"), 30));
        EXPECT_EQ(engine.currentFont(), Font::systemFont(16));
    }
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frame(), Rect(5, 6, 70, 80));
    EXPECT_EQ(window->subviews(), order);

    // A window that goes first is not seen any more.
    ZVSkinLayoutEngine engine;
    engine.setCandiView(window.data());
    // The engine is still alive and was told nothing, yet it has to answer null from here on and
    // its layout must stay callable.
    delete window.data();
    EXPECT_EQ(engine.candiView(), nullptr);
    EXPECT_EQ(engine.candiViewLayout(), nullptr);
    EXPECT_EQ(engine.layoutEverything(), Rect());
}

// Nothing is laid out in this test: all these values are in place as soon as the skin has been
// set.
TEST_F(MacEngine, TheSkinsOwnLookGoesToTheSubViews)
{
    skin->bgNode()->setShadowNode(shadowNode(2, Point{1, -1}));
    // The last argument turns this shadow off, so the candidates view reports none although a
    // radius and an offset are given.
    skin->candLayerNode()->setShadowNode(shadowNode(4, Point{0, -2}, false));
    window->setDisableShadowLengthPadding(true);
    setSkin();

    ZVAnimBackgroundView *bg = window->bgView();
    ASSERT_TRUE(bg->aniFrames());
    EXPECT_EQ(bg->maxImageSize(), Size(60, 40));
    // The stretchable middle leaves 10 on each side: 60 - 20 = 40 wide and 40 - 20 = 20 high.
    EXPECT_EQ(bg->aniFrames()->centerRect(), Rect(10, 10, 40, 20));
    EXPECT_EQ(window->layer()->shadowRadius(), 2);
    EXPECT_TRUE(window->shadowAvailable());
    ZVCandTextView *cands = window->candisView();
    EXPECT_FALSE(cands->shadowAvailable());
    EXPECT_EQ(cands->candiColor(), Color::deviceRGB(0, 0, 0));
    EXPECT_EQ(cands->selectedCandiColor(), Color::deviceRGB(1, 0, 0));
    EXPECT_EQ(cands->margin(), (_ZVPadding{5, 6, 7, 8}));
    EXPECT_EQ(engine().pageUpDownColor(), Color::deviceRGB(0, 0, 0));
    EXPECT_EQ(engine().skinFont().fontName(), QStringLiteral("DejaVuSans"));
    EXPECT_EQ(TextAttributes::fontOf(cands->candsAttr()).fontName(), QStringLiteral("DejaVuSans"));
    // The skin colour is the picture's middle.
    EXPECT_EQ(cands->skinColor(), Color::deviceRGB(230 / 255.0, 230 / 255.0, 230 / 255.0, 1));
    // Shadow room off: the cursor offset only truncated, y negated.
    EXPECT_EQ(engine().anchorPoint(), (Point{2, -4}));
    // Pictures are asked by node from a source that picks by node, else by name.
    EXPECT_GT(pictures->byNode, 0);
    EXPECT_EQ(pictures->byName, 0);
    // This source holds the same pictures but offers them by name only. The background must come
    // out the same, with the other counter still at zero.
    auto named = QSharedPointer<NamedPictures>::create();
    named->memory.pictures = pictures->pictures;
    window->setMacSkin(skin, named);
    EXPECT_EQ(window->bgView()->maxImageSize(), Size(60, 40));
    EXPECT_EQ(named->memory.byNode, 0);
    EXPECT_GT(named->memory.byName, 0);
}

TEST_F(MacEngine, WithoutABackgroundPictureTheBuiltInLookIsUsed)
{
    // The skin still names these pictures; only the source no longer has them. That is enough to
    // bring in the built-in look, for the background and for the page-up button separately.
    pictures->pictures.remove(QStringLiteral("bg.png"));
    for (int i = 0; i < 4; ++i)
        pictures->pictures.remove(QStringLiteral("up%1").arg(i));
    setSkin();

    ZVAnimBackgroundView *bg = window->bgView();
    ASSERT_TRUE(bg->aniFrames());
    // The built-in background is 16 x 16 with fixed borders of 3, which leaves a stretchable
    // middle of 16 - 6 = 10 each way.
    EXPECT_EQ(bg->maxImageSize(), Size(16, 16));
    EXPECT_EQ(bg->aniFrames()->centerRect(), Rect(3, 3, 10, 10));
    ZVCandTextView *cands = window->candisView();
    // The margins belong to the background's look, so the skin's own 5, 6, 7, 8 give way to the
    // built-in ones together with its colours.
    EXPECT_EQ(cands->margin(), (_ZVPadding{11, 5, 4, 5}));
    EXPECT_EQ(cands->selectedCandiColor(), Color::calibratedRGB(0, 128 / 255.0, 1, 1));
    EXPECT_EQ(cands->candiColor(), Color::black().withAlpha(0.8));
    // This fallback is 18, while a window with no skin, or a skin whose candidates have no font,
    // gets 16.
    EXPECT_EQ(engine().skinFont(), Font::systemFont(18));
    // The skin's own font still decides the candidates' font.
    EXPECT_EQ(TextAttributes::fontOf(cands->candsAttr()).fontName(), QStringLiteral("DejaVuSans"));
    EXPECT_EQ(window->layer()->shadowRadius(), 3);
    EXPECT_EQ(window->layer()->shadowOffset(), Size(0, -5));
    EXPECT_TRUE(window->shadowAvailable());
    // (0, 1) moved by the shadow room: a = 6, b = -6, c = 1.
    EXPECT_EQ(engine().anchorPoint(), (Point{-6, 0}));

    // The page-up button's missing pictures: the built-in triangle in blue, inactive in blue at
    // 97/255; no hover and no pressed look.
    EXPECT_EQ(engine().pageUpDownColor(), Color::systemBlue());
    EXPECT_EQ(engine().pageUpDownDisabledColor(), Color::calibratedRGB(0, 122 / 255.0, 1, 0.3803921639919281));
    ZVAnimImageBtn *up = window->pageUpBtn();
    EXPECT_EQ(up->maxImageSize(), Size(14, 18));
    EXPECT_EQ(up->frame().size, Size(14, 18));
    EXPECT_FALSE(up->hoverAniFrames());
    EXPECT_FALSE(up->pressAniFrames());
    ASSERT_TRUE(up->inactiveAniFrames());
    // Row 9 is the middle of the 18 rows, where the triangle is widest, so column 6 lies well
    // inside it.
    const QColor tip = pixelOf(up->firstFrame(), 6, 9);
    EXPECT_EQ(tip, QColor(0, 122, 255));
    EXPECT_NEAR(pixelOf(up->inactiveAniFrames()->frames().first().image(), 6, 9).alpha(), 97, 1);
    EXPECT_EQ(pixelOf(up->firstFrame(), 11, 9).alpha(), 0); // right of the base: the triangle points left
    // The page-down button's own pictures, each tagged with its node.
    ZVAnimImageBtn *down = window->pageDownBtn();
    EXPECT_EQ(sizeOf(down->hoverAniFrames()), Size(10, 12));
    // The second picture node of the layer is the hover look. The frames carry that node, while
    // the button itself carries the whole layer.
    EXPECT_EQ(kvc::objectFromVariant(down->hoverAniFrames()->tagObj()), skin->pageDownNode()->imageNodes()[1].data());
    EXPECT_EQ(kvc::objectFromVariant(down->tagObj()), skin->pageDownNode().data());
}

TEST_F(MacEngine, NoSkinAtAllStillLaysOutTheBuiltInWindow)
{
    window->setMacSkin(nullptr, nullptr);
    EXPECT_EQ(window->bgView()->maxImageSize(), Size(16, 16));
    EXPECT_EQ(engine().skinFont(), Font::systemFont(16));
    const Rect whole = update();
    EXPECT_EQ(whole.origin, Point());
    // The built-in picture is only 16 wide, so a wider window shows that the candidates were
    // measured and not just the picture.
    EXPECT_GT(whole.size.width, 16);
    EXPECT_FALSE(window->isHidden());
}

// The candidates' font is looked for in this order: the user's, the one in the skin's candidate
// style, the system font of size 16. The engine's skinFont() leaves out the first step, so the
// user's font does not change it.
TEST_F(MacEngine, TheUsersFontWinsAndNoFontAnywhereGivesTheSystemFont)
{
    model.userFont = Font::named(QStringLiteral("DejaVuSerif"), 20);
    setSkin();
    EXPECT_EQ(TextAttributes::fontOf(window->candisView()->candsAttr()), model.userFont);
    EXPECT_EQ(engine().skinFont().fontName(), QStringLiteral("DejaVuSans"));

    model.userFont = Font();
    // An empty style takes away the skin's font as well, so nothing is left but the system font.
    skin->candLayerNode()->setStyle({});
    setSkin();
    EXPECT_EQ(TextAttributes::fontOf(window->candisView()->candsAttr()), Font::systemFont(16));
    EXPECT_EQ(engine().skinFont(), Font::systemFont(16));
}

// A page button needs a picture for each of its four looks. With three it takes none of them, so
// old and new pictures are not mixed.
TEST_F(MacEngine, PageButtonsWithTooFewPicturesKeepTheirLooks)
{
    setSkin();
    ZVAnimImageBtn *up = window->pageUpBtn();
    const QSharedPointer<AnimationFrames> normal = up->aniFrames();
    const QSharedPointer<AnimationFrames> hover = up->hoverAniFrames();
    // Both must exist, or the comparisons below would hold for two null pointers.
    ASSERT_TRUE(normal && hover);
    EXPECT_EQ(up->frame().size, Size(10, 12));

    skin->setPageUpNode(imageLayer({"deco.png", "deco.png", "deco.png"}, 13));
    setSkin();
    // These compare pointers: the button has to keep the very same frames, not equal ones loaded
    // again.
    EXPECT_EQ(up->aniFrames(), normal);
    EXPECT_EQ(up->hoverAniFrames(), hover);
    EXPECT_EQ(up->frame().size, Size(10, 12));
    // A plain picture view needs one picture only.
    auto *view = new ZVAnimImageView();
    EXPECT_TRUE(engine().setupViewImages(view, skin->pageUpNode()));
    EXPECT_EQ(view->frame().size, Size(8, 8));
    // A layer with no pictures is answered with false, so the caller can tell that the view was
    // not set up.
    EXPECT_FALSE(engine().setupViewImages(view, imageLayer({}, 0)));
    delete view;
}

// Setting the page colour derives the inactive colour from it, with the same red, green and blue
// at alpha 97/255. Setting an equal colour again must not do so, or an inactive colour chosen
// separately would be lost.
TEST_F(MacEngine, APageColourChangesTheInactiveColourOnlyWhenItDiffers)
{
    engine().setPageUpDownColor(Color::deviceRGB(0.2, 0.4, 0.6, 1));
    const auto disabled = engine().pageUpDownDisabledColor();
    // The division is done in float and then widened, giving 0.3803921639919281. A division in
    // double would give a slightly different alpha.
    EXPECT_EQ(disabled, Color::calibratedRGB(0.2, 0.4, 0.6, double(97.0f / 255.0f)));
    // White serves as a mark: it survives the same page colour and is replaced once the blue part
    // changes from 0.6 to 0.7.
    engine().setPageUpDownDisabledColor(Color::white());
    engine().setPageUpDownColor(Color::deviceRGB(0.2, 0.4, 0.6, 1));
    EXPECT_EQ(engine().pageUpDownDisabledColor(), Color::white());
    engine().setPageUpDownColor(Color::deviceRGB(0.2, 0.4, 0.7, 1));
    EXPECT_EQ(engine().pageUpDownDisabledColor(), Color::calibratedRGB(0.2, 0.4, 0.7, double(97.0f / 255.0f)));
}

TEST_F(MacEngine, TheSkinColourAndMarginsComeFromTheBackgroundsEdges)
{
    // 20 x 12: rows 0-1 and 9-11 transparent, in between 4 transparent columns at the left,
    // 3 black ones at the right, and a middle of (200, 100, 50).
    QImage pixels(20, 12, QImage::Format_RGBA8888_Premultiplied);
    // A new QImage has undefined contents, so the border has to be cleared before the middle is
    // painted.
    pixels.fill(Qt::transparent);
    for (int y = 2; y < 9; ++y) {
        for (int x = 4; x < 20; ++x)
            pixels.setPixelColor(x, y, x >= 17 ? QColor(0, 0, 0) : QColor(200, 100, 50));
    }
    pictures->pictures.insert(QStringLiteral("bg.png"), Image::fromQImage(pixels));
    setSkin();
    // The colour is read from the middle of the picture, around column 10 and row 6, which lies in
    // the painted part. The margins count the columns before that part on either side, whether
    // they are transparent or black.
    EXPECT_EQ(window->candisView()->skinColor(), Color::deviceRGB(200 / 255.0, 100 / 255.0, 50 / 255.0, 1));
    EXPECT_EQ(window->bgView()->leftMargin(), 4);
    EXPECT_EQ(window->bgView()->rightMargin(), 3);
}

// The arrows are drawn when the skin is set, even though V mode is off, and in the red of the
// selected candidate.
TEST_F(MacEngine, VModeArrowsAreDrawnInTheSelectedColour)
{
    setSkin();
    const auto active = window->pageUpBtn()->vModeActiveAniFrames();
    const auto inactive = window->pageDownBtn()->vModeInactiveAniFrames();
    ASSERT_TRUE(active && inactive);
    EXPECT_EQ(active->size(), Size(6, 9));
    // The left chevron's point is at (0, h/2); its open ends at the right.
    const QColor point = pixelOf(active->frames().first().image(), 0, 4);
    // The limits are loose because smoothed edges make the pixel at the point partly transparent.
    // The arrow is 9 high, so its point is in row 4.
    EXPECT_GT(point.alpha(), 100);
    EXPECT_GT(point.red(), 200);
    EXPECT_EQ(point.green(), 0);
    // The right chevron's point, at alpha 0.5.
    const QColor rightPoint = pixelOf(inactive->frames().first().image(), 5, 4);
    EXPECT_GT(rightPoint.alpha(), 30);
    // Alpha 0.5 is about 127 of 255, so a value under 140 tells the inactive arrow from a fully
    // opaque one.
    EXPECT_LT(rightPoint.alpha(), 140);
    EXPECT_EQ(pixelOf(inactive->frames().first().image(), 0, 4).alpha(), 0);
}

// Code 23 is middle right and 13 top right. The engine keeps the changed code for itself, as the
// skin's node may be saved or edited and must still say 23.
TEST_F(MacEngine, ATallMiddleRightDecorationIsPlacedTopRightWithoutChangingTheSkin)
{
    auto tall = imageLayer({"tall.png"}, 23, padding(0, 2, 3, 0), 4);
    auto small = imageLayer({"deco.png"}, 23, padding(0, 2, 3, 0), 4);
    skin->setCharNodesArr({tall, small});
    setSkin();
    update();

    EXPECT_EQ(tall->align(), 23);
    EXPECT_EQ(engine().alignOfAdorningWithIndex(0), 13);
    EXPECT_EQ(engine().alignOfAdorningWithIndex(1), 23);
    const Rect bg = engine().bgRect();
    const Rect tallRect = engine().rectOfAdorningWithIndex(0);
    const Rect smallRect = engine().rectOfAdorningWithIndex(1);
    // Measured from the top right corner with the right padding of 2 and the top padding of 3, for
    // a picture of 8 x 50. The small one stays in the middle row, where the top padding has no
    // effect.
    EXPECT_EQ(tallRect, Rect(bg.origin.x + bg.size.width - 2 - 8, bg.origin.y + bg.size.height - 3 - 50, 8, 50));
    EXPECT_EQ(smallRect, Rect(bg.origin.x + bg.size.width - 2 - 8, bg.origin.y + (bg.size.height - 8) / 2, 8, 8));
    // Each decorative view carries its layer and shows at its rect.
    View *view = window->adorningViewAtIndex(0);
    EXPECT_EQ(kvc::objectFromVariant(view->tagObj()), tall.data());
    EXPECT_EQ(view->frame(), tallRect);
    EXPECT_EQ(view->superview(), window);

    // The user picks another alignment, and then middle-right again: each is used as it is.
    tall->setAlign(11);
    update();
    EXPECT_EQ(engine().rectOfAdorningWithIndex(0).origin.x, engine().bgRect().origin.x);
    tall->setAlign(23);
    update();
    // The move to the top applies to the alignment the skin came with. Once the user has changed
    // it, 23 means the middle even for the tall picture.
    EXPECT_EQ(engine().alignOfAdorningWithIndex(0), 23);
    const Rect later = engine().bgRect();
    EXPECT_EQ(engine().rectOfAdorningWithIndex(0).origin.y, later.origin.y + (later.size.height - 50) / 2);
}

// The left padding of each layer is i % 40, so a rect can be traced to its layer: the last one,
// 299, starts 19 from the left edge.
TEST_F(MacEngine, DecorationsBeyondAnyFixedTableAreLaidOut)
{
    QList<QSharedPointer<ZVImageLayerNode>> layers;
    for (int i = 0; i < 300; ++i)
        layers.append(imageLayer({"deco.png"}, 11, padding(i % 40, 0, 0, 0)));
    skin->setCharNodesArr(layers);
    setSkin();
    update();

    EXPECT_EQ(engine().adorningCount(), 300);
    EXPECT_EQ(engine().rectOfAdorningWithIndex(299).size, Size(8, 8));
    EXPECT_EQ(engine().rectOfAdorningWithIndex(299).origin.x, engine().bgRect().origin.x + 299 % 40);
    EXPECT_EQ(window->adorningViewAtIndex(299)->frame(), engine().rectOfAdorningWithIndex(299));
    // An index just past the end or below zero is answered with an empty rect.
    EXPECT_EQ(engine().rectOfAdorningWithIndex(300), Rect());
    EXPECT_EQ(engine().rectOfAdorningWithIndex(-1), Rect());
}

// The view and its node are removed separately, the view from the window and the node from the
// skin, and the engine has to follow both.
TEST_F(MacEngine, ARemovedDecorationLeavesTheOthersWithTheirOwnLayers)
{
    auto first = imageLayer({"deco.png"}, 11, nullptr, 4);
    auto second = imageLayer({"tall.png"}, 33, nullptr, 4);
    skin->setCharNodesArr({first, second});
    setSkin();
    update();

    // The editor's canvas takes the first one out of the window and the skin.
    window->removeAdorningView(window->adorningViewAtIndex(0));
    skin->removeCharNode(first);
    update();

    EXPECT_EQ(engine().adorningCount(), 1);
    const Rect bg = engine().bgRect();
    const Rect rect = engine().rectOfAdorningWithIndex(0);
    // Index 0 now belongs to the second layer, with its own 8 x 50 picture and its own bottom
    // right place. A rect of 8 x 8 at the top left would mean that the removed layer was still
    // being used.
    EXPECT_EQ(rect, Rect(bg.origin.x + bg.size.width - 8, bg.origin.y, 8, 50));
    EXPECT_EQ(window->adorningViewAtIndex(0)->frame(), rect);
    EXPECT_EQ(engine().rectOfAdorningWithIndex(1), Rect());

    // One added afterwards follows it.
    ZVAnimImageView *added = engine().addAdorningViewFromNode(imageLayer({"deco.png"}, 22));
    // The new view goes to the end, at index 1, and gets its place only with the next update.
    EXPECT_EQ(window->adorningViewAtIndex(1), added);
    update();
    EXPECT_EQ(added->frame(), engine().rectOfAdorningWithIndex(1));
}
