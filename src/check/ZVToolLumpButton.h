#pragma once

#include "ZVStateButton.h"

// A zoom button of the edge check's tool box: the three-picture button (normal, hover while
// the pointer is over it, active while pressed) that also falls back to its normal picture
// when it is disabled.
class ZVToolLumpButton : public ZVStateButton
{
    Q_OBJECT

public:
    using ZVStateButton::ZVStateButton;

protected:
    void changeEvent(QEvent *event) override;
};
