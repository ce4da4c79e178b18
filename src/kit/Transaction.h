#pragma once

#include "TimingFunction.h"

// Groups layer changes. Layer property changes show at once; only inside a transaction that
// sets an animation duration above 0 (and does not disable actions) does a change of an
// animatable property (position, bounds, opacity, transform, shadow radius, offset and opacity,
// background colour, corner radius) animate from the shown value to the new one over that
// duration, under the property's key. Transactions nest; an inner one inherits the settings of
// the outer one until it sets its own.
class Transaction
{
public:
    static void begin();
    static void commit();

    static bool disableActions();
    static void setDisableActions(bool disable);
    static double animationDuration();
    static void setAnimationDuration(double seconds);
    static TimingFunction animationTimingFunction();
    static void setAnimationTimingFunction(const TimingFunction &f);

    // The duration an implicit animation of a changed property gets now; 0 for none.
    static double implicitDuration();
};
