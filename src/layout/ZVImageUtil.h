#pragma once

#include "Color.h"
#include "Geometry.h"
#include "Image.h"

#include <QString>

// Picture helpers of the PC skins. Everything draws into the current graphics context
// (GraphicsContext::current()) and does nothing when there is none.

// A left-pointing arrow whose tip touches the rect's left edge at mid-height, as wide and as
// high as half the rect's height, in `color` (which becomes the fill colour). Nothing for a
// rect without positive width and height.
void ZVFillLeftArrowTriangle(const Color &color, const Rect &rect);
// The mirror image, its tip on the right edge.
void ZVFillRightArrowTriangle(const Color &color, const Rect &rect);

// The number rounded to the nearest whole number, halves away from zero; an odd positive
// result is raised by 1.
double ZVEven(double value);

// Pixel width and height of a picture file; (0, 0) when it cannot be read as a picture.
Size ZVImageRealSizeAtPath(const QString &path);

// Factor 1 gives the picture itself; otherwise a new picture of the same pixels sized to
// (ceil(width * factor), ceil(height * factor)) points.
Image ZVImageZoom(const Image &image, double factor);

// The whole picture centred in the rect, at most as large as the rect along each axis.
void ZVImageRenderInCenterOfRect(const Image &image, const Rect &rect);

// Copies `src` of the picture (its own points, y up) into `dst` with the copy operation.
// A mode per axis: 0 stretch, 1 tile, 2 fixed (natural size, cut to the destination).
void ZVImageRender(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst);
void ZVImageRenderStretched(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst);
void ZVImageRenderFixed(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst);
// Pieces of the source width from the destination's left edge, the last cut at its right edge.
void ZVImageRenderTiledH(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst);
// One piece of a horizontal tiling, drawn by the vertical mode.
void ZVImageRenderTiledH_(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst);
// Pieces of the source height from the destination's bottom edge, the last cut at its top.
void ZVImageRenderTiledV(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst);
// One piece of a vertical tiling, drawn by the horizontal mode.
void ZVImageRenderTiledV_(const Image &image, int hMode, int vMode, const Rect &src, const Rect &dst);
