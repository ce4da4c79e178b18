/*
 * The tests lay out the V-mode's vertical candidate list over a fake model and owner and compare
 * each row's rect, text and extras with values computed from measured text. A test fills the model
 * and sets the view's flags, then runs one layout, which reads them and places the cells. Rows
 * count from the top but are placed from the bottom up, since y grows upwards and each row's y
 * depends on the row below it. Marks, cloud pictures and the date item widen their row or the
 * list, and a mode tip replaces the rows altogether.
 */
#include "../textview/CandidateFakes.h"

#include "PushButton.h"
#include "ZVTextLayer.h"
#include "ZVVModeFuncListsWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kFontSize = 16;

// The row height of `text` in `style`, as the list rounds it.
double rowHeight(const QString &text, const QVariantMap &style)
{
    // Rounding up goes through float, so a double a hair above a whole number does not gain a
    // point; the expected rects are compared exactly.
    return std::ceil(float(textSize(text, style).height));
}

double rowWidth(const QString &text, const QVariantMap &style)
{
    return std::ceil(float(textSize(text, style).width));
}

// The y of the row above one at `belowY`, `belowHeight` high.
double rowAbove(double height, double belowY, double belowHeight)
{
    // A taller row gets a smaller gap. At height 19 the first term is ceil(6.4 - 3) = 4, so with
    // the fixed 4 the row starts 8 points above the top of the one below; at height 21 it would be
    // 2 + 4 = 6.
    return std::ceil(0.4f * kFontSize - std::ceil(float(height - kFontSize))) + belowY + 4 + belowHeight;
}

class VModeList : public testing::Test
{
protected:
    TextViewFixture f;

    VModeList() { f.view->setIsVMode(true); }

    // The view takes in the model's candidates first and is laid out after that, so a change to
    // the model or the flags shows only when it is made before this call.
    Rect layout()
    {
        f.view->updateCandidates();
        return f.view->modeCandiLayout();
    }
    QString shown(int row) const { return f.view->candLayer(row)->string().string(); }
};

// The show type picks the label: 1 gives letters, 0 digits and 2 none.
struct LabelCase
{
    qint64 showType;
    QStringList texts;
};

class VModeLabels : public VModeList, public testing::WithParamInterface<LabelCase>
{
};

