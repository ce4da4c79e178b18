/*
 * Checks how the candidate text view lays out and paints its scroll mode, using a fixture whose
 * fake model and owner log the calls they get. The row tests set model fields, run
 * updateCandidates and then scrollCandiLayout, and read back the geometry of rows, cells,
 * highlight, tip and marks. Coordinates grow upwards, so the first row has the largest y. The
 * parameterised tests do not call that layout: they set the view's flags directly, capture the
 * view and compare a pixel. They also set the process-wide screen scale before building the
 * fixture, and reset it afterwards.
 */
#include "CandidateFakes.h"

#include "BitmapContext.h"
#include "Screen.h"
#include "ScreenScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ScrollRows : public testing::Test
{
protected:
    TextViewFixture f;

    void SetUp() override
    {
        f.model.scrollAvailable = true;
        f.model.scrollOn = true;
        f.model.tipTimes = 3; // no tip line unless a test wants one
    }
    // The order matters: scrollCandiLayout arranges what updateCandidates took from the model.
    // Tests call this again after each change of the model, so that the geometry they read belongs
    // to the new state.
    Rect layout()
    {
        f.view->updateCandidates();
        return f.view->scrollCandiLayout();
    }
};

TEST_F(ScrollRows, RowsOfOnePageStackUpwardsAndOnlyTheSelectedRowIsLabelled)
{
    // With five columns, 12 candidates fill rows 0 to 4, 5 to 9 and 10 to 11. Candidate 7 is
    // column 2 of row 1, which is where the highlight is looked for below.
    f.candidates(12);
    f.model.selected = 7;
    f.model.row = 1;
    const Rect r = layout();

    EXPECT_EQ(f.view->startIndex(), 0);
    EXPECT_EQ(f.view->numOfCandi(), 12);
    const Rect rows[4] = {f.view->candSubViewRect(0), f.view->candSubViewRect(1), f.view->candSubViewRect(2),
                          f.view->candSubViewRect(3)};
    EXPECT_EQ(rows[3].size.height, 0) << "the fourth row is empty";
    EXPECT_EQ(rows[3].origin.y, 5);
    EXPECT_EQ(rows[2].origin.y, 5) << "an empty row adds no gap";
    EXPECT_EQ(rows[1].origin.y, rows[2].origin.y + rows[2].size.height + 5);
    EXPECT_EQ(rows[0].origin.y, rows[1].origin.y + rows[1].size.height + 5);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.view->candRect(i).origin.y, rows[i / 5].origin.y - 1);
        ZVTextLayer *cell = f.view->candLayer(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type(), 0) << "labels are not drawn by the cells";
        // The label stays in the cell's text although the cell does not draw it, and it restarts
        // in each row: candidate 7 gets 7 % 5 + 1 = 3.
        EXPECT_EQ(cell->string().string(), QString::number(i % 5 + 1) + '.' + f.model.list[i]);
    }
    EXPECT_TRUE(!f.view->candLayer(12) || f.view->candLayer(12)->isHidden());

    // The selected row's labels lie on its highlight.
    ZVScrollBackgroundView *bg = f.view->scrollBgView();
    EXPECT_FALSE(bg->isHidden());
    EXPECT_EQ(bg->rowSize(), 5);
    // The highlight starts 3 left of the row but keeps the row's width, so its right end lies 3
    // short of the row's.
    EXPECT_EQ(bg->frame(), Rect(rows[1].origin.x - 3, rows[1].origin.y, rows[1].size.width, rows[1].size.height));
    for (int column = 0; column < 5; ++column) {
        ASSERT_NE(bg->textLayer(column), nullptr);
        EXPECT_EQ(bg->textLayer(column)->string().string(), QString::number(column + 1) + '.');
        EXPECT_EQ(bg->textLayerRect(column), f.view->candRect(5 + column));
    }
    const Rect selected = f.view->candRect(7);
    // Here x is measured from the row's left edge, not from the highlight's own frame, which
    // begins 3 further left.
    EXPECT_EQ(bg->selCandRc(), Rect(selected.origin.x - rows[1].origin.x, 0, selected.size.width,
                                    selected.size.height));
    EXPECT_TRUE(bg->currentScrollState());

    Rect all = unionRect(unionRect(rows[0], rows[1]), rows[2]);
    // The returned area reaches 5 below the lowest row and offsetY() - 1 above the highest one.
    EXPECT_EQ(r, Rect(all.origin.x, all.origin.y - 5, all.size.width,
                      all.size.height + 5 + f.view->offsetY() - 1));
}

