/*
 * Paints one of three pictures according to the button's pressed and hover state, and borrows the
 * window's mouse tracking between enterEvent and leaveEvent.
 */
#include "HyperStateButton.h"

#include <QPainter>

HyperStateButton::HyperStateButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void HyperStateButton::setTheImage1(const QImage &image1, const QImage &image2, const QImage &image3)
{
    m_photo1 = image1;
    m_photo2 = image2;
    m_photo3 = image3;
    updateGeometry();
    update();
}

QImage HyperStateButton::shownImage() const
{
    // Pressed is tested first because the pointer is normally still inside during a press, and
    // hover would otherwise win.
    if (isDown())
        return m_photo3;
    return m_hovered ? m_photo2 : m_photo1;
}

QSize HyperStateButton::sizeHint() const
{
    return m_photo1.size();
}

void HyperStateButton::paintEvent(QPaintEvent *)
{
    const QImage picture = shownImage();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture);
}

void HyperStateButton::enterEvent(QEnterEvent *event)
{
    QWidget *w = window();
    m_wasAcceptingMouseEvents = w->hasMouseTracking();
    w->setMouseTracking(true);
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HyperStateButton::leaveEvent(QEvent *event)
{
    // The saved setting is meaningful only after an enter, so a leave without one must not touch
    // the window.
    if (m_hovered)
        window()->setMouseTracking(m_wasAcceptingMouseEvents);
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
