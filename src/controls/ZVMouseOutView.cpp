/*
 * Passes the leave event on to the delegate by method name, once the lookup succeeds.
 */
#include "ZVMouseOutView.h"

#include <QMetaObject>

void ZVMouseOutView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_delegate && m_delegate->metaObject()->indexOfMethod("hidenBgColorBar()") >= 0)
        QMetaObject::invokeMethod(m_delegate, "hidenBgColorBar");
}
