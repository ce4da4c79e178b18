#include "ZVPageUpDownView.h"

#include "ZVYUp.h"

#include <QPainter>

namespace {

Color grey255(int r, int g, int b) { return Color::deviceRGB(r / 255.0, g / 255.0, b / 255.0); }

} // namespace

void ZVPageUpDownView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const double W = width();
    const double H = height();
    gc.setFillColor(grey255(35, 37, 38));
    gc.fillRect(Rect(0, 0, W, H));
    gc.setFillColor(grey255(46, 48, 49));
    gc.fillRect(Rect(0, H - 29, W, 29));
    gc.setFillColor(grey255(22, 22, 22));
    gc.fillRect(Rect(0, H - 28, W, 27));
    gc.setFillColor(grey255(35, 37, 38));
    gc.fillRect(Rect(0, H - 27, W, 29));
}
