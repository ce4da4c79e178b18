#pragma once

#include "Geometry.h"
#include "ZVSkinSetting.h"

#include <cstdint>

// Placement of a PC skin's buttons on three-by-three grids around a content rect (the
// composition text, the candidate text or the whole window). The arrays are indexed by button
// slot and hold `count` entries; slots at or beyond the slot table are never touched. A slot
// takes part in grid g when its button is shown and lives on grid g.

// Widens and heightens the columns and rows so that every button of the grid fits its cell:
// `contentRect` becomes the middle cell (origin at the left and bottom widths) and the result
// is the whole grid at the origin. The zero rect when no content rect is given.
Rect ZVGenerateGridedRect(Rect *contentRect, int32_t grid, const Rect *btnRects,
                          const _ZVButton *buttons, uint64_t count);

// Sets the origin of each taking-part button rect inside its cell of the grid `wholeRect`
// around `contentRect`, by its alignment styles and margins. Nothing without both rects.
void ZVSetBtnPositionInGridedRect(const Rect *wholeRect, const Rect *contentRect, int32_t grid,
                                  Rect *btnRects, const _ZVButton *buttons, uint64_t count);
