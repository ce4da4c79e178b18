// The scroll expand and close animations: the mask over the candidate rows, and for the input
// method's own skins the background, the decorative pictures (Mac skins) and the passport, menu
// and custom buttons (PC skins) sliding with the window's bottom edge.

#include "WindowFixture.h"

#include "Layer.h"
#include "ViewAnimation.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVAnimImageView.h"
#include "ZVCandTextView.h"
#include "ZVMacSkinLayoutEngine.h"
#include "ZVPCSkinLayoutEngine.h"

#include <optional>

namespace {

// Searches the targets of the window's current animations and returns a copy of the first one for
// the view. An empty result means that the view is not animated, which several tests check for
// views that must be placed at once.
std::optional<ViewAnimation::Target> animationOf(ZVCandidatesView3 *window, const View *view)
{
    for (const std::shared_ptr<ViewAnimation> &animation : window->arrOfAnimations()) {
        for (const ViewAnimation::Target &target : animation->targets()) {
            if (target.view == view)
                return target;
        }
    }
    return std::nullopt;
}

// Reads the position as it is shown at the clock's present time; the layer's own position already
// holds the end value while the slide runs. A window without a mask gives (-1, -1).
Point maskPosition(ZVCandidatesView3 *window)
{
    const LayerPtr mask = window->candisView()->layer()->mask();
    return mask ? mask->presentationValue(QStringLiteral("position")).value<Point>() : Point{-1, -1};
}

// Twelve candidates are enough for more than one row. The two helpers reach an animation through
// ordinary updates: it starts when an update finds the scroll mode different from the update
// before, so each needs a layout in the old mode first.
class ScrollWindow : public CandidateWindow
{
protected:
    ScrollWindow()
    {
        model.list.clear();
        for (int i = 0; i < 12; ++i)
            model.list << QString::number(i);
        model.scrollAvailable = true;
    }
    // Lays the window out with scroll mode off, then switches it: the expand animation.
    void expand()
    {
        model.scrollOn = false;
        window->updateView();
        model.scrollOn = true;
        window->updateView();
    }
    // From expanded rows back to one: the close animation.
    void close()
    {
        expand();
        // A second is longer than the expand's 0.3 s, so the close starts from rows at rest and
        // not from a slide under way.
        clock->advance(1000);
        model.scrollOn = false;
        window->updateView();
    }
};

// The mask slides linearly from one end to the other, 0.3 s for an expand and 0.2 s for a close,
// and stays at its end; with h the rows' height and nsh the one row's height, raised by h - nsh
// it leaves only the top row visible.
struct MaskCase
{
    // Names the test instance, so it must be unique and may hold only letters, digits and
    // underscores.
    const char *name;
    bool pcSkin;
    bool expanding;
};

class MaskSlide : public ScrollWindow, public testing::WithParamInterface<MaskCase>
{
};

TEST_P(MaskSlide, RunsFromEndToEndOnTheClock)
{
    const MaskCase &c = GetParam();
    if (c.pcSkin)
        setPcSkin();
    else
        setMacSkin();
    if (c.pcSkin)
        window->candisView()->setNonScrollHeight(7); // the PC engine has no scroll rows of its own
    c.expanding ? expand() : close();

    // After a close has begun the rows still have their expanded height, so both directions are
    // measured from the same size.
    const Size rows = window->candisView()->frame().size;
    const double raisedBy = rows.height - window->candisView()->nonScrollHeight();
    ASSERT_GT(raisedBy, 0);
    const Point centred{rows.width / 2, rows.height / 2};
    // With rows 60 high and one row of 20, the mask is raised by 40: its centre goes from 30 to
    // 70, it spans 40 to 100, and of the rows it leaves just the top 20 visible.
    const Point raised{rows.width / 2, rows.height / 2 + raisedBy};
    const Point from = c.expanding ? raised : centred;
    const Point to = c.expanding ? centred : raised;
    const qint64 ms = c.expanding ? 300 : 200;

    const LayerPtr mask = window->candisView()->layer()->mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->bounds(), Rect(0, 0, rows.width, rows.height));
    EXPECT_EQ(mask->position(), to) << "the model is at the end at once";
    EXPECT_EQ(maskPosition(window), from);
    clock->advance(ms / 2);
    // Half of the time gives exactly half of the way, which holds because the slide is linear.
    EXPECT_EQ(maskPosition(window), (Point{from.x, (from.y + to.y) / 2}));
    clock->advance(ms / 2);
    EXPECT_EQ(maskPosition(window), to);
    // Time runs on well past the end to show that the mask does not spring back when its animation
    // is over.
    clock->advance(500);
    EXPECT_EQ(maskPosition(window), to);
    EXPECT_EQ(window->candisView()->layer()->mask(), mask) << "until the next update finds no change";
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskSlide,
                         testing::Values(MaskCase{"macExpand", false, true}, MaskCase{"macClose", false, false},
                                         MaskCase{"pcExpand", true, true}, MaskCase{"pcClose", true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScrollWindow, OtherSkinsOnlySlideTheMask)
{
    // The window is not marked as having a system skin here, and that flag is what the following
    // tests set to get the view animations.
    setMacSkin();
    // An empty list alone would not show that the background was moved; its frame must also be the
    // engine's final one at once.
    const auto untouched = [this] {
        EXPECT_TRUE(window->arrOfAnimations().isEmpty());
        EXPECT_EQ(window->bgView()->frame(), window->macSkinEngine()->bgRect());
    };
    expand();
    untouched();
    EXPECT_TRUE(window->pageUpBtn()->isHidden()) << "scroll rows show no page buttons";
    clock->advance(1000);
    model.scrollOn = false;
    window->updateView();
    untouched();
}

// An own Mac skin: the background grows from its top edge; a decoration in the bottom row
// moves with the bottom, one in the middle row stays centred on the background, one in the top
// row is placed at once.
TEST_F(ScrollWindow, OwnMacSkinsSlideTheBackgroundAndTheDecorations)
{
    // The three pictures differ in the tens digit of their last argument, which puts them in the
    // top, middle and bottom row in that order; the indexes 0, 1 and 2 below refer to them.
    skin->setCharNodesArr({imageLayer({"deco.png"}, 12), imageLayer({"deco.png"}, 22), imageLayer({"deco.png"}, 32)});
    window->setIsSystemSkin(true);
    setMacSkin();
    model.scrollOn = false;
    window->updateView();
    // The one-row frame has to be read before scroll mode goes on, because the next update
    // replaces it.
    const Rect oneRowBg = window->bgView()->frame();
    model.scrollOn = true;
    window->updateView();

    ZVMacSkinLayoutEngine *engine = window->macSkinEngine();
    const Rect R = engine->bgRect();
    ASSERT_GT(R.size.height, oneRowBg.size.height);
    // This is the lower edge of a band one row high at the top of the expanded background. With R
    // from 0 to 100 and one row of 40 it is 60, so the background starts at 60 to 100 and grows
    // downwards.
    const double top = R.origin.y + R.size.height - oneRowBg.size.height;
    const auto bg = animationOf(window, window->bgView());
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->startFrame, Rect(R.origin.x, top, R.size.width, oneRowBg.size.height));
    EXPECT_EQ(bg->endFrame, R);
    EXPECT_TRUE(window->pageUpBtn()->isHidden());
    EXPECT_TRUE(window->pageDownBtn()->isHidden());

    EXPECT_FALSE(animationOf(window, window->adorningViewAtIndex(0)));
    EXPECT_EQ(window->adorningViewAtIndex(0)->frame(), engine->rectOfAdorningWithIndex(0));
    const Rect middle = engine->rectOfAdorningWithIndex(1);
    const auto middleSlide = animationOf(window, window->adorningViewAtIndex(1));
    ASSERT_TRUE(middleSlide);
    // The picture starts centred in that band: with the band from 60 to 100, one 10 high starts at
    // 60 + 15 = 75.
    EXPECT_EQ(middleSlide->startFrame.origin.y, top + (oneRowBg.size.height - middle.size.height) * 0.5);
    EXPECT_EQ(middleSlide->endFrame, middle);
    const Rect bottom = engine->rectOfAdorningWithIndex(2);
    const auto bottomSlide = animationOf(window, window->adorningViewAtIndex(2));
    ASSERT_TRUE(bottomSlide);
    // The start is the final place raised by the height gained, so the picture keeps its distance
    // from the moving bottom edge.
    EXPECT_EQ(bottomSlide->startFrame.origin.y, bottom.origin.y + R.size.height - oneRowBg.size.height);

    // Closing: the background shrinks back to its top band, the bottom decoration rises by the
    // height it loses.
    clock->advance(1000);
    // The frames are kept before closing, as the expected end frames are worked out from the
    // expanded state.
    const Rect expandedBg = window->bgView()->frame();
    const Rect bottomFrame = window->adorningViewAtIndex(2)->frame();
    model.scrollOn = false;
    window->updateView();
    const double oneRow = window->candisView()->nonScrollBgHeight();
    const auto shrink = animationOf(window, window->bgView());
    ASSERT_TRUE(shrink);
    // The top edge stays where it is in the expanded frame and only the height shrinks, hence the
    // y of maxY less one row.
    EXPECT_EQ(shrink->endFrame, Rect(expandedBg.origin.x, maxY(expandedBg) - oneRow, expandedBg.size.width, oneRow));
    EXPECT_FALSE(animationOf(window, window->adorningViewAtIndex(0)));
    const auto rise = animationOf(window, window->adorningViewAtIndex(2));
    ASSERT_TRUE(rise);
    EXPECT_EQ(rise->endFrame.origin.y, bottomFrame.origin.y + expandedBg.size.height - oneRow);
}

TEST_F(ScrollWindow, ASecondCloseStopsTheFirstOnesAnimations)
{
    window->setIsSystemSkin(true);
    setMacSkin();
    close();
    // Holding the shared pointer keeps the first animation alive after the window drops it, so it
    // can still be asked whether it runs. value(0) gives a null pointer for an empty list, which
    // the next line catches.
    const std::shared_ptr<ViewAnimation> first = window->arrOfAnimations().value(0);
    ASSERT_TRUE(first && first->isAnimating());
    // The call goes straight to the animation, because another update would find no change of the
    // scroll mode.
    window->scrollCloseAnimation();
    EXPECT_FALSE(first->isAnimating());
    EXPECT_FALSE(window->arrOfAnimations().contains(first));
}

// An own PC skin's buttons, one custom slot per row of the table of moves: the grid it lies in
// (0 the whole window, 2 the candidates), its direction (1-3 the top row, 4-6 the middle row)
// and its vertical style. Custom slot 0 is hidden, so the window's list of buttons has a gap:
// every slot must move its own button.
struct SlotCase
{
    int grid;
    int direction;
    int style;
};

// The first two rows try the same six pairs of direction and style in grid 0 and in grid 2. The
// last two entries must stay put: one lies in the top row, the other in grid 1. The pairs with
// direction 6 and style 1 do not move either, which leaves ten moving buttons.
const SlotCase kSlots[] = {
    {0, 5, 2}, {0, 4, 0}, {0, 6, 1}, {0, 8, 1}, {0, 9, 2}, {0, 7, 3},
    {2, 5, 2}, {2, 4, 0}, {2, 6, 1}, {2, 8, 1}, {2, 9, 2}, {2, 7, 3},
    {0, 2, 2}, {1, 8, 1},
};

QByteArray slotKeys()
{
    // The count is one higher than the table's size because of the hidden slot 0, so entry i of
    // the table becomes custom slot i + 1.
    QByteArray keys = "custom_cnt=" + QByteArray::number(int(std::size(kSlots)) + 1) + "\ncustom0_display=0\n";
    int slot = 1;
    for (const SlotCase &c : kSlots) {
        const QByteArray n = QByteArray::number(slot++);
        // top, bottom, left, right margins; the vertical style as two addends; the horizontal
        // style; the direction; the grid.
        keys += "custom" + n + "_display=1\ncustom" + n + "=c.png\ncustom" + n + "_align=1,1,1,1,"
                + QByteArray::number(c.style) + ",0,0,0," + QByteArray::number(c.direction) + ","
                + QByteArray::number(c.grid) + "\n";
    }
    return keys;
}

// Lays out an own PC skin with the table's buttons and then sets the one-row heights by hand. The
// tests call the animations directly, so these heights, and not ones from a real one-row layout,
// decide where the buttons go.
class PcButtonSlide : public ScrollWindow
{
protected:
    // The heights of the rows, the background and the whole window with one row. They differ from
    // one another, so using one in place of another gives a wrong y.
    static constexpr float nsh = 13;
    static constexpr float nsbh = 21;
    static constexpr float nswh = 25;

