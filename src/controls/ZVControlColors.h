#pragma once

#include "Color.h"
#include "Geometry.h"

class GraphicsContext;
class QWidget;

// The editor's dark look: the colours the controls and the pages paint with, and the bezel the
// steppers and text fields share. Colours are device RGB.
namespace controlcolors {

// A colour of red, green and blue out of 255 (the way the look is specified).
Color rgb255(int red, int green, int blue, double alpha = 1);

// The bezel of the steppers, text fields and the combo box.
Color bezelRim();       // the outer rim, (33, 35, 36)
Color bezelBody();      // (17, 18, 19)
Color bezelRing();      // the ring of an enabled field, (101, 105, 113)
Color bezelFace();      // (86, 90, 99)
Color bezelSeparator(); // between a field's text and its buttons, (63, 66, 71)

// The backdrop of the panels and pages, (35, 37, 38).
Color backdrop();

// The stepper's and text field's bezel in a view of `size`: the rim (2, 0, W - 4, H) with
// corner radius 1, `body` with radius 3; enabled, the ring (body inset by 1, radius 2) and the
// face (inset by 2, radius 1); disabled, the face inset by 1 with radius 2. The separator is the
// caller's.
void drawFieldBezel(GraphicsContext &gc, const Size &size, const Rect &body, bool enabled);

// An editable text on the bezel: transparent background, white text, no focus ring.
void makeDark(QWidget *field);

} // namespace controlcolors
