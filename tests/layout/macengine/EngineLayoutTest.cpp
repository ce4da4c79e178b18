/*
 * Checks where the Mac engine puts the parts of the candidate window and what an update then does
 * to the views. A window test changes the skin, the pictures, the model or a flag, hands the skin
 * over with setSkin() where the engine has to read it again, and calls update(), which lays out
 * first and applies the rects second. Expected rects are mostly built from the engine's own
 * candidate or background rect, because the text size depends on the font. Coordinates have y
 * pointing up, so a top edge is maxY() and a bottom edge is origin.y.
 */
#include "EngineFixture.h"

#include "TestClock.h"
#include "ViewAnimation.h"

#include <QImage>

#include <cmath>

namespace {

// Since y points up, the bottom margin moves the origin and the top margin adds only height.
// Growing by 5, 6, 7, 8 shifts the origin by (-5, -8) and adds 11 to the width and 15 to the
// height, which is where the 11 and 15 in the tests below come from.
Rect grown(const Rect &r, double left, double right, double top, double bottom)
{
    return Rect(r.origin.x - left, r.origin.y - bottom, r.size.width + left + right, r.size.height + top + bottom);
}

// Gives n different one-character candidates, taken from consecutive code points starting at
// U+4E00.
QStringList manyCandidates(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QString(QChar(0x4E00 + i));
    return list;
}

} // namespace

