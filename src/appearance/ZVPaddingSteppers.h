#pragma once

#include <QString>
#include <QtGlobal>

class ZVDataControl;
class ZVDataControlDelegate;
class ZVSkinPadding;

// The four padding steppers of a settings page (tags 1 to 4: top, left, bottom, right) and the
// layer padding they show and write, shared by the candidate text page and the relative
// position view.
struct ZVPaddingSteppers
{
    ZVDataControl *top = nullptr;
    ZVDataControl *left = nullptr;
    ZVDataControl *bottom = nullptr;
    ZVDataControl *right = nullptr;

    void setDelegate(ZVDataControlDelegate *delegate) const;
    // The stepper of a padding key; any other key names the bottom one.
    ZVDataControl *stepperOf(const QString &key) const;
    void show(const ZVSkinPadding &padding) const;
    // Writes `value`, held to -1000..1000, to the side of `control`; a control that is none of
    // the four writes nothing.
    void write(const ZVDataControl *control, qint64 value, ZVSkinPadding &padding) const;
};
