#include "PcEngineFixture.h"

#include "Image.h"

#include <cmath>

namespace {

// The window of the default margins (composition 4, 4, 10, 30; candidates 6, 7, 10, 8), the
// separator 1 point from each side, both page slots hidden (12 x 16 arrows at 16 points):
// every rect from the candidates' and the composition text's own sizes.
struct Expected
{
    Rect cands;     // the candidate text with the arrows
    Rect pinyin;    // the composition text
    Rect sepBand;
    Rect window;
    Point pageUp;
    Point pageDown;
};

Expected plainLayout(Size cands, Size pinyin, Size background)
{
    const double candText = std::max(cands.height, 16.0);
    const double candArea = 7 + candText + 6;
    const double pinyinArea = 4 + pinyin.height + 4;
    const double width = std::max({10 + cands.width + 24 + 8, 10 + pinyin.width + 30, background.width});
    const double natural = candArea + 1 + pinyinArea;
    const double extra = std::max(0.0, background.height - natural);
    Expected e;
    e.cands = Rect(10, 7 + extra, cands.width + 24, candText);
    e.sepBand = Rect(0, candArea + extra, width, 1);
    e.pinyin = Rect(10, candArea + extra + 1 + 4, pinyin.width, pinyin.height);
    e.window = Rect(0, 0, width, natural + extra);
    e.pageUp = Point{10 + cands.width, 7 + extra};
    e.pageDown = Point{10 + cands.width + 12, 7 + extra};
    return e;
}

} // namespace

TEST_F(PcEngine, TheWindowStacksCandidatesSeparatorAndCompositionInTheirMargins)
{
    struct Case
    {
        const char *what;
        Size background;
    };
    for (const Case c : {Case{"small background", Size(40, 30)}, Case{"tall background", Size(300, 100)}}) {
        SCOPED_TRACE(c.what);
        delete window;
        window = newWindow();
        folder.picture("bg.png", int(c.background.width), int(c.background.height), QColor(230, 230, 230));
        setSkin(plainDisplay() + plainSchemeH1());

        const Rect whole = update();
        const Rect cands = window->candisView()->layoutRect();
        const Rect pinyin = window->pinyinView()->lastLayoutRect();
        ASSERT_GT(cands.size.width, 0);
        ASSERT_GT(pinyin.size.width, 0);
        const Expected e = plainLayout(cands.size, pinyin.size, c.background);

        EXPECT_EQ(whole, e.window);
        EXPECT_EQ(engine().gridedWholeRect(), e.window);
        EXPECT_EQ(engine().rawCandRect(), e.cands);
        EXPECT_EQ(engine().marginedSepLineRect(), e.sepBand);
        EXPECT_EQ(engine().gridedCandRect(), Rect(0, 0, e.window.size.width, e.sepBand.origin.y));
        EXPECT_EQ(engine().gridedPyRect(),
                  Rect(0, maxY(e.sepBand), e.window.size.width, e.window.size.height - maxY(e.sepBand)));
        EXPECT_EQ(engine().rawPyRect(), e.pinyin);

        // The views take the rects; the background covers the whole window even though the
        // window grew around it.
        EXPECT_EQ(window->frame(), e.window);
        EXPECT_FALSE(window->isHidden());
        EXPECT_EQ(window->bgView()->frame(), e.window);
        EXPECT_EQ(window->candisView()->frame(), e.cands); // no shadow room
        EXPECT_EQ(window->pinyinView()->frame(), e.pinyin);
        EXPECT_EQ(window->pageUpBtn()->frame(), Rect(e.pageUp, Size(12, 16)));
        EXPECT_EQ(window->pageDownBtn()->frame(), Rect(e.pageDown, Size(12, 16)));
        const double lineY = std::floor(e.sepBand.origin.y) + 0.5;
        EXPECT_EQ(window->bgView()->sepFP(), Point(1, lineY));
        EXPECT_EQ(window->bgView()->sepTP(), Point(e.window.size.width - 1, lineY));
        // The anchor (5, 7) is within the candidates' distance from the top.
        EXPECT_EQ(engine().anchorPoint(), Point(-5, 7));

        // A second keystroke gives the same window.
        EXPECT_EQ(update(), e.window);
        EXPECT_EQ(window->bgView()->frame(), e.window);
    }
}

