/*
 * Sizes a three-by-three grid around a content rect and then places buttons in its cells.
 * ZVGenerateGridedRect comes first and needs the button sizes; the whole rect it returns and the
 * content rect it rewrites are what ZVSetBtnPositionInGridedRect takes next, with the same grid
 * number and buttons. Both measure a button with its margins through the same helpers, so the
 * space reserved matches the space used.
 */
#include "ZVLayoutUtil.h"

#include <algorithm>

namespace {

enum class Band { Start, Middle, End };

// Cells are numbered row by row from the top left; any other number is the bottom-right cell.
Band columnOf(int32_t direction)
{
    if (direction < 1 || direction > 9)
        return Band::End;
    // Direction 6 gives 5 % 3 = 2, the right column, and in rowOf 5 / 3 = 1, the middle row.
    return Band((direction - 1) % 3);
}

Band rowOf(int32_t direction)
{
    if (direction < 1 || direction > 9)
        return Band::End;
    return Band((direction - 1) / 3);
}

bool takesPart(const _ZVButton &button, int32_t grid)
{
    return button.m_display && button.m_base.m_subWindow == grid;
}

double horizontalExtent(const _ZVButton &button, const Rect &rect)
{
    return button.m_hAlign.m_margin1 + rect.size.width + button.m_hAlign.m_margin2;
}

// With y up, m_margin2 is the space below the button and m_margin1 the space above it.
double verticalExtent(const _ZVButton &button, const Rect &rect)
{
    return button.m_vAlign.m_margin2 + rect.size.height + button.m_vAlign.m_margin1;
}

// Gives the left edge of the button's extent, margins included, so the caller still has to add the
// left margin. Style 1 aligns to the left, 2 to the right, and any other value centres.
double cellX(Band column, uint64_t style, const Rect &w, const Rect &c, double extent)
{
    switch (column) {
    case Band::Start:
        if (style == 1)
            return minX(w);
        if (style == 2)
            return minX(c) - extent;
        return minX(w) + (minX(c) - minX(w)) / 2 - extent / 2;
    case Band::Middle:
        // The middle column aligns to the whole rect's right edge and centre, not its own.
        if (style == 1)
            return minX(c);
        if (style == 2)
            return maxX(w) - extent;
        return minX(w) + w.size.width / 2 - extent / 2;
    case Band::End:
        if (style == 1)
            return maxX(c);
        if (style == 2)
            return maxX(w) - extent;
        return (maxX(w) + maxX(c)) / 2 - extent / 2;
    }
    return 0;
}

// The vertical counterpart gives the lower edge of the extent. Style 1 aligns to the top and 2 to
// the bottom, so it is style 1 that subtracts the extent here.
double cellY(Band row, uint64_t style, const Rect &w, const Rect &c, double extent)
{
    switch (row) {
    case Band::Start: // top
        if (style == 1)
            return maxY(w) - extent;
        if (style == 2)
            return maxY(c);
        return (maxY(w) + maxY(c)) / 2 - extent / 2;
    case Band::Middle:
        if (style == 1)
            return maxY(c) - extent;
        if (style == 2)
            return minY(c);
        return minY(c) + c.size.height / 2 - extent / 2;
    case Band::End: // bottom
        if (style == 1)
            return minY(c) - extent;
        if (style == 2)
            return minY(w);
        return minY(w) + (minY(c) - minY(w)) / 2 - extent / 2;
    }
    return 0;
}

} // namespace

Rect ZVGenerateGridedRect(Rect *contentRect, int32_t grid, const Rect *btnRects,
                          const _ZVButton *buttons, uint64_t count)
{
    if (!contentRect)
        return Rect();
    // The outer bands start at 0 and stay so when no button needs them, while the middle ones
    // start at the content's size and can only grow.
    double widths[3] = {0, contentRect->size.width, 0};
    double heights[3] = {0, contentRect->size.height, 0}; // top, middle, bottom
    const int usedSlots = btnRects && buttons ? ZVSlotCount(count) : 0;
    for (int slot = 0; slot < usedSlots; ++slot) {
        const _ZVButton &button = buttons[slot];
        if (!takesPart(button, grid))
            continue;
        double &width = widths[int(columnOf(button.m_base.m_direction))];
        double &height = heights[int(rowOf(button.m_base.m_direction))];
        // Buttons sharing a column take the largest extent, not the sum. With content 100 wide, a
        // left-column button 20 wide with margins 2 and 3 makes that band 25, so the content
        // starts at x = 25 and the grid is 125 wide.
        width = std::max(width, horizontalExtent(button, btnRects[slot]));
        height = std::max(height, verticalExtent(button, btnRects[slot]));
    }
    *contentRect = Rect(widths[0], heights[2], widths[1], heights[1]);
    return Rect(0, 0, widths[0] + widths[1] + widths[2], heights[2] + heights[1] + heights[0]);
}

void ZVSetBtnPositionInGridedRect(const Rect *wholeRect, const Rect *contentRect, int32_t grid,
                                  Rect *btnRects, const _ZVButton *buttons, uint64_t count)
{
    if (!wholeRect || !contentRect || !btnRects || !buttons)
        return;
    const int usedSlots = ZVSlotCount(count);
    for (int slot = 0; slot < usedSlots; ++slot) {
        const _ZVButton &button = buttons[slot];
        if (!takesPart(button, grid))
            continue;
        // Only the origin changes; the size must already be the one the grid was measured with.
        Rect &rect = btnRects[slot];
        const double x = cellX(columnOf(button.m_base.m_direction), button.m_hAlign.m_style,
                               *wholeRect, *contentRect, horizontalExtent(button, rect));
        const double y = cellY(rowOf(button.m_base.m_direction), button.m_vAlign.m_style,
                               *wholeRect, *contentRect, verticalExtent(button, rect));
        // The margins turn the extent's corner into the button's own. With a left band 40 wide,
        // the button of extent 25 and margins 2 and 3 gets x = 15 in style 2 and starts at 17; it
        // ends at 37, 3 short of the content.
        rect.origin = {button.m_hAlign.m_margin1 + x, button.m_vAlign.m_margin2 + y};
    }
}
