/*
 * Fills the exposed area with one fixed opaque grey, independent of the skin.
 */
#include "ZVCheckFontBGView.h"

#include <QPaintEvent>
#include <QPainter>

ZVCheckFontBGView::ZVCheckFontBGView(QWidget *parent) : QWidget(parent) {}

void ZVCheckFontBGView::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), QColor(131, 131, 131));
}