// The tens digit of the code is the row (1 top, 2 middle, 3 bottom) and the units digit the column
// (1 left, 2 middle, 3 right). Paddings are given as left, right, top, bottom, and only those of
// the edges picked count.
TEST(MacEngineLayerPlacement, TheCodesRowAndColumnPickTheEdgesAndPaddings)
{
    struct Case
    {
        int align;
        QSharedPointer<ZVSkinPadding> padding;
        Point origin;
    };
    const Rect bg(0, 0, 100, 50);
    // For a 10 x 10 layer in 100 x 50, code 13 with paddings 4, 2, 6, 3 gives x = 100 - 2 - 10 =
    // 88 and y = 50 - 6 - 10 = 34. A middle row or column ignores its paddings, so 22 gives (45,
    // 20). Codes 0 and 45 name no row or column and are centred the same way. A null padding
    // counts as zeros.
    const Case cases[] = {
        {11, padding(4, 0, 6, 0), {4, 34}},
        {33, padding(0, 2, 0, 3), {88, 3}},
        {13, padding(4, 2, 6, 3), {88, 34}},
        {31, padding(4, 2, 6, 3), {4, 3}},
        {21, padding(4, 2, 6, 3), {4, 20}},
        {22, padding(4, 2, 6, 3), {45, 20}},
        {0, padding(4, 2, 6, 3), {45, 20}},
        {45, padding(4, 2, 6, 3), {45, 20}},
        {13, nullptr, {90, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.align);
        // The layer comes in at (7, 8), which must not show in the result: only its size is used.
        EXPECT_EQ(ZVMacSkinLayoutEngine::layoutLayerRect(Rect(7, 8, 10, 10), Rect(bg.origin, bg.size), c.align, c.padding),
                  Rect(c.origin, Size(10, 10)));
    }
    // A background away from the origin shifts the result: x = 20 + 100 - 2 - 10 = 108 and y = 30
    // + 3 = 33.
    EXPECT_EQ(ZVMacSkinLayoutEngine::layoutLayerRect(Rect(0, 0, 10, 10), Rect(20, 30, 100, 50), 33, padding(0, 2, 0, 3)),
              Rect(108, 33, 10, 10));
}

TEST_F(MacEngine, TheWindowIsTheCandidatesGrownByTheMarginAndTheBackgroundPicture)
{
    // A 1 x 1 picture is smaller than any candidate list with its margins, so here the candidates
    // alone decide the background's size.
    pictures->pictures.insert(QStringLiteral("bg.png"), solidPicture(1, 1, Qt::white));
    setSkin();
    Rect whole = update();
    const Rect c = engine().candiRect();
    ASSERT_GT(c.size.width, 0);
    EXPECT_EQ(engine().bgRect(), grown(c, 5, 6, 7, 8));
    EXPECT_EQ(engine().dy(), 0);

    // A bigger picture widens and heightens the background; the extra height is kept.
    const int w = int(std::ceil(c.size.width + 11)) + 9;
    // Rounding up and then adding 15 makes the picture a whole number of units high and at least
    // 15 higher than the candidates need, so the extra height checked below lies between 15 and
    // 16.
    const int h = int(std::ceil(c.size.height + 15)) + 15;
    pictures->pictures.insert(QStringLiteral("bg.png"), solidPicture(w, h, Qt::white));
    setSkin();
    whole = update();
    const Rect bg = engine().bgRect();
    EXPECT_EQ(bg.size, Size(w, h));
    // The origin stays where the margins put it, so the picture's extra width goes to the right
    // and its extra height to the top.
    EXPECT_EQ(bg.origin, grown(engine().candiRect(), 5, 6, 7, 8).origin);
    EXPECT_FLOAT_EQ(engine().dy(), float(h - (engine().candiRect().size.height + 15)));

    // Page buttons by their alignment inside the background; the window starts at the origin
    // and holds them all.
    EXPECT_EQ(engine().pageUpRect(), Rect(maxX(bg) - 4 - 10, maxY(bg) - 4 - 12, 10, 12));
    // Both buttons keep 4 from the right edge. Page-up is measured down from the top edge and
    // page-down up from the bottom one, so extra height moves them apart.
    EXPECT_EQ(engine().pageDownRect(), Rect(maxX(bg) - 4 - 10, bg.origin.y + 4, 10, 12));
    EXPECT_EQ(whole, engine().wholeRect());
    EXPECT_EQ(whole, unionRect(bg, engine().candiRect()));
    EXPECT_EQ(whole.origin, Point());

    // The update applies the rects.
    EXPECT_EQ(window->frame(), whole);
    EXPECT_EQ(window->autoresizingMask(), 0);
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->bgView()->frame(), bg);
    EXPECT_EQ(window->candisView()->frame(), engine().candiRect());
    EXPECT_EQ(window->pageUpBtn()->frame(), engine().pageUpRect());
    EXPECT_FALSE(window->pageDownBtn()->isHidden());
    EXPECT_TRUE(window->comTipView()->isHidden());
    // The candidates view remembers the one-row heights. Scroll mode needs the background's height
    // later, when a skin keeps its one-row background behind several rows.
    EXPECT_EQ(window->candisView()->nonScrollBgHeight(), h);
    EXPECT_EQ(window->candisView()->nonScrollWholeHeight(), float(whole.size.height));
}

// The room on each side is twice the radius, shifted by the offset: with radius 3 and offset (0,
// -5) the top needs 6 - 5 = 1 and the bottom 6 + 5 = 11. The background moves right and up by the
// left and bottom room, so that the whole window still starts at (0, 0).
TEST_F(MacEngine, TheShadowsRoomIsAddedAndEverythingMovesToTheOrigin)
{
    skin->bgNode()->setShadowNode(shadowNode(3, Point{0, -5}));
    setSkin();
    const Rect whole = update();
    // Room for twice the radius: left 6, right 6, top 1, bottom 11.
    const Rect bg = engine().bgRect();
    EXPECT_EQ(bg.origin, (Point{6, 11}));
    EXPECT_EQ(whole, Rect(0, 0, bg.size.width + 12, bg.size.height + 12));
    EXPECT_EQ(engine().pageDownRect().origin.y, bg.origin.y + 4);

    // The flag is read at layout time: an update without a new setSkin() is enough to drop the
    // room, although the skin still has its shadow.
    window->setDisableShadowLengthPadding(true);
    EXPECT_EQ(update(), Rect(0, 0, bg.size.width, bg.size.height));
    EXPECT_EQ(engine().bgRect().origin, Point());
}

