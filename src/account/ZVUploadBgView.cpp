/*
 * Repaints just the exposed rectangles, each filled with the one fixed colour.
 */
#include "ZVUploadBgView.h"

#include <QPaintEvent>
#include <QPainter>

void ZVUploadBgView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const QRect &r : event->region())
        painter.fillRect(r, kColor);
}
