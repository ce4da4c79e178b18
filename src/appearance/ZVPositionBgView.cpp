/*
 * Turns a mouse press on the grid picture into a y-up point and hands it to the delegate as
 * formatted text; without a delegate the press is ignored.
 */
#include "ZVPositionBgView.h"

#include "CFormat.h"
#include "ZVYUp.h"

#include <QMouseEvent>

ZVPositionBgView::ZVPositionBgView(QWidget *parent) : ZVImageView(parent)
{
    // With this attribute on, Qt would pass the presses by this widget and mousePressEvent would
    // not run.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void ZVPositionBgView::mousePressEvent(QMouseEvent *event)
{
    if (!m_delegate)
        return;
    const Point p = yup::fromWidget(event->position(), height());
    m_delegate->setMousePoint({{QStringLiteral("px"), cformat("%f", p.x)}, {QStringLiteral("py"), cformat("%f", p.y)}});
}