TEST_P(VModeLabels, RowsAreLabelledFromTheTop)
{
    // Seven candidates are more than a page, so the count of five below comes from paging and not
    // from the list running out.
    f.candidates(7);
    f.model.showType = GetParam().showType;
    layout();
    ASSERT_EQ(f.view->currentPageCandidatesCount(), 5) << "the V-mode pages by five";
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(shown(row), GetParam().texts[row]);
        EXPECT_FALSE(f.view->candLayer(row)->isHidden());
        EXPECT_EQ(f.view->candLayer(row)->frame(), f.view->candRect(row)) << "placed at once";
        if (row > 0) {
            EXPECT_LT(f.view->candRect(row).origin.y, f.view->candRect(row - 1).origin.y) << "below the row before";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShowTypes, VModeLabels,
    testing::Values(LabelCase{1, {"a.c0", "b.c1", "c.c2", "d.c3", "e.c4"}},
                    LabelCase{0, {"1.c0", "2.c1", "3.c2", "4.c3", "5.c4"}},
                    LabelCase{2, {"c0", "c1", "c2", "c3", "c4"}}));

// Both insets depend on the skin: the system skin has 0 and 5, others 5 and 10.
struct StackCase
{
    bool systemSkin;
    double leftInset;
    double bottomInset;
};

class VModeStack : public VModeList, public testing::WithParamInterface<StackCase>
{
};

TEST_P(VModeStack, ThreeCandidatesLeftStackFromTheBottomInset)
{
    const StackCase &c = GetParam();
    f.owner.systemSkin = c.systemSkin;
    f.candidates(8);
    // Selecting index 6 shows the second page of five, which holds 5, 6 and 7. The selected
    // candidate is then the middle row, and that row is measured in the selected style.
    f.model.selected = 6;
    f.model.showType = 1;
    const Rect r = layout();
    ASSERT_EQ(f.view->currentPageCandidatesCount(), 3);
    EXPECT_EQ(f.view->candLayer(3), nullptr) << "no fourth row";

    const QStringList texts{"a.c5", "b.c6", "c.c7"};
    const QVariantMap styles[3] = {normalStyle(), hotStyle(), normalStyle()};
    const double x = 3 + c.leftInset;
    const double h2 = rowHeight(texts[2], styles[2]);
    // The lowest row is lowered by half of what its height exceeds the font size, rounded down.
    // With height 19 and an inset of 10, y is 15 - 1 + 10 = 24.
    const double y2 = 15 - std::floor(float((h2 - kFontSize) * 0.5)) + c.bottomInset;
    EXPECT_EQ(f.view->candRect(2), Rect(x, y2, rowWidth(texts[2], styles[2]), h2));
    const double h1 = rowHeight(texts[1], styles[1]);
    const double y1 = rowAbove(h1, y2, h2);
    EXPECT_EQ(f.view->candRect(1), Rect(x, y1, rowWidth(texts[1], styles[1]), h1)) << "the selected style";
    const double h0 = rowHeight(texts[0], styles[0]);
    const double y0 = rowAbove(h0, y1, h1);
    EXPECT_EQ(f.view->candRect(0).origin.y, y0);

    // The rows differ in width, so the list is as wide as the row reaching furthest right, plus
    // the inset and 5 points.
    double right = 0;
    for (int row = 0; row < 3; ++row)
        right = std::max(right, maxX(f.view->candRect(row)));
    EXPECT_EQ(r, Rect(0, 0, right + c.leftInset + 5, y0 + h0)) << "from the origin to the top row";
    EXPECT_EQ(f.view->layoutRect(), r);
}

INSTANTIATE_TEST_SUITE_P(Skins, VModeStack,
                         testing::Values(StackCase{false, 5, 10}, StackCase{true, 0, 5}));

TEST_F(VModeList, ACountBeyondTheListShowsOnlyTheListedCandidates)
{
    f.candidates(3);
    // The model claims nine candidates but lists three; the rows must stop at the list's end.
    f.model.count = 9;
    layout();
    EXPECT_EQ(f.view->currentPageCandidatesCount(), 3);
    EXPECT_EQ(shown(2), "3.c2");
    EXPECT_EQ(f.view->candLayer(3), nullptr);
}

TEST_F(VModeList, MoreDateFormatsStandTwentyPointsRightOfTheFirstRow)
{
    f.candidates(2);
    // The list is replaced after the fixture has set up two candidates, so that the rows hold
    // dates.
    f.model.list = QStringList{"2013年1月1日", "2013-01-01"};
    f.model.dateFormat = true;
    const Rect r = layout();

    ZVTextLayer *item = f.view->moreDateFormatsLayer();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isHidden());
    EXPECT_EQ(item->string().string(), "更多日期格式");
    EXPECT_EQ(TextAttributes::underlineOf(item->string().attributesAt(0)), TextAttributes::UnderlineSingle);
    const Rect first = f.view->candRect(0);
    const double itemWidth = std::ceil(float(textSize("更多日期格式", normalStyle()).width));
    EXPECT_EQ(f.view->moreDateRect(), Rect(maxX(first) + 20, first.origin.y, itemWidth, 27));
    EXPECT_EQ(item->frame(), f.view->moreDateRect());
    // The next check takes the list's width from the item, which holds only if no row reaches
    // further than it does.
    EXPECT_GT(maxX(f.view->moreDateRect()), maxX(f.view->candRect(1))) << "the fixture's item reaches furthest";
    EXPECT_EQ(r.size.width, maxX(f.view->moreDateRect()) + 5 + 5) << "the list widens to the item";
}

TEST_F(VModeList, FixFirstMarkOnAMiddleRowWidensTheList)
{
    f.candidates(3);
    // Selecting the last row keeps the first two in the normal style, in which their text is
    // measured below.
    f.model.selected = 2;
    f.view->setFixedFirstIdx(1);
    const Rect r = layout();
    const Rect middle = f.view->candRect(1);
    const double text = rowWidth("2.c1", normalStyle());
    const Rect mark = f.view->fixedFirstRect();
    EXPECT_EQ(mark.origin, (Point{middle.origin.x + text + 2, middle.origin.y + middle.size.height - 14}));
    // The 4 points are a gap of 2 before the mark, seen in its x, and 2 after it.
    EXPECT_EQ(middle.size.width, text + mark.size.width + 4);
    EXPECT_EQ(f.view->fixedFirstIdx(), -1) << "shown by one layout only";
    EXPECT_FALSE(f.view->fixedFirstLayer()->isHidden());
    EXPECT_EQ(r.size.width, maxX(middle) + 5 + 5);

    // No index is set again for the other mark, so its layer must be hidden by this layout: the
    // index went back to -1 in the one before.
    f.view->setFixingFirstIdx(0);
    layout();
    const Rect top = f.view->candRect(0);
    EXPECT_EQ(f.view->fixingFirstRect().origin, (Point{top.origin.x + rowWidth("1.c0", normalStyle()) + 2, top.origin.y + 13}));
    EXPECT_TRUE(f.view->fixedFirstLayer()->isHidden()) << "the fixed-first mark went with its layout";
}

