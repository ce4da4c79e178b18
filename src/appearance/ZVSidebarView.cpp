/*
 * Paints the panel as two nested rounded fills plus a separator, and accepts presses and releases
 * so that Qt does not pass them to the parent widget.
 */
#include "ZVSidebarView.h"

#include "ZVControlColors.h"
#include "ZVYUp.h"

#include <QMouseEvent>
#include <QPainter>

using controlcolors::rgb255;

void ZVSidebarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    yup::Context gc(&painter, this);
    const Rect bounds = yup::boundsOf(this);
    const Rect inner = insetRect(bounds, 1, 1);
    gc.setFillColor(rgb255(1, 1, 1));
    gc.fillRoundedRect(bounds, 2, 2);
    gc.setFillColor(rgb255(49, 51, 55));
    gc.fillRoundedRect(inner, 1, 1);
    gc.setFillColor(rgb255(60, 61, 65));
    // With y counted upwards, the lighter row covers 37 to 38 and the darker one 38 to 39,
    // directly above it.
    gc.fillRect(Rect(1, 37, inner.size.width, 1));
    gc.setFillColor(rgb255(32, 34, 39));
    gc.fillRect(Rect(1, 38, inner.size.width, 1));
}

void ZVSidebarView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ZVSidebarView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
