/*
 * Fills the exposed area with a stored colour; setting a new colour schedules a repaint instead of
 * painting at once.
 */
#include "ZVCheckEdgeBGView.h"

#include <QPaintEvent>
#include <QPainter>

ZVCheckEdgeBGView::ZVCheckEdgeBGView(QWidget *parent) : QWidget(parent) {}

void ZVCheckEdgeBGView::setBgColor(const Color &color)
{
    m_bgColor = color;
    update();
}

void ZVCheckEdgeBGView::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), m_bgColor.toQColor());
}
