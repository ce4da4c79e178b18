#pragma once

#include "Color.h"

class QAbstractButton;

namespace buttonhelper {

// The button's title in that colour over its whole length.
void setTextColor(QAbstractButton *button, const Color &color);

} // namespace buttonhelper