    PcButtonSlide()
    {
        model.single = false;
        // With scrolling unavailable the update makes a plain layout and the tests start the
        // animations themselves.
        model.scrollAvailable = false;
        pcFolder.picture(QStringLiteral("c.png"), 6, 6, QColor(40, 40, 200));
        window->setIsSystemSkin(true);
        setPcSkin(slotKeys());
        window->updateView();
        ZVCandTextView *rows = window->candisView();
        rows->setNonScrollHeight(nsh);
        rows->setNonScrollBgHeight(nsbh);
        rows->setNonScrollWholeHeight(nswh);
    }
    ZVPCSkinLayoutEngine *engine() const { return window->pcSkinEngine(); }
    static bool middle(const SlotCase &c) { return c.direction >= 4 && c.direction <= 6; }
    // The style is not looked at here. A middle button of style 1 passes this test and still stays
    // put; the chains in the two tests leave its y empty.
    static bool moves(const SlotCase &c) { return (c.grid == 0 || c.grid == 2) && c.direction > 3; }
};

TEST_F(PcButtonSlide, CloseMovesEachButtonByItsRowOfTheTable)
{
    const Rect bg = window->bgView()->frame();
    const Rect c = window->candisView()->frame();
    const double S = window->frame().size.height;
    // NB and NC are the lower edges of the one-row band at the top of the background and of the
    // candidates. A background from 0 to 40 gives NB = 40 - 21 = 19.
    const double NB = bg.origin.y + bg.size.height - nsbh;
    const double NC = c.origin.y + c.size.height - nsh;
    QList<Rect> before;
    // Button indexes 2 and 3 are the passport and the menu, and 4 is the hidden custom slot 0, so
    // the table's first entry is button 5.
    for (int k = 5; k < 5 + int(std::size(kSlots)); ++k)
        before << engine()->customBtnWithIndex(k)->frame();
    window->scrollCloseAnimation();

    for (int i = 0; i < int(std::size(kSlots)); ++i) {
        const SlotCase &s = kSlots[i];
        SCOPED_TRACE(testing::Message() << "grid " << s.grid << " direction " << s.direction << " style " << s.style);
        const Rect f = before[i];
        const double bottom = s.grid == 0 ? NB : NC;
        const double half = s.grid == 0 ? double(nsbh * 0.5f) : double(nsh * 0.5f);
        // Stays empty for a button that must not be animated, so the comparison with the slide
        // below covers both outcomes.
        std::optional<double> y;
        // Taking NB = 19 in grid 0, a middle button 6 high with style 0 is centred in the band at
        // 19 + 10.5 - 3 = 26.5. Below the middle row, style 1 puts its top edge on the band's
        // lower edge at 19 - 6 = 13, style 2 shifts it by the height the window loses, and the
        // remaining style takes the mean of those two.
        if (!moves(s))
            y.reset();
        else if (middle(s) && s.style == 2)
            y = s.grid == 0 ? f.origin.y + bg.size.height - nsbh : NC;
        else if (middle(s) && s.style == 0)
            y = bottom + half - f.size.height * 0.5;
        else if (!middle(s) && s.style == 1)
            y = bottom - f.size.height;
        else if (!middle(s) && s.style == 2)
            y = f.origin.y + S - nswh;
        else if (!middle(s))
            y = (bottom + f.origin.y + S - nswh - f.size.height) * 0.5;
        const auto slide = animationOf(window, engine()->customBtnWithIndex(5 + i));
        ASSERT_EQ(slide.has_value(), y.has_value());
        if (y) {
            EXPECT_EQ(slide->startFrame, f);
            EXPECT_EQ(slide->endFrame, Rect(f.origin.x, *y, f.size.width, f.size.height));
        }
    }
    EXPECT_EQ(window->arrOfAnimations().size(), 1 + 10) << "the background and ten buttons";
}

TEST_F(PcButtonSlide, ExpandStartsEachButtonByItsRowOfTheTable)
{
    const Rect c = window->candisView()->frame();
    const Rect cur = window->bgView()->frame();
    const Rect W = engine()->rawWholeRect();
    const Rect G = engine()->gridedWholeRect();
    const Rect C = engine()->rawCandRect();
    // OB and OC are the lower edges of bands with the present heights, at the top of the new whole
    // and candidate rects; here the starting positions are worked out, not the ends.
    const double OB = W.origin.y + W.size.height - cur.size.height;
    const double OC = C.origin.y + C.size.height - c.size.height;
    // The buttons are moved to a made-up frame first. A button that is not animated must then
    // reach the engine's rect through the call itself, and the grid 2 styles that start from the
    // present frame have a known one.
    for (int k = 5; k < 5 + int(std::size(kSlots)); ++k)
        engine()->customBtnWithIndex(k)->setFrame(Rect(1, 1, 6, 6));
    QList<Rect> buttonFrames;
    for (int k = 5; k < 5 + int(std::size(kSlots)); ++k)
        buttonFrames << engine()->customBtnWithIndex(k)->frame();
    window->scrollExpandAnimation();

    const auto bg = animationOf(window, window->bgView());
    ASSERT_TRUE(bg);
    // The start takes its height from the present background but its x and width from the new one,
    // so just the height and the lower edge move.
    EXPECT_EQ(bg->startFrame, Rect(G.origin.x, G.origin.y + G.size.height - cur.size.height, G.size.width, cur.size.height));
    EXPECT_EQ(bg->endFrame, G);
    for (int i = 0; i < int(std::size(kSlots)); ++i) {
        const SlotCase &s = kSlots[i];
        SCOPED_TRACE(testing::Message() << "grid " << s.grid << " direction " << s.direction << " style " << s.style);
        ZVAnimImageBtn *button = engine()->customBtnWithIndex(5 + i);
        // r is where the engine wants the button to end; b is where it stood before the call.
        const Rect r = engine()->rectOfCustomBtnWithIndex(5 + i);
        const Rect b = buttonFrames[i];
        std::optional<double> y;
        if (!moves(s)) {
            y.reset();
        } else if (s.grid == 0) {
            // Grid 0 starts from the old background's band: at its lower edge, centred in it, or
            // hanging below it. Style 2 below the middle row starts higher than its end by the
            // height the window gains, and the last branch is again the mean of styles 1 and 2.
            if (middle(s) && s.style == 2)
                y = OB;
            else if (middle(s) && s.style == 0)
                y = OB + cur.size.height * 0.5 - r.size.height * 0.5;
            else if (!middle(s) && s.style == 1)
                y = OB - r.size.height;
            else if (!middle(s) && s.style == 2)
                y = r.origin.y + G.size.height - nswh;
            else if (!middle(s))
                y = (OB - r.size.height + r.origin.y + G.size.height - nswh - r.size.height) * 0.5;
        } else {
            // Middle buttons of grid 2 use the one-row band of the present candidates: from 0 to
            // 30 it begins at 30 - 13 = 17, and a button 6 high is centred at 17 + 6.5 - 3 = 20.5.
            // The others start from OC or from the present frame b, moved by the change in the
            // candidates' height.
            if (middle(s) && s.style == 2)
                y = c.origin.y + c.size.height - nsh;
            else if (middle(s) && s.style == 0)
                y = c.origin.y + c.size.height - nsh + double(nsh * 0.5f) - r.size.height * 0.5;
            else if (!middle(s) && s.style == 1)
                y = OC - r.size.height;
            else if (!middle(s) && s.style == 2)
                y = b.origin.y - c.size.height + C.size.height;
            else if (!middle(s))
                y = (OC - r.size.height + b.origin.y - c.size.height + C.size.height - r.size.height) * 0.5;
        }
        const auto slide = animationOf(window, button);
        ASSERT_EQ(slide.has_value(), y.has_value());
        if (y) {
            EXPECT_EQ(slide->startFrame, Rect(r.origin.x, *y, r.size.width, r.size.height));
            EXPECT_EQ(slide->endFrame, r);
        } else {
            EXPECT_EQ(button->frame(), r) << "placed at once";
        }
    }
}

// With fewer than three slots nothing but the background moves; the passport and menu buttons
// (slots 2 and 3) move with a count of four.
TEST_F(ScrollWindow, PcSlotCountsLimitTheMovingButtons)
{
    model.single = false;
    pcFolder.picture(QStringLiteral("p.png"), 6, 6, QColor(200, 40, 40));
    window->setIsSystemSkin(true);
    // Both buttons lie in the whole window's grid with style 1 and a direction below the middle
    // row, a combination that moves, so the slot count alone decides in the second half.
    const QByteArray passportAndMenu = "passport_display=1\npassport=p.png\npassport_align=1,1,1,1,1,0,0,0,8,0\n"
                                       "menu_display=1\nmenu=p.png\nmenu_align=1,1,1,1,1,0,0,0,7,0\n";
    setPcSkin(passportAndMenu);
    window->updateView();
    // The height is set again after each update, so both closes are measured against the same
    // one-row background.
    window->candisView()->setNonScrollBgHeight(10);
    ASSERT_EQ(window->pcSkinEngine()->pcSkinCandi().m_schemeH1.m_totalBtnCount, 4u);
    window->scrollCloseAnimation();
    EXPECT_TRUE(animationOf(window, window->pcSkinEngine()->customBtnWithIndex(2)));
    EXPECT_TRUE(animationOf(window, window->pcSkinEngine()->customBtnWithIndex(3)));

    _ZVSkinSetting setting = *pcFolder.setting();
    // The count is changed in a copy of the parsed setting. The buttons are still described there,
    // so their standing still comes from the count and not from missing entries.
    setting.m_schemeH1.m_totalBtnCount = 2;
    window->setPcSkin(setting, pcFolder.source());
    window->updateView();
    window->candisView()->setNonScrollBgHeight(10);
    window->scrollCloseAnimation();
    EXPECT_EQ(window->arrOfAnimations().size(), 1) << "only the background";
}

} // namespace
