/*
 * Fills the frame with the backdrop colour that the list also uses.
 */
#include "ZVElementScrollView.h"

#include "ZVControlColors.h"

#include <QPainter>

void ZVElementScrollView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), controlcolors::backdrop().toQColor());
}
