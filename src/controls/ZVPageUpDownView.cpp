/*
 * Paints the panel's two lines as what is left uncovered by overlapping fills.
 */
#include "ZVPageUpDownView.h"

#include "ZVControlColors.h"
#include "ZVYUp.h"

#include <QPainter>

void ZVPageUpDownView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const double W = width();
    const double H = height();
    gc.setFillColor(controlcolors::backdrop());
    gc.fillRect(Rect(0, 0, W, H));
    gc.setFillColor(controlcolors::rgb255(46, 48, 49));
    gc.fillRect(Rect(0, H - 29, W, 29));
    gc.setFillColor(controlcolors::rgb255(22, 22, 22));
    gc.fillRect(Rect(0, H - 28, W, 27));
    gc.setFillColor(controlcolors::backdrop());
    // Reaches past the top edge, so only the strips starting at H - 29 and H - 28 stay visible.
    gc.fillRect(Rect(0, H - 27, W, 29));
}