TEST_F(ScrollRows, ColumnsAlignAcrossRowsAndKeepTheirEdgesWhilePaging)
{
    f.candidates(12);
    // Index 6 is row 1, column 1, so this one long text must also push column 2 to the right in
    // row 0, whose own cells are short.
    f.model.list[6] = QStringLiteral("a long candidate");
    layout();
    for (int column = 1; column < 5; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(f.view->candRect(column).origin.x, f.view->maxX(column - 1));
        EXPECT_EQ(f.view->candRect(5 + column).origin.x, f.view->maxX(column - 1));
    }
    EXPECT_EQ(f.view->maxX(1), f.view->candRect(1).origin.x + f.view->candRect(6).size.width)
        << "the widest cell of the column decides";
    // Candidate 11 is column 1 of the short last row, which has to follow the same edges as the
    // full rows.
    EXPECT_EQ(f.view->candRect(11).origin.x, f.view->maxX(0));
    const float wideEdge = f.view->maxX(1);

    f.model.list[6] = QStringLiteral("c6");
    f.model.paging = true;
    layout();
    EXPECT_EQ(f.view->maxX(1), wideEdge) << "paging keeps the wider edge";
    f.model.paging = false;
    layout();
    EXPECT_LT(f.view->maxX(1), wideEdge);
}

TEST_F(ScrollRows, TipLineOpensOnceWhenScrollModeTurnsOn)
{
    f.candidates(12);
    // The tip opens on the change from off to on, so the view must see scroll mode off in one
    // update before the next layout finds it on.
    f.model.scrollOn = false;
    f.view->updateCandidates();
    f.model.scrollOn = true;
    layout();
    const double rowWithoutTip = f.view->candSubViewRect(0).origin.y;
    ASSERT_TRUE(f.view->tipView()->isHidden()) << "shown three times already";

    // Two earlier showings leave room for one more: the layout below raises the count from 2 to 3,
    // the value at which the tip stayed hidden above.
    f.model.tipTimes = 2;
    f.model.scrollOn = false;
    f.view->updateCandidates();
    f.model.scrollOn = true;
    f.model.log.clear();
    layout();
    EXPECT_FALSE(f.view->tipView()->isHidden());
    EXPECT_TRUE(f.model.log.contains(QStringLiteral("setTipShowTimes 3")));
    EXPECT_EQ(f.view->tipShowCount(), 3);
    EXPECT_EQ(f.view->candSubViewRect(0).origin.y, rowWithoutTip + 30) << "room for the tip line";
    // The tip lies in the room opened below row 0: the row's old y less 2.5, cut to a whole
    // number. An old y of 47 would give trunc(44.5) = 44.
    EXPECT_EQ(f.view->tipView()->frame().origin.y, std::trunc(rowWithoutTip - 2.5));
    EXPECT_GE(f.view->candSubViewRect(0).size.width, f.view->tipView()->frame().size.width);

    layout();
    EXPECT_TRUE(f.view->tipView()->isHidden()) << "scroll mode was on already";
}

TEST_F(ScrollRows, ASingleCandidateHasNoRowHighlight)
{
    f.candidates(1);
    layout();
    EXPECT_TRUE(f.view->scrollBgView()->isHidden());
    EXPECT_EQ(f.view->numOfCandi(), 1);
}

TEST_F(ScrollRows, RowsStayInsideTheCellTablesWhateverTheModelSays)
{
    // The last row starts after the selection's row start: no row runs past the last candidate.
    f.candidates(12);
    // Candidate 11 is in the row that starts at 11 / 5 * 5 = 10. From there two candidates are
    // left, so the count is 2 and not a full row of 5.
    f.model.selected = 11;
    layout();
    EXPECT_EQ(f.view->startIndex(), 10);
    EXPECT_EQ(f.view->numOfCandi(), 2);

    // At most nine columns and four rows, whatever the page size and row.
    f.candidates(40);
    // Page size 12 is cut to 9 columns and row 5 to the last row, 3. Candidate 39 is in the row
    // starting at 36, so the first of the four rows starts at 36 - 3 * 9 = 9, and 40 - 9 = 31
    // candidates remain.
    f.model.pageSize = 12;
    f.model.row = 5;
    f.model.selected = 39;
    layout();
    EXPECT_EQ(f.view->startIndex(), 9);
    EXPECT_EQ(f.view->numOfCandi(), 31);
    EXPECT_EQ(f.view->scrollBgView()->frame().origin.y, f.view->candSubViewRect(3).origin.y);
}

