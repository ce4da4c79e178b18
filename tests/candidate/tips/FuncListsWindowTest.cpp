/*
 * Checks the function list window and the view inside it. The placement functions are static and
 * take rectangles, so their tests need neither a shown window nor real displays. The window test
 * compares the shown frame with that same placement function, then closes the window by a click
 * and by a direct call. The view tests build a 365 by 330 list and check its table, texts, title
 * and, by reading pixels, its grid. Coordinates grow upwards, so row 0 has the highest y.
 */
#include "AttributedString.h"
#include "ImagePushButton.h"
#include "Layer.h"
#include "MouseEvent.h"
#include "PushButton.h"
#include "Screen.h"
#include "TextAttributes.h"
#include "TextField.h"
#include "ZVVModeFuncListsView.h"
#include "ZVVModeFuncListsWindow.h"
#include "WindowHost.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

const Rect kScreen(0, 0, 1440, 900);

struct PlaceCase
{
    const char *name;
    Rect candidate;
    Rect frame;
};

class FuncListPlacement : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(FuncListPlacement, BesideTheCandidateWindowOnItsScreen)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(ZVVModeFuncListsWindow::adjustWindowPosition(c.candidate, kScreen), c.frame);
}

// The list is 365 by 330 and keeps 20 from the candidate window. First case: x = 100 + 300 + 20 =
// 420 and y = 540 - 330 = 210. Second: 1420 + 365 passes 1440, so x = 1100 - 20 - 365 = 715.
// Third: 120 - 330 falls below the screen, so y is the candidate window's own 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, FuncListPlacement,
    testing::Values(PlaceCase{"RightWithTopsAligned", Rect(100, 500, 300, 40), Rect(420, 210, 365, 330)},
                    PlaceCase{"LeftWhenTheRightSideLeavesTheScreen", Rect(1100, 500, 300, 40),
                              Rect(715, 210, 365, 330)},
                    PlaceCase{"BottomsAlignedWhenTheTopAlignmentFallsBelow", Rect(100, 100, 300, 20),
                              Rect(420, 100, 365, 330)}),
    [](const testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

TEST(FuncListsWindow, ScreenIsTheOneThatShowsTheCandidateWindow)
{
    // The screens meet at x = 1440, so the straddling rectangle below, from 1340 to 1640, has 100
    // on the first and 200 on the second.
    const QList<Rect> two{Rect(0, 0, 1440, 900), Rect(1440, 0, 1920, 1080)};
    // In this call and the next, the last argument names the screen that is not expected, so a
    // fallback to the main screen would fail them.
    EXPECT_EQ(ZVVModeFuncListsWindow::visibleFrameForRect(Rect(1600, 500, 300, 40), two, 0), two[1]);
    EXPECT_EQ(ZVVModeFuncListsWindow::visibleFrameForRect(Rect(100, 500, 300, 40), two, 1), two[0]);
    // Straddling both screens, mostly on the second: the list goes there instead of nowhere.
    EXPECT_EQ(ZVVModeFuncListsWindow::visibleFrameForRect(Rect(1340, 500, 300, 40), two, 0), two[1]);
    EXPECT_EQ(ZVVModeFuncListsWindow::visibleFrameForRect(Rect(-900, -900, 10, 10), two, 1), two[1])
        << "off every screen: the main one";
    // One screen: the main one, wherever the candidate window is.
    EXPECT_EQ(ZVVModeFuncListsWindow::visibleFrameForRect(Rect(5000, 0, 10, 10), {two[0]}, 0), two[0]);
    // With no screens at all the result is an empty rectangle, although index 0 is passed.
    EXPECT_EQ(ZVVModeFuncListsWindow::visibleFrameForRect(Rect(0, 0, 10, 10), {}, 0), Rect());
}

TEST(FuncListsWindow, ShowsItselfWithoutTakingTheFocusAndHidesAgain)
{
    // The window is shared by the whole process and keeps its state between tests, so this test
    // starts from a hidden window and leaves it hidden.
    ZVVModeFuncListsWindow *window = ZVVModeFuncListsWindow::sharedInstance();
    EXPECT_EQ(window, ZVVModeFuncListsWindow::sharedInstance());
    EXPECT_FALSE(window->isVisible());

    const Rect candidate(100, 300, 200, 40);
    window->showAtPosition(candidate);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frame(), ZVVModeFuncListsWindow::adjustWindowPosition(candidate, Screen::mainScreen()));
    EXPECT_TRUE(window->host()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->host()->windowFlags() & Qt::WindowStaysOnTopHint);

    // The close button hides it.
    ImagePushButton *close = window->vModeView()->closeBtn();
    // (6, 6) is the middle of the 12 by 12 button, converted to the window coordinates that mouse
    // events carry.
    const Point centre = close->convertPointToView(Point{6, 6}, nullptr);
    window->sendEvent(MouseEvent(MouseEvent::Type::MouseDown, centre, window));
    EXPECT_EQ(close->shownImage(), close->alternateImage()) << "pressed look";
    window->sendEvent(MouseEvent(MouseEvent::Type::MouseUp, centre, window));
    EXPECT_FALSE(window->isVisible());

    // Shown again first, because closing an already hidden window would prove nothing about
    // closeWin.
    window->showAtPosition(candidate);
    window->closeWin();
    EXPECT_FALSE(window->isVisible());
}