// An empty list makes the layout answer an empty rect. The update then only hides the window and
// clears the remembered height, leaving the sub views' frames as they were.
TEST_F(MacEngine, NothingToShowHidesTheWindowAndLeavesTheSubViews)
{
    setSkin();
    update();
    const Rect candidates = window->candisView()->frame();
    const Rect bg = window->bgView()->frame();

    model.list.clear();
    EXPECT_EQ(engine().layoutEverything(), Rect());
    engine().updateView();
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->candisView()->frame(), candidates);
    EXPECT_EQ(window->bgView()->frame(), bg);
    EXPECT_EQ(window->candisView()->nonScrollWholeHeight(), 0);
}

// The order of states matters here: the one-row layout has to come first, because opening the rows
// reuses the extra height dy that it found.
TEST_F(MacEngine, ScrollModeKeepsThePicturesExtraHeightAndGrowsDownwards)
{
    window->setIsSystemSkin(true);
    // The owner's height of 60 is what the window's top edge is measured against once the rows are
    // open.
    owner.frame = Rect(300, 400, 200, 60);
    model.list = manyCandidates(12);
    model.pageSize = 3;
    model.scrollAvailable = true;
    setSkin();
    update();
    const Rect c = engine().candiRect();
    // The first update measured one row with the usual picture. This height is derived from it, so
    // that the new picture is surely higher than one row needs.
    const int h = int(std::ceil(c.size.height + 15)) + 15;
    pictures->pictures.insert(QStringLiteral("bg.png"), solidPicture(60, h, Qt::white));
    setSkin();
    update();
    const float dy = engine().dy();
    EXPECT_FLOAT_EQ(dy, float(h - (c.size.height + 15)));

    // Opening: four rows, taller than the picture, and the same extra height below them.
    model.scrollOn = true;
    const Rect whole = update();
    const Rect rows = engine().candiRect();
    // If the rows were not higher than the picture, the picture could decide the background's
    // height and the check of the added dy would prove nothing.
    ASSERT_GT(rows.size.height, h);
    EXPECT_EQ(engine().dy(), dy);
    EXPECT_EQ(engine().bgRect().size.height, rows.size.height + 15 + dy);
    // The top edge stays at the owner's top, 60, and the window grows below it: a height of 200
    // would give y = 60 - 200 = -140.
    EXPECT_EQ(window->frame(), Rect(0, 60 - whole.size.height, whole.size.width, whole.size.height));
    EXPECT_EQ(window->autoresizingMask(), 8);
    EXPECT_TRUE(window->pageUpBtn()->isHidden());

    // Closing: nothing is laid out and nothing moves.
    model.scrollOn = false;
    // Both rects are taken after the flag changed but before the engine runs, so they are still
    // those of the open rows.
    const Rect frame = window->frame();
    const Rect bg = engine().bgRect();
    EXPECT_EQ(engine().layoutEverything(), Rect());
    engine().updateView();
    EXPECT_EQ(engine().bgRect(), bg);
    EXPECT_EQ(engine().candiRect(), rows);
    EXPECT_EQ(window->frame(), frame);
    // An empty layout answer also comes from an empty list, which hides the window. Here there are
    // still candidates, so it must stay visible.
    EXPECT_FALSE(window->isHidden());

    // Another skin than the input method's own keeps its one-row background, top edge in place.
    window->setIsSystemSkin(false);
    update();
    const float oneRow = window->candisView()->nonScrollBgHeight();
    model.scrollOn = true;
    update();
    ASSERT_FALSE(window->candisView()->bgViewImg().isNull());
    const Rect kept = engine().bgRect();
    EXPECT_EQ(kept.size.height, oneRow);
    // The background's top lies the margin of 7 and the extra height above the rows. As its height
    // is that of one row, the lower rows reach out below it.
    EXPECT_EQ(maxY(kept), maxY(engine().candiRect()) + 7 + engine().dy());
}

