/*
 * Links four steppers to the four sides of a padding: show() copies the model into the steppers,
 * write() carries one stepper's value back. The struct only points to the steppers, and all four
 * must be set before setDelegate() or show(), which use them without a null check.
 */
#include "ZVPaddingSteppers.h"

#include "ZVDataControl.h"
#include "ZVSkinPadding.h"

#include <algorithm>

namespace {

constexpr qint64 kPaddingLimit = 1000;

} // namespace

void ZVPaddingSteppers::setDelegate(ZVDataControlDelegate *delegate) const
{
    for (ZVDataControl *stepper : {top, left, bottom, right})
        stepper->setDelegate(delegate);
}

ZVDataControl *ZVPaddingSteppers::stepperOf(const QString &key) const
{
    if (key == QLatin1String("leftPadding"))
        return left;
    if (key == QLatin1String("rightPadding"))
        return right;
    if (key == QLatin1String("topPadding"))
        return top;
    return bottom;
}

void ZVPaddingSteppers::show(const ZVSkinPadding &padding) const
{
    top->setIntValue(padding.topPadding());
    left->setIntValue(padding.leftPadding());
    bottom->setIntValue(padding.bottomPadding());
    right->setIntValue(padding.rightPadding());
}

void ZVPaddingSteppers::write(const ZVDataControl *control, qint64 value, ZVSkinPadding &padding) const
{
    // Values past the limit are clamped, not refused: 1500 is written as 1000. The side is then
    // found by comparing pointers.
    const qint64 v = std::clamp(value, -kPaddingLimit, kPaddingLimit);
    if (control == top)
        padding.setTopPadding(v);
    else if (control == left)
        padding.setLeftPadding(v);
    else if (control == bottom)
        padding.setBottomPadding(v);
    else if (control == right)
        padding.setRightPadding(v);
}
