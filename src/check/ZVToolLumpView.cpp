/*
 * Paints a colour square from two pictures made once in the constructor and reports the pointer's
 * coming and going. It doesn't select itself: the delegate answers by calling setState(), which
 * repaints it.
 */
#include "ZVToolLumpView.h"

#include "ZVColorHelper.h"
#include "ZVControlColors.h"
#include "ZVYUp.h"

#include <QPainter>

#include <cmath>

ZVToolLumpView::ZVToolLumpView(const Color &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_hoverImage(colorhelper::imageWithSize(controlcolors::rgb255(70, 70, 70), Size{kSide, kSide}))
    , m_swatch(colorhelper::boderImageWithSize(color, Size{15, 15}))
{
    resize(int(kSide), int(kSide));
}

void ZVToolLumpView::setState(qint64 state)
{
    m_state = state;
    update();
}

void ZVToolLumpView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    // The background depends on the state alone, so a square chosen by the timer shows it without
    // the pointer being there.
    if (m_state == 1)
        m_hoverImage.draw(gc, Rect(Point{0, 0}, m_hoverImage.size()));
    const Size swatch = m_swatch.size();
    // Rounding up keeps the swatch on whole points: 15 in 27 gives exactly 6, while 16 would give
    // 5.5 and be moved to 6.
    m_swatch.draw(gc, Rect(std::ceil((kSide - swatch.width) / 2), std::ceil((kSide - swatch.height) / 2), swatch.width,
                           swatch.height));
}

void ZVToolLumpView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_delegate)
        m_delegate->lumpViewDidMoveIn(this);
}

void ZVToolLumpView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_delegate)
        m_delegate->lumpViewDidMoveOut(this);
}
