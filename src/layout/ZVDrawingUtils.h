#pragma once

#include "Geometry.h"
#include "Image.h"
#include "ZVBitmap.h"

#include <array>
#include <optional>

// Drawing of skin pictures: the nine-part drawing every skin picture goes through, the hit
// mask of the animated buttons and the topmost opaque point of a picture. Everything draws
// into the current graphics context (GraphicsContext::current()) and does nothing without one.
//
// A centre rect c lies in the picture's own points (origin at its lower-left corner, y up) and
// splits it into three columns (c.x wide, c.width, the rest) and three rows (c.y high,
// c.height, the rest). Parts are numbered column by column: part = column * 3 + row, row 0 the
// lowest. A stretch style of 1 tiles, any other value stretches; the horizontal style applies
// to the middle column (parts 3, 4, 5), the vertical one to the middle row (parts 1, 4, 7).
class ZVDrawingUtils
{
public:
    // The nine parts of `rect` around a centre `centerRect` placed at `centerRect`'s origin
    // relative to rect's origin, edges computed in single precision. Nothing is written when
    // the centre reaches past rect's width or height.
    static void rectsOf9PartWithCenterRect(const Rect &centerRect, const Rect &rect, std::array<Rect, 9> &outRects);

    // Draws the picture in nine parts into `drawInRect`: the corners as they are, the edges and
    // the centre stretched or tiled by the two styles. Negative centre components count as 0;
    // a centre reaching past the picture is cut at its edge, one starting beyond it makes the
    // whole picture the centre. Tiles are whole source parts from the part's lower-left corner,
    // the last column and row cut from the source's left and lower edges. A part whose source
    // is less than one pixel wide (or high) is stretched along that axis instead of tiled.
    static void draw9PatchImage(const Image &image, const Rect &centerRect, const Rect &drawInRect,
                                int hStyle = 0, int vStyle = 0);
    // The same split with every part stretched and drawn (negative centre components are taken
    // as they are). The picture is laid in the context's user space as it stands, so it shows
    // upside down in a flipped context.
    static void draw9PatchImageRep(const Image &image, const Rect &centerRect, const Rect &drawInRect);

    // The hit mask of a picture: one bit per point, set where the pixel is not fully
    // transparent. A picture with more pixels than points across is sampled at every other
    // pixel (a mask of half its pixel size); otherwise the mask has its pixel size. Pictures
    // without alpha count as opaque. None for a null picture.
    static std::optional<ZVBitmap> transparentBitmapForImage(const Image &image);

    // The leftmost non-transparent pixel of the topmost row inside `rect` that has one; rect
    // and result are in the picture's points, measured from its top-left corner with y down.
    // Every fifth row is tested first, and the rows after the previous one tested are then
    // searched one by one. The zero point when none is found (the search never reads outside
    // the picture).
    static Point topUntransparencePointInRect(const Rect &rect, const Image &image);
};