TEST_F(PcEngine, TheAnchorIsLoweredToTheCandidatesDistanceFromTheTop)
{
    model.pinyin.clear(); // a lower composition line first
    setSkin(plainDisplay() + plainSchemeH1("anchor=3,500\n"));
    EXPECT_EQ(engine().anchorPoint(), Point(-3, 500));
    const Rect whole = update();
    const double limit = double(float(whole.size.height - maxY(engine().rawCandRect())));
    EXPECT_EQ(engine().anchorPoint(), Point(-3, limit));

    // Lowered only, never raised again while the skin lasts.
    model.pinyin = QStringLiteral("nihao");
    const Rect taller = update();
    ASSERT_GT(taller.size.height, whole.size.height);
    EXPECT_EQ(engine().anchorPoint(), Point(-3, limit));
}

TEST_F(PcEngine, NothingToShowHidesTheSingleLineWindowAndKeepsTheComposition)
{
    folder.picture("h2bg.png", 50, 20, Qt::gray);
    const QByteArray ini = plainDisplay() + plainSchemeH1() + "[Scheme_H2]\nzhongwen_pic=h2bg.png\n";

    model.single = true;
    model.list.clear();
    setSkin(ini);
    ASSERT_EQ(engine().currentDisplayMode(), 1);
    EXPECT_EQ(update(), Rect());
    EXPECT_TRUE(window->isHidden());

    // The normal scheme: the composition area stays, the candidates and arrows go.
    model.single = false;
    setSkin(ini);
    const Rect whole = update();
    EXPECT_FALSE(window->isHidden());
    EXPECT_TRUE(window->candisView()->isHidden());
    EXPECT_FALSE(window->pinyinView()->isHidden());
    EXPECT_EQ(engine().rawCandRect().size, Size());
    EXPECT_EQ(window->pageUpBtn()->frame().size, Size());
    EXPECT_EQ(window->pageDownBtn()->frame().size, Size());
    const Rect pinyin = window->pinyinView()->lastLayoutRect();
    EXPECT_EQ(whole.size.height, 7 + 6 + 1 + 4 + pinyin.size.height + 4);
}

TEST_F(PcEngine, ButtonsTakeTheirCellsOnTheWindowAndCandidateGrids)
{
    folder.picture("pp.png", 20, 10, Qt::red);
    folder.picture("c0.png", 14, 9, Qt::blue);
    folder.picture("dn.png", 5, 5, Qt::green);
    // The passport in the middle-right cell of the whole window (left-aligned in it, centred
    // vertically), custom 0 in the top-left cell of the candidate area 2 points from the top,
    // the page-down button shown on no grid, the menu hidden.
    setSkin(plainDisplay()
            + plainSchemeH1("passport_display=1\npassport=pp.png\npassport_align=0,0,0,0,0,0,1,0,6,0\n"
                            "pagedown_display=1\npagedown=dn.png\npagedown_align=0,0,0,0,0,0,0,0,1,7\n"
                            "custom_cnt=1\ncustom0_display=1\ncustom0=c0.png\n"
                            "custom0_align=2,0,0,0,1,0,1,0,1,2\n"));
    const Rect whole = update();
    const Rect cands = window->candisView()->layoutRect();
    const Rect pinyin = window->pinyinView()->lastLayoutRect();

    // The drawn page-up arrow stands right of the text; the text rect is united with the
    // page-down button's rect at the origin, not with the arrow.
    EXPECT_EQ(window->pageUpBtn()->frame().origin, Point(10 + cands.size.width + 14, 7));
    EXPECT_EQ(engine().rawCandRect().size.width, cands.size.width);

    // Custom 0 adds a left column of 14 and a top row of 2 + 9 to the candidate area.
    const double candText = std::max(cands.size.height, 5.0);
    const double candArea = 11 + 7 + candText + 6;
    const double content = std::max(14 + 10 + cands.size.width + 8, 10 + pinyin.size.width + 30);
    const double height = candArea + 1 + 4 + pinyin.size.height + 4;
    EXPECT_EQ(whole, Rect(0, 0, content + 20, height));
    EXPECT_EQ(engine().rawWholeRect(), Rect(0, 0, content, height));
    EXPECT_EQ(engine().rawCandRect().origin, Point(14 + 10, 7));
    EXPECT_EQ(engine().customBtnWithIndex(4)->frame(), Rect(0, candArea - 2 - 9, 14, 9));
    EXPECT_EQ(engine().customBtnWithIndex(2)->frame(), Rect(content, height / 2 - 5, 20, 10));
    ASSERT_TRUE(engine().customBtnWithIndex(2)->currTask());
    EXPECT_EQ(engine().rectOfCustomBtnWithIndex(2), engine().customBtnWithIndex(2)->frame());

    // A hidden slot has the zero rect and starts nothing.
    EXPECT_EQ(engine().customBtnWithIndex(3)->frame(), Rect());
    EXPECT_FALSE(engine().customBtnWithIndex(3)->currTask());
}