// An animation left running would go on moving the view away from the rect the update has just
// set, so the update has to stop it and empty the list as well.
TEST_F(MacEngine, AnUpdateStopsTheWindowsRunningAnimations)
{
    TestClock clock;
    setSkin();
    // The test holds its own reference, so the animation can still be asked after the window has
    // dropped it from the list.
    auto running = std::make_shared<ViewAnimation>(QList<ViewAnimation::Target>{
        {window->bgView(), Rect(0, 0, 10, 10), Rect(0, 0, 20, 20)}});
    running->startAnimation();
    window->arrOfAnimations().append(running);
    update();
    EXPECT_FALSE(running->isAnimating());
    EXPECT_TRUE(window->arrOfAnimations().isEmpty());
    EXPECT_EQ(window->bgView()->frame(), engine().bgRect());
}

// The tip bar lies below the candidates, with a gap of 5. The rects without the tip are measured
// first, since the page-up button is compared with its earlier distance from the top.
TEST_F(MacEngine, TheCommonTipLiftsTheCandidatesAndTheBottomButtonsOfSystemSkins)
{
    window->setIsSystemSkin(true);
    setSkin();
    update();
    const Rect upWithout = engine().pageUpRect();
    const Rect bgWithout = engine().bgRect();

    window->setIsComTip(true);
    update();
    const Rect tip = engine().comTipRect();
    const Rect bg = engine().bgRect();
    ASSERT_GT(tip.size.height, 0);
    EXPECT_EQ(engine().candiRect().origin.y, tip.origin.y + tip.size.height + 5);
    // The margins now go around the tip and the candidates together, so a tip wider than the list
    // widens the background too.
    EXPECT_EQ(bg, grown(unionRect(tip, engine().candiRect()), 5, 6, 7, 8));
    // Page-down hangs on the bottom edge, where the tip now is, and is raised by the tip's height
    // and the gap. Page-up hangs on the top edge and keeps its distance.
    EXPECT_EQ(engine().pageDownRect().origin.y, bg.origin.y + 4 + tip.size.height + 5);
    EXPECT_EQ(maxY(bg) - maxY(engine().pageUpRect()), maxY(bgWithout) - maxY(upWithout));
    EXPECT_EQ(window->bgView()->comtipRect(),
              Rect(tip.origin.x, tip.origin.y - bg.origin.y, tip.size.width, tip.size.height));
    EXPECT_TRUE(window->bgView()->showComTip());
    EXPECT_FALSE(window->comTipView()->isHidden());
    EXPECT_EQ(window->comTipView()->frame(), tip);

    // Other skins have no tip bar.
    window->setIsSystemSkin(false);
    // The test leaves the tip flag set: the update itself turns it off for such a skin.
    update();
    EXPECT_FALSE(window->isComTip());
    EXPECT_TRUE(window->comTipView()->isHidden());
    EXPECT_FALSE(window->bgView()->showComTip());
}

// V mode reuses the two page buttons at rects of their own, measured from the list's lower left
// corner instead of by the skin's alignment.
TEST_F(MacEngine, VModeArrowsSitBesideTheListBySkinKind)
{
    struct Case
    {
        bool systemSkin;
        Point offset;
    };
    for (const Case &c : {Case{false, {8, 10}}, Case{true, {3, 5}}}) {
        SCOPED_TRACE(c.systemSkin);
        window->setIsSystemSkin(c.systemSkin);
        window->setIsVmode(true);
        setSkin();
        update();
        const Rect list = engine().candiRect();
        const Rect up = engine().pageUpVRect();
        EXPECT_EQ(up, Rect(list.origin.x + c.offset.x, list.origin.y + c.offset.y, 6, 9));
        // The arrows are 6 wide and the second starts 13 after the first, which leaves a gap of 7.
        EXPECT_EQ(engine().pageDownVRect(), Rect(up.origin.x + 13, up.origin.y, 6, 9));
        EXPECT_EQ(window->pageUpBtn()->frame(), up);
        EXPECT_FALSE(window->pageDownBtn()->isHidden());
    }
    // With the V-mode tip the arrows are hidden.
    window->setShouldVModeTip(true);
    update();
    EXPECT_TRUE(window->pageUpBtn()->isHidden());
    EXPECT_TRUE(window->pageDownBtn()->isHidden());
}

