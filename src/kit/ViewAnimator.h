#pragma once

#include "Geometry.h"

#include <QPointer>

class View;

// A view's animator (View::animator()): sets the frame, origin or size over time instead of at
// once. It plays the view's own animation for the key ("frame", "frameOrigin", "frameSize")
// when it has one (missing from/to values are the current and the new value), else a linear
// one over the current AnimationContext's duration. The model frame changes at every step on
// the clock and ends at the value set; a new change of the same key replaces the running one.
class ViewAnimator
{
public:
    explicit ViewAnimator(View *view) : m_view(view) {}

    void setFrame(const Rect &frame);
    void setFrameOrigin(Point origin);
    void setFrameSize(Size size);

    // Stops the view's running frame changes where they are.
    static void stopAll(View *view);
    // Whether a change of the view is running.
    static bool isAnimating(const View *view);

private:
    QPointer<View> m_view;
};
