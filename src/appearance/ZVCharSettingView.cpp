/*
 * Paints the panel by filling its whole rect with controlcolors::backdrop().
 */
#include "ZVCharSettingView.h"

#include "ZVControlColors.h"

#include <QPainter>

void ZVCharSettingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), controlcolors::backdrop().toQColor());
}