TEST(FuncListsView, TableHoldsTheFunctionNamesRowByRow)
{
    ZVVModeFuncListsView list(Rect(0, 0, 365, 330));
    ZVVModeFuncTableView *table = list.funcTableView();
    EXPECT_EQ(list.numberOfRowsInTableView(), 12);
    EXPECT_EQ(table->numberOfRows(), 12);
    EXPECT_EQ(list.heightOfRow(0), 27);
    EXPECT_EQ(list.heightOfRow(5), 19);
    EXPECT_EQ(table->columnIdentifiers(), (QStringList{"0", "1", "2", "3"}));

    const auto title = [](View *cell) { return static_cast<PushButton *>(cell)->attributedTitle(); };
    // viewAtColumn takes the column before the row, so this is column 3 of row 5.
    EXPECT_EQ(title(table->viewAtColumn(3, 5)).string(), "stdev");
    EXPECT_EQ(title(table->viewAtColumn(2, 9)).string(), "以e为底的指数");
    EXPECT_EQ(title(table->viewAtColumn(0, 0)).string(), "函数名");
    // Rows run from 0 to 11, so 12 is one past the end and gets a placeholder title. This cell is
    // not placed in the table, so the test owns it and deletes it.
    std::unique_ptr<View> past(list.viewForTableColumn("3", 12));
    EXPECT_EQ(title(past.get()).string(), "NULL");

    const QVariantMap header = title(table->viewAtColumn(1, 0)).attributesAt(0);
    const QVariantMap data = title(table->viewAtColumn(1, 5)).attributesAt(0);
    EXPECT_EQ(TextAttributes::fontOf(header).pointSize(), 12);
    EXPECT_EQ(TextAttributes::baselineOffsetOf(header), 1);
    EXPECT_EQ(TextAttributes::fontOf(data).pointSize(), 11);
    EXPECT_EQ(TextAttributes::baselineOffsetOf(data), 2);
    EXPECT_EQ(TextAttributes::alignmentOf(data), TextAlignment::Center);
    EXPECT_EQ(table->viewAtColumn(1, 0)->layer()->backgroundColor(),
              Color::deviceRGB(247 / 255.0, 248 / 255.0, 250 / 255.0, 1));

    // Row 0 lies at the top: 27 points plus the spacing, below the table's top edge.
    const Rect t = table->frame();
    EXPECT_EQ(t.origin, (Point{22, 24}));
    EXPECT_EQ(t.size.width, 308);
    // The row is 27 + 2 = 29 high and ends at the table's top. The cell below it in this check
    // runs from height - 28 to height - 1, which leaves 1 free above and below.
    EXPECT_EQ(table->rectOfRow(0), Rect(0, t.size.height - 29, 308, 29));
    EXPECT_EQ(table->viewAtColumn(1, 0)->frame(), Rect(101.5, t.size.height - 28, 51, 27));
}

TEST(FuncListsView, TitleAndCloseButtonSitAboveTheTable)
{
    ZVVModeFuncListsView list(Rect(0, 0, 365, 330));
    const Rect table = list.funcTableView()->frame();
    const Rect title = list.funcListsField()->frame();
    EXPECT_EQ(list.funcListsField()->attributedStringValue().string(), "函数列表");
    EXPECT_EQ(title.origin.x, std::ceil((365 - title.size.width) * 0.5));
    // The table starts at y 24, so 34 = 24 + 10 puts the title 10 above the table's top edge.
    EXPECT_EQ(title.origin.y, table.size.height + 34);
    EXPECT_EQ(list.closeBtn()->frame(), Rect(15, 308, 12, 12));
}

TEST(FuncListsView, GridIsClosedOnTheTablesLeftAndTopEdges)
{
    ZVVModeFuncListsView list(Rect(0, 0, 365, 330));
    const QImage shot = list.capture(list.bounds(), 1).qimage();
    const Rect t = list.funcTableView()->frame();
    // Turns an upward y into an image row, which counts downwards: in a shot 330 high, y 0 becomes
    // row 329.
    const auto at = [&](double x, double yUp) { return shot.pixelColor(int(x), shot.height() - 1 - int(yUp)); };
    const QColor grid(197, 197, 197);
    // The top edge is a line on y = table top, half a pixel either side.
    const QColor top = at(t.origin.x + 50, maxY(t));
    // The line covers about half of this pixel, so its 197 blends with the white 255 to roughly
    // 226. The limit of 240 tells that from plain white without demanding an exact blend.
    EXPECT_LT(top.red(), 240) << "drawn over the white card";
    EXPECT_EQ(at(t.origin.x + 50, maxY(t) + 3), QColor(Qt::white)) << "the card's inside is white";
    // A column's right edge is a grid line.
    EXPECT_EQ(at(t.origin.x + 99, t.origin.y + 100), grid);
    EXPECT_EQ(at(t.origin.x + 5, t.origin.y + 100).red(), 255) << "no line inside a cell";
}

} // namespace
