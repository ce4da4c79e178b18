#pragma once

#include "Geometry.h"

class View;

// What the selection frame tells the canvas and asks it. Points and rects are the canvas's
// unzoomed coordinates.
class ZVCandiEditorSelectedViewDelegate
{
public:
    virtual ~ZVCandiEditorSelectedViewDelegate() = default;

    // The element's view took a new frame by a gesture on the frame (moved, resized, or its
    // font size changed).
    virtual void viewRectDidChanged(View *view, const Rect &rect) = 0;
    // The element under a point; null for none.
    virtual View *touchedViewAtPoint(Point point) = 0;
    // A gesture on the frame starts.
    virtual void antsViewTouched() = 0;
};
