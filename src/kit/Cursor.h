#pragma once

#include <Qt>

// The pointer's shapes. A view names the shape it wants under the pointer (View::setCursor,
// View::cursorAtPoint); the host of its window shows it. A pushed shape is shown everywhere,
// over what the views ask for, until it is popped (for a gesture that carries its own shape,
// such as panning).
enum class CursorShape {
    Arrow,
    IBeam,
    PointingHand,
    OpenHand,
    ClosedHand,
    ResizeLeftRight,
    ResizeUpDown,
    // Corners: bottom-left to top-right, and top-left to bottom-right.
    ResizeDiagonalUp,
    ResizeDiagonalDown,
};

namespace cursor {

Qt::CursorShape toQt(CursorShape shape);
// Pushes are nested; each pop takes back the latest.
void push(CursorShape shape);
void pop();
// The shape the latest push shows; Arrow when nothing is pushed.
CursorShape pushed();
bool isPushed();

} // namespace cursor