// Lower levels lie further back, and equal levels fall back on the order background, candidates,
// page-up, page-down, decorations. The tip bar goes directly below a layer of level 1: levels 0,
// 3, 1, 4, 2 put it between the background and page-up.
TEST_F(MacEngine, ViewsAreStackedByTheirLayersLevels)
{
    struct Case
    {
        qint64 bg, cand, up, down, deco;
        QStringList order; // back to front
    };
    const Case cases[] = {
        {0, 3, 1, 4, 2, {"pinyin", "bg", "tip", "up", "deco", "cand", "down"}},
        // No level 1: the tip bar keeps its place.
        {0, 2, 3, 4, 5, {"pinyin", "tip", "bg", "cand", "up", "down", "deco"}},
        // Equal levels keep their order.
        {2, 2, 0, 0, 2, {"pinyin", "tip", "up", "down", "bg", "cand", "deco"}},
    };
    for (const Case &c : cases) {
        // Each case needs a new window, as stacking starts from the order the views already have
        // and an earlier case would show through.
        const std::unique_ptr<ZVCandidatesView3> made(newWindow(model, owner));
        ZVCandidatesView3 &w = *made;
        skin->bgNode()->setLevel(c.bg);
        skin->candLayerNode()->setLevel(c.cand);
        skin->pageUpNode()->setLevel(c.up);
        skin->pageDownNode()->setLevel(c.down);
        skin->setCharNodesArr({imageLayer({"deco.png"}, 11, nullptr, c.deco)});
        w.setMacSkin(skin, pictures);
        // The table is built after setMacSkin(), because the decoration's view exists only from
        // then on. A view missing from it would appear as "?" in the order.
        const QHash<View *, QString> names{{w.bgView(), "bg"},        {w.candisView(), "cand"},
                                           {w.pageUpBtn(), "up"},     {w.pageDownBtn(), "down"},
                                           {w.pinyinView(), "pinyin"}, {w.comTipView(), "tip"},
                                           {w.adorningViewAtIndex(0), "deco"}};
        QStringList order;
        for (View *view : w.subviews())
            order << names.value(view, "?");
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(MacEngine, TheLaidOutWindowShowsItsPictures)
{
    skin->setCharNodesArr({imageLayer({"deco.png"}, 31, padding(2, 0, 0, 2), 4)});
    model.list = manyCandidates(8); // a page after this one, none before
    setSkin();
    const Rect whole = update();
    const Image shot = window->capture(Rect(Point(), whole.size), 1);
    ASSERT_EQ(shot.size(), whole.size);
    const QImage &pixels = shot.qimage();
    // Image rows count from the top while the layout's y points up, so y is flipped: a point 2
    // below the window's top edge is read from row 2.
    const auto at = [&](Point p) { return pixels.pixelColor(int(p.x), int(whole.size.height - p.y)); };
    const auto middle = [](const Rect &r) { return Point{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; };

    const Rect bg = engine().bgRect();
    EXPECT_EQ(at(Point{bg.origin.x + 2, maxY(bg) - 2}), QColor(230, 230, 230));
    EXPECT_EQ(at(middle(engine().pageUpRect())), QColor(120, 120, 120)); // inactive
    EXPECT_EQ(at(middle(engine().pageDownRect())), QColor(0, 0, 100));   // active
    EXPECT_EQ(at(middle(engine().rectOfAdorningWithIndex(0))), QColor(0, 160, 0));
    // Candidate text is drawn somewhere in the candidates' rect.
    const Rect c = engine().candiRect();
    int dark = 0;
    // Half a unit is added so that the flip lands inside a row. In a window 60 high, y = 0 gives
    // 59.5 and so row 59, where 60 would lie outside the image.
    for (int y = int(c.origin.y); y < int(maxY(c)); ++y)
        for (int x = int(c.origin.x); x < int(maxX(c)); ++x)
            dark += at(Point{double(x), double(y) + 0.5}).lightness() < 100;
    EXPECT_GT(dark, 20);
}
