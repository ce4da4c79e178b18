#pragma once

#include "Geometry.h"
#include "Image.h"

#include <QImage>
#include <QTransform>

class Layer;
class View;
class Window;

// Draws layer trees with their presentation values at the clock's current time: background,
// contents, a view's own drawing or a layer's custom drawing, then the sublayers (zPosition
// first, then list order), each through its position, anchor point and 4 x 4 transform
// (projective for perspective). Clipping to bounds, masks, group opacity and shadows are
// composited in offscreen images at the target's resolution.
class LayerRenderer
{
public:
    // Paints a window into `target` (device pixels): `scale` pixels per window point, with the
    // window point `scrollOrigin` at the target's lower-left corner.
    static void renderWindow(QImage &target, const Window &window, double scale, Point scrollOrigin);
    // See View::capture.
    static Image capture(const View &view, const Rect &rect, double scale);
    // The view's own drawing at `scale` as a window keeps it between frames (the first row is
    // the view's top edge): drawn again only when the view needs display or its size or the
    // scale changed. `used` receives the part that was drawn on (empty when nothing was).
    static const QImage &keptDrawing(View &view, double scale, QRect *used = nullptr);
};