// Laid out as scroll rows while the view's flags say scroll mode is off (the page then holds up
// to 36 cells), the rows still hold nine cells each.
TEST_F(ScrollRows, RowsHoldNineCellsAlsoOutsideScrollState)
{
    f.candidates(40);
    f.model.pageSize = 36;
    f.model.scrollOn = false;
    f.view->updateCandidates();
    ASSERT_FALSE(f.view->currentScrollCandiState());
    f.view->scrollCandiLayout();
    // Four rows of nine make 36, so the last 4 of the 40 candidates are left out. The rows then
    // start at 0, 9, 18 and 27.
    EXPECT_EQ(f.view->numOfCandi(), 36);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(f.view->candRect(row * 9).origin.x, f.view->candRect(0).origin.x) << row;
}

TEST_F(ScrollRows, MarksAndCloudPicturesFollowTheirCellsAfterAlignment)
{
    f.candidates(12);
    // The long text widens column 0 and moves the columns after it. Marks placed before the
    // alignment would therefore miss cells 6 and 7.
    f.model.list[0] = QStringLiteral("a long first candidate");
    f.model.emojiTipAbsolute = {6};
    f.model.cloudScrollStatus = 21;
    f.view->setFixingFirstIdx(7);
    layout();

    // The expected width adds the label in the normal font to the text in the emoji font. The
    // height comes from the label alone, so the emoji font has no say in it.
    const Size emoji = [&] {
        QVariantMap style = normalStyle();
        style.insert(TextAttributes::font, QVariant::fromValue(Font::named("Apple Color Emoji", 16)));
        return Size{textSize("2.", normalStyle()).width + textSize("c6", style).width,
                    textSize("2.", normalStyle()).height};
    }();
    const Rect cell6 = f.view->candRect(6);
    ASSERT_NE(f.view->fetchMoreMarkLayer(1), nullptr);
    EXPECT_EQ(f.view->fetchMoreMarkLayer(1)->frame().origin,
              (Point{emoji.width + cell6.origin.x + 2, float(emoji.height) + 1 + cell6.origin.y - 9}));

    const Rect cell7 = f.view->candRect(7);
    const Size t7 = textSize("3.c7", normalStyle());
    EXPECT_EQ(f.view->fixingFirstRect().origin,
              (Point{t7.width + cell7.origin.x + 2, float(t7.height) + 1 + cell7.origin.y - 11}));
    EXPECT_EQ(f.view->fixingFirstIdx(), -1) << "consumed when shown";
    EXPECT_FALSE(f.view->fixingFirstLayer()->isHidden());

    // Cloud pictures only in the first row that starts the list.
    const Rect cell0 = f.view->candRect(0);
    // The picture begins right where the text ends, without the gap of 2 that the marks above
    // have.
    const Size t0 = textSize("1.a long first candidate", hotStyle());
    EXPECT_EQ(f.view->cloudMarkLayer(0)->frame(),
              Rect(cell0.origin.x + t0.width, cell0.origin.y + float(t0.height) + 1 - 8, 14, 10));
    EXPECT_EQ(f.view->cloudMarkLayer(1)->frame().size, (Size{29, 12}));
}

TEST_F(ScrollRows, TheScrollTipsAnswersGoToTheModelAndTheOwner)
{
    f.view->useOldVersion();
    // Both answers store 3, the count at which the tip no longer opens. Going back to the old
    // version also turns scroll mode off and has the owner refresh.
    EXPECT_EQ(f.model.log, (QStringList{"setTipShowTimes 3", "setScrollMode 0"}));
    EXPECT_EQ(f.owner.log, QStringList{"refresh"});
    f.model.log.clear();
    f.view->useScrollMode();
    EXPECT_EQ(f.model.log, QStringList{"setTipShowTimes 3"});
}

