/*
 * Draws a small colour swatch button that asks its delegate to show the colour bar when the
 * pointer enters. enterEvent sets m_trackEntered and setDisplay clears it, and paintEvent picks
 * the hovered or resting look from that flag.
 */
#include "ZVChangeBgView.h"

#include "Path.h"
#include "ZVControlColors.h"
#include "ZVYUp.h"

#include <QPainter>

using controlcolors::rgb255;

ZVChangeBgView::ZVChangeBgView(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ZVChangeBgView::setContentColor(const Color &color)
{
    m_contentColor = color;
    update();
}

void ZVChangeBgView::setDisplay()
{
    m_trackEntered = false;
    update();
}

void ZVChangeBgView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_trackEntered = true;
    update();
    // The delegate is optional; without one the button still highlights.
    if (m_delegate)
        m_delegate->showBgColorBar();
}

void ZVChangeBgView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    yup::Context gc(&painter, this);
    const Rect b = yup::boundsOf(this);
    const Rect r(b.origin.x + 3, b.origin.y, 29, 29);
    gc.setFillColor(rgb255(1, 1, 1));
    gc.fillRect(Rect(b.origin.x, b.origin.y, 10, 29));
    gc.setFillColor(rgb255(49, 51, 55));
    gc.fillRect(Rect(b.origin.x + 1, b.origin.y, 10, 29));
    if (m_trackEntered) {
        gc.setFillColor(rgb255(23, 24, 26));
        gc.fillRoundedRect(r, 3, 3);
        gc.fillRect(Rect(r.origin.x + 6, r.origin.y, b.size.width - 6, 1));
        gc.fillRect(Rect(r.origin.x + 6, r.origin.y + r.size.height - 1, b.size.width - 6, 1));
        gc.setFillColor(rgb255(88, 88, 88));
        // Inset at the left, top and bottom but not in width, so it covers the right border and
        // the box looks open on that side.
        gc.fillRoundedRect(Rect(r.origin.x + 1, r.origin.y + 1, r.size.width, r.size.height - 2), 2, 2);
    } else {
        const Point corner{r.origin.x + r.size.width - 3, r.origin.y + 3};
        gc.setFillColor(rgb255(202, 202, 202));
        gc.fillPath(Path::polygon({corner, Point{corner.x - 4, corner.y}, Point{corner.x, corner.y + 4}}));
    }
    // Three nested squares, 17, 15 and 13 wide, form a dark rim, a light rim and the chosen
    // colour, so the order of filling matters.
    const Rect c = insetRect(r, 6, 6);
    gc.setFillColor(rgb255(49, 51, 55));
    gc.fillRoundedRect(c, 1, 1);
    gc.setFillColor(rgb255(236, 236, 236));
    gc.fillRoundedRect(insetRect(c, 1, 1), 1, 1);
    gc.setFillColor(m_contentColor);
    gc.fillRoundedRect(insetRect(c, 2, 2), 1, 1);
}
