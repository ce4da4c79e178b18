/*
 * Paints one menu row by hand and reports a left-button release over it. The setters and the enter
 * and leave events store state and ask for a repaint; paintEvent() then draws highlight, swatch
 * and name in that order, so the later ones lie on top. The row neither closes a menu nor applies
 * a colour itself: whoever listens to released() does that.
 */
#include "ZVColorPickerMenuView.h"

#include "AttributedString.h"
#include "ZVColorHelper.h"
#include "ZVYUp.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ZVColorPickerMenuView::ZVColorPickerMenuView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void ZVColorPickerMenuView::setColorName(const QString &name)
{
    m_colorName = name;
    update();
}

void ZVColorPickerMenuView::setColor(const std::optional<Color> &color)
{
    m_color = color;
    update();
}

void ZVColorPickerMenuView::setColorRect(const Rect &rect)
{
    m_colorRect = rect;
    update();
}

void ZVColorPickerMenuView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const double w = width();
    const double h = height();
    if (m_highlighted) {
        const QColor highlight = palette().color(QPalette::Highlight);
        gc.setFillColor(Color::deviceRGB(highlight.redF(), highlight.greenF(), highlight.blueF()));
        gc.fillRect(Rect(0, 0, w, h));
    }
    if (m_color) {
        const Image swatch = colorhelper::imageWithSize(*m_color, m_colorRect.size);
        // x and the size come from the colour rect, but y is centred anew and rounded up to a
        // whole point: a swatch 14 high in a row of 22 sits at 4.
        gc.drawImage(swatch, Rect(m_colorRect.origin.x, std::ceil((h - m_colorRect.size.height) * 0.5),
                                  m_colorRect.size.width, m_colorRect.size.height));
    }
    const AttributedString name(m_colorName);
    const Size size = name.size();
    name.drawAtPoint(gc, Point{std::ceil((w - size.width) * 0.5), std::ceil((h - size.height) * 0.5)});
}

void ZVColorPickerMenuView::enterEvent(QEnterEvent *)
{
    m_highlighted = true;
    update();
}

void ZVColorPickerMenuView::leaveEvent(QEvent *)
{
    m_highlighted = false;
    update();
}

void ZVColorPickerMenuView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}