struct ExtensionCase
{
    // Used as the test's name by the generator below, so it must be unique and made of characters
    // that GoogleTest accepts in names.
    const char *name;
    bool systemSkin;
    int count;
    bool preference;
    bool background;
    bool retina;
    bool vMode;
    QColor expected; // at the middle of the view; transparent: not painted
};

class Extension : public testing::TestWithParam<ExtensionCase>
{
protected:
    void TearDown() override
    {
        // The forced scale and the shared ScreenScale both outlive a test, so both are reset to
        // keep one case from changing the next.
        Screen::setBackingScaleFactorForTesting(0);
        ScreenScale::shared().forgetForTesting();
    }
};

TEST_P(Extension, IsPaintedOnlyForOwnSkinsBelowSeveralRows)
{
    const ExtensionCase &c = GetParam();
    Screen::setBackingScaleFactorForTesting(c.retina ? 2 : 1);
    ScreenScale::shared().forgetForTesting();
    TextViewFixture f;
    f.view->setFrame(Rect(0, 0, 80, 60));
    f.candidates(c.count);
    f.owner.systemSkin = c.systemSkin;
    // The skin is blue and the picture below is green, so the sampled pixel tells which of them
    // was painted.
    f.view->setSkinColor(Color::deviceRGB(0, 0, 1));
    f.view->setIsScrollCandi(!c.vMode);
    f.view->setCurrentScrollCandiState(!c.vMode);
    f.view->setIsVMode(c.vMode);
    f.view->setIsPreference(c.preference);
    if (c.background) {
        QImage green(40, 20, QImage::Format_ARGB32_Premultiplied);
        green.fill(QColor(0, 255, 0));
        f.view->setBgViewImg(Image::fromQImage(green));
    }
    const Image shot = f.view->capture(f.view->bounds(), 1);
    const QColor middle = shot.qimage().pixelColor(40, 30);
    // The colour channels of a fully transparent pixel mean nothing, so its alpha alone is
    // compared.
    if (c.expected.alpha() == 0)
        EXPECT_EQ(middle.alpha(), 0);
    else
        EXPECT_EQ(middle, c.expected);
}

// The unpainted cases each differ in one condition from a painted one: systemSkin and
// onePageHoldsAll from the first case, noBackgroundPicture from the second. When such a case
// fails, that condition is the place to look.
INSTANTIATE_TEST_SUITE_P(
    Cases, Extension,
    testing::Values(ExtensionCase{"preferenceTakesTheSkinColour", false, 12, true, true, true, false, QColor(0, 0, 255)},
                    ExtensionCase{"retinaSamplesTheBackground", false, 12, false, true, true, false, QColor(0, 255, 0)},
                    ExtensionCase{"notRetinaTakesTheSkinColour", false, 12, false, true, false, false, QColor(0, 0, 255)},
                    ExtensionCase{"systemSkin", true, 12, true, true, true, false, QColor(0, 0, 0, 0)},
                    ExtensionCase{"onePageHoldsAll", false, 5, true, true, true, false, QColor(0, 0, 0, 0)},
                    ExtensionCase{"noBackgroundPicture", false, 12, false, false, true, false, QColor(0, 0, 0, 0)},
                    ExtensionCase{"vMode", false, 0, false, false, false, true, QColor(0, 0, 255)}),
    [](const testing::TestParamInfo<ExtensionCase> &info) { return std::string(info.param.name); });

TEST(ExtensionBorder, FadesInDownTheSidesAndClosesAtTheBottom)
{
    TextViewFixture f;
    f.view->setFrame(Rect(0, 0, 80, 60));
    // With a blue skin, the red channel measures how strongly the border is drawn.
    f.view->setSkinColor(Color::deviceRGB(0, 0, 1));
    f.view->setIsVMode(true);
    const Image shot = f.view->capture(f.view->bounds(), 1);
    // The left edge: hardly any red at the top, the selected colour further down.
    const QColor top = shot.qimage().pixelColor(0, 0);
    // Image rows count downwards, unlike view coordinates, so row 50 of 60 is near the bottom.
    const QColor low = shot.qimage().pixelColor(0, 50);
    EXPECT_LT(top.red(), low.red());
    EXPECT_GT(low.red(), 100);
    EXPECT_EQ(shot.qimage().pixelColor(79, 59).alpha(), 0) << "the bottom corners are rounded";
    EXPECT_GT(shot.qimage().pixelColor(40, 59).red(), 100) << "the bottom edge";
}

} // namespace