TEST_F(PcEngine, ASingleLineButtonOnTheCompositionGridSitsOnTheCandidatesTopEdge)
{
    folder.picture("h2bg.png", 50, 20, Qt::gray);
    folder.picture("pp.png", 10, 10, Qt::red);
    model.single = true;
    setSkin(plainDisplay() + plainSchemeH1()
            + "[Scheme_H2]\nzhongwen_pic=h2bg.png\nzhongwen_marge=6,7,10,8\n"
              "cand_passport_display=1\ncand_passport=pp.png\ncand_passport_align=0,0,0,0,2,0,1,0,2,1\n");
    ASSERT_EQ(engine().currentDisplayMode(), 1);
    const Rect whole = update();
    const Rect cands = window->candisView()->layoutRect();

    // No composition area and no separator band: the window is the candidate area alone.
    EXPECT_EQ(whole.size.height, std::max(7 + std::max(cands.size.height, 16.0) + 6, 20.0));
    EXPECT_EQ(engine().marginedSepLineRect().size.height, 0);
    EXPECT_EQ(engine().customBtnWithIndex(2)->frame(), Rect(0, whole.size.height, 10, 10));
}

TEST_F(PcEngine, TheLaidOutWindowShowsTheSkin)
{
    model.list = QStringList{"你好", "拟好", "你", "泥", "妮", "尼", "倪", "逆"}; // a page after this one
    setSkin(plainDisplay() + plainSchemeH1());
    const Rect whole = update();
    const Image shot = window->capture(Rect(Point(), whole.size), 1);
    ASSERT_EQ(shot.size(), whole.size);
    const QImage &pixels = shot.qimage();
    const auto at = [&](double x, double y) { return pixels.pixelColor(int(x), int(whole.size.height - y)); };

    EXPECT_EQ(at(2, 2), QColor(230, 230, 230));
    EXPECT_EQ(at(whole.size.width - 2, whole.size.height - 2), QColor(230, 230, 230));
    const Rect sep = engine().marginedSepLineRect();
    EXPECT_EQ(at(whole.size.width / 2, sep.origin.y + 0.5), QColor(183, 183, 183));
    // The page-down arrow is active, the page-up arrow inactive (no page before this one).
    const Rect down = window->pageDownBtn()->frame();
    const Rect up = window->pageUpBtn()->frame();
    EXPECT_EQ(at(maxX(down) - 5, down.origin.y + 8.5), QColor(0, 128, 255));
    const QColor inactive = at(up.origin.x + 4, up.origin.y + 8.5);
    EXPECT_NE(inactive, QColor(0, 128, 255));
    EXPECT_NE(inactive, QColor(230, 230, 230));
}
