/*
 * Checks the layout of buttons in a grid of nine cells around some content, numbered row by row
 * from 1 at the top left to 9 at the bottom right, with the content in cell 5.
 * ZVGenerateGridedRect() first grows the whole rect from the visible buttons of one grid and moves
 * the content inside it. ZVSetBtnPositionInGridedRect() then takes both rects and sets the button
 * origins. Coordinates are y-up.
 */
#include "ZVLayoutUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Grid {
    std::vector<_ZVButton> buttons = std::vector<_ZVButton>(kZVButtonSlotCount, _ZVButton{});
    std::vector<Rect> rects = std::vector<Rect>(kZVButtonSlotCount);

    // The returned reference points into the vector; it stays valid across further add() calls
    // because the vector is never resized.
    _ZVButton &add(int slot, int direction, double width, double height, int grid = 0)
    {
        _ZVButton &b = buttons[slot];
        b.m_display = true;
        b.m_base = {grid, direction};
        rects[slot] = Rect(0, 0, width, height);
        return b;
    }
    Rect generate(Rect *content, int grid = 0, uint64_t count = 4)
    {
        return ZVGenerateGridedRect(content, grid, rects.data(), buttons.data(), count);
    }
    void place(const Rect &whole, const Rect &content, int grid = 0, uint64_t count = 4)
    {
        ZVSetBtnPositionInGridedRect(&whole, &content, grid, rects.data(), buttons.data(), count);
    }
};

TEST(ZVLayoutUtil, EmptyGridIsTheContentAtTheOrigin)
{
    Grid g;
    Rect content(7, 9, 100, 30);
    // The content's own origin (7, 9) is dropped; only its size matters.
    EXPECT_EQ(g.generate(&content), Rect(0, 0, 100, 30));
    EXPECT_EQ(content, Rect(0, 0, 100, 30));
    EXPECT_EQ(ZVGenerateGridedRect(nullptr, 0, g.rects.data(), g.buttons.data(), 4), Rect());
}

TEST(ZVLayoutUtil, TopRightButtonGrowsAndIsPlaced)
{
    Grid g;
    g.add(0, 3, 20, 10).m_hAlign.m_style = 1;
    g.buttons[0].m_vAlign.m_style = 1;
    Rect content(0, 0, 100, 30);
    const Rect whole = g.generate(&content);
    // 100 + 20 wide and 30 + 10 high. The new column is on the right and the new row on top, so
    // the content stays at the origin.
    EXPECT_EQ(whole, Rect(0, 0, 120, 40));
    EXPECT_EQ(content, Rect(0, 0, 100, 30));
    g.place(whole, content);
    EXPECT_EQ(g.rects[0], Rect(100, 30, 20, 10));
}

TEST(ZVLayoutUtil, CellsTakeTheirWidestAndHighestButtonWithMargins)
{
    Grid g;
    g.add(0, 5, 130, 10);                        // middle column wider than the content
    _ZVButton &left = g.add(1, 4, 8, 50);        // middle row higher than the content
    left.m_hAlign = {0, 2, 3};                   // left 2, right 3
    left.m_vAlign = {0, 1, 4};                   // top 1, bottom 4
    g.add(2, 7, 6, 6, 1);                        // another grid
    g.add(3, 7, 6, 6).m_display = false;         // hidden
    Rect content(0, 0, 100, 30);
    // The left column takes 8 + 2 + 3 = 13 and the middle row 50 + 1 + 4 = 55. The buttons in
    // slots 2 and 3 add nothing.
    EXPECT_EQ(g.generate(&content), Rect(0, 0, 13 + 130, 55));
    EXPECT_EQ(content, Rect(13, 0, 130, 55));
}

TEST(ZVLayoutUtil, SlotsBeyondTheTableAreNeverRead)
{
    Grid g;
    g.add(255, 3, 20, 10);
    Rect content(0, 0, 100, 30);
    // Slot 255 still counts although the count passed is far larger than the table.
    EXPECT_EQ(g.generate(&content, 0, 1000), Rect(0, 0, 120, 40));
}

struct PlaceCase {
    int direction;
    uint64_t hStyle, vStyle;
    Point origin;
};

// GoogleTest finds this by its name and parameter type and uses it in failure messages.
void PrintTo(const PlaceCase &c, std::ostream *os)
{
    *os << "direction " << c.direction << " styles " << c.hStyle << "," << c.vStyle;
}

class ZVLayoutUtilPlace : public ::testing::TestWithParam<PlaceCase>
{
};

// A 10 x 6 button with margins top 1, bottom 2, left 3, right 4 (extents 17 x 9) in the grid
// (0, 0, 160, 60) around the content (20, 10, 100, 40).
TEST_P(ZVLayoutUtilPlace, ByCellAndStyle)
{
    const PlaceCase &c = GetParam();
    Grid g;
    _ZVButton &b = g.add(2, c.direction, 10, 6);
    b.m_hAlign = {c.hStyle, 3, 4};
    b.m_vAlign = {c.vStyle, 1, 2};
    g.add(1, 5, 10, 6, 2); // another grid: stays where it is
    // An origin that placing would not produce, so any move shows.
    g.rects[1].origin = {-1, -1};
    g.place(Rect(0, 0, 160, 60), Rect(20, 10, 100, 40));
    EXPECT_EQ(g.rects[2], Rect(c.origin, Size{10, 6}));
    EXPECT_EQ(g.rects[1].origin, (Point{-1, -1}));
}

// In cell 1, style 1 puts the button at the left and top margins: x = 3, y = 60 - 1 - 6 = 53.
// Style 2 uses the right and bottom ones: x = 20 - 4 - 10 = 6, y = 50 + 2 = 52. Style 0 centres
// the extents: x = (20 - 17) / 2 + 3 = 4.5. Directions 0 and 12 are no cells and land in cell 9.
INSTANTIATE_TEST_SUITE_P(
    ZVLayoutUtil, ZVLayoutUtilPlace,
    ::testing::Values(PlaceCase{1, 1, 1, {3, 53}}, PlaceCase{1, 2, 2, {6, 52}},
                      PlaceCase{1, 0, 0, {4.5, 52.5}}, PlaceCase{5, 1, 1, {23, 43}},
                      PlaceCase{5, 2, 2, {146, 12}}, PlaceCase{5, 3, 3, {74.5, 27.5}},
                      PlaceCase{9, 1, 1, {123, 3}}, PlaceCase{9, 2, 2, {146, 2}},
                      PlaceCase{9, 0, 0, {134.5, 2.5}}, PlaceCase{0, 1, 1, {123, 3}},
                      PlaceCase{12, 2, 2, {146, 2}}));

TEST(ZVLayoutUtil, MiddleColumnUsesTheWholeRect)
{
    // Style 2 ends at the whole rect's right edge (160 - 10) and style 0 centres in its full
    // width, but style 1 starts at the content's left edge, 20.
    for (const auto &[style, x] : {std::pair<uint64_t, double>{2, 150}, {1, 20}, {0, 75}}) {
        Grid g;
        g.add(0, 5, 10, 10).m_hAlign.m_style = style;
        g.place(Rect(0, 0, 160, 40), Rect(20, 0, 100, 40));
        EXPECT_EQ(g.rects[0].origin.x, x) << style;
    }
}

} // namespace
