/*
 * Draws a button as a single picture and swaps it as the pointer enters and leaves. The setters
 * and pointer events choose a name through showPicture, which schedules the repaint that fetches
 * the picture.
 */
#include "ZVInitCustomButton.h"

#include "ZVShellPictures.h"

#include <QPainter>

ZVInitCustomButton::ZVInitCustomButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

ZVInitCustomButton::ZVInitCustomButton(const QString &normal, const QString &hover, QWidget *parent)
    : ZVInitCustomButton(parent)
{
    setHover(hover);
    setNormal(normal);
}

void ZVInitCustomButton::setNormal(const QString &name)
{
    // Takes effect on screen at once, even under the pointer; the layout is told because sizeHint
    // depends on this name.
    m_normal = name;
    showPicture(m_normal);
    updateGeometry();
}

void ZVInitCustomButton::showPicture(const QString &name)
{
    m_shown = name;
    update();
}

QSize ZVInitCustomButton::sizeHint() const
{
    // Follows the normal picture, so hovering does not move the layout.
    return shellpictures::pixmap(m_normal, devicePixelRatioF()).deviceIndependentSize().toSize();
}

void ZVInitCustomButton::paintEvent(QPaintEvent *)
{
    const QPixmap picture = shellpictures::pixmap(m_shown, devicePixelRatioF());
    if (picture.isNull())
        return;
    QPainter painter(this);
    const QSizeF size = picture.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), picture);
}

void ZVInitCustomButton::enterEvent(QEnterEvent *event)
{
    // Without a hover name the normal picture stays.
    if (!m_hover.isEmpty())
        showPicture(m_hover);
    QAbstractButton::enterEvent(event);
}

void ZVInitCustomButton::leaveEvent(QEvent *event)
{
    showPicture(m_normal);
    QAbstractButton::leaveEvent(event);
}
