#include "ZVCharSettingView.h"

#include <QPainter>

void ZVCharSettingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(35, 37, 38));
}