TEST_F(VModeList, CloudPicturesWidenTheFirstTwoRows)
{
    f.candidates(3);
    f.model.selected = 2;
    // Status 0 puts a still picture on the first row and widens it by 16; status 10 below puts the
    // animation on the second row and widens that by 31.
    f.model.cloudStatus = 0;
    f.model.cloudIndex = 0;
    layout();
    const Rect top = f.view->candRect(0);
    const double w0 = rowWidth("1.c0", normalStyle());
    EXPECT_EQ(top.size.width, w0 + 16);
    ASSERT_TRUE(f.view->cloudRecord(0).has_value());
    EXPECT_EQ(f.view->cloudRecord(0)->point, (Point{top.origin.x + w0 + 2, top.origin.y + 13}));
    EXPECT_FALSE(f.view->cloudRecord(1).has_value());
    EXPECT_FALSE(f.view->cloudMarkLayer(0)->isHidden());

    f.model.cloudStatus = 10;
    layout();
    const Rect second = f.view->candRect(1);
    const double w1 = rowWidth("2.c1", normalStyle());
    // This centres a height of 10 in the row, rounded down: a row 19 high gives 9 / 2 and so 4.
    const double d = std::floor(std::trunc(second.size.height - 10) / 2.0);
    EXPECT_EQ(second.size.width, w1 + 31);
    EXPECT_EQ(f.view->cloudAnimRect().origin, (Point{second.origin.x + w1 + 2, second.origin.y + d}));
    EXPECT_EQ(f.view->candRect(0).size.width, w0) << "no cloud picture on the first row";
}

TEST_F(VModeList, EmojiRowsTakeTheLabelHeightAndTheEmojiFontAfterTheLabel)
{
    f.candidates(2);
    f.model.emojiAbsolute = {1};
    layout();
    const double labelHeight = textSize("2.", normalStyle()).height;
    // The row's height follows the label in the normal font plus 1 point, not the emoji text.
    EXPECT_EQ(f.view->candRect(1).size.height, std::ceil(float(labelHeight + 1)));
    const AttributedString text = f.view->candLayer(1)->string();
    EXPECT_EQ(text.string(), "2.c1");
    // Index 1 is the dot, the last character of the label; the emoji font begins at index 2 with
    // the candidate itself.
    EXPECT_EQ(TextAttributes::fontOf(text.attributesAt(1)), TextAttributes::fontOf(normalStyle()));
    EXPECT_EQ(TextAttributes::fontOf(text.attributesAt(2)), Font::named("Apple Color Emoji", 16));
}

TEST_F(VModeList, ModeTipTakesThePlaceOfTheCells)
{
    f.candidates(3);
    // A first layout shows the cells, so the hidden flags checked later come from the tip and not
    // from cells that were never shown.
    layout();
    ASSERT_FALSE(f.view->candLayer(0)->isHidden());

    f.view->setShouldVModeTip(true);
    const Rect r = layout();
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(f.view->candLayer(row)->isHidden());
    EXPECT_FALSE(f.view->modeTipView()->isHidden());
    EXPECT_EQ(r, f.view->modeTipView()->frame());
    EXPECT_EQ(f.view->modeTipView()->offset().x, 13) << "offset for a skin";

    f.view->setShouldVModeTip(false);
    f.view->setShouldUModeTip(true);
    f.owner.systemSkin = true;
    const Rect u = layout();
    EXPECT_EQ(u, f.view->modeTipView()->frame());
    EXPECT_EQ(f.view->modeTipView()->offset().x, 3) << "offset for the system skin";
}

TEST_F(VModeList, FormulaListButtonOpensTheFunctionListOrHandwriting)
{
    f.owner.winFrame = Rect(100, 300, 200, 40);
    f.view->setShouldUModeTip(true);
    f.view->modeTipView()->formulaListBtn()->performClick();
    EXPECT_EQ(f.owner.log.filter("handwriting").size(), 1);
    // The owner stops answering optional calls, so a second click must leave the log at one entry.
    f.owner.answersOptional = false;
    f.view->modeTipView()->formulaListBtn()->performClick();
    EXPECT_EQ(f.owner.log.filter("handwriting").size(), 1) << "only a delegate that answers is asked";

    f.view->setShouldUModeTip(false);
    f.view->setShouldVModeTip(true);
    ZVVModeFuncListsWindow *list = ZVVModeFuncListsWindow::sharedInstance();
    // The list window is one shared instance, so it has to be closed when this part starts, and
    // the test closes it again at the end to leave it hidden for whoever uses it next.
    ASSERT_FALSE(list->isVisible());
    f.view->modeTipView()->formulaListBtn()->performClick();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->frame(), ZVVModeFuncListsWindow::adjustWindowPosition(f.owner.winFrame, Screen::mainScreen()));
    EXPECT_EQ(f.owner.log.filter("handwriting").size(), 1);
    list->closeWin();
}

} // namespace
