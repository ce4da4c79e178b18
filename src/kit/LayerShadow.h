#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

class Layer;
struct LayerState;

// A layer's shadow cast in device pixels, as the layer renderer composites it.
namespace layershadow {

struct Geometry
{
    double sigma = 0; // device pixels
    QPointF offset;   // device pixels, y down
    int margin = 0;   // how far the blur reaches beyond what casts it
};

// Puts the shadow of the alpha within `region` of `image` under it, in place: the alpha is
// blurred (a wide blur on 2 x 2 or 4 x 4 blocks, then scaled up bilinearly, which cannot be
// told apart and keeps a whole window's shadow cheap enough for every frame), moved by the
// offset, tinted with the layer's shadow colour and opacity, and drawn under what is there,
// only where it can show (not under opaque content). `region` must already reach `g.margin`
// beyond the content plus the offset; the blocks are counted from its top-left corner. It may
// reach beyond the image: what lies outside counts as transparent and stays unwritten.
// A layer whose alpha did not change since its last shadow (a running animation inside an
// opaque window, say) skips the blur.
void castUnder(QImage &image, const QRect &region, const Layer &layer, const LayerState &s, const Geometry &g);

} // namespace layershadow
