#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Where the start and edit windows first appear: centred across the screen and above its
// middle. In y-up screen terms x = SW/2 - WW/2, D = SH/2 - WH/2 and y = D + ceil(D/2), the
// screen's own origin not added.
namespace windowplacement {

// The top-left corner (Qt's y-down screen coordinates) for a window of `window` on a screen
// of `screen`.
QPoint topLeft(const QSize &screen, const QSize &window);
// Moves the window there on its screen (the primary screen when it has none yet).
void place(QWidget *window);

} // namespace windowplacement
