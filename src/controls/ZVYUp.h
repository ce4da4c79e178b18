#pragma once

#include "Geometry.h"
#include "GraphicsContext.h"

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QWidget>

// The controls lay themselves out and draw in y-up coordinates (origin at the lower-left
// corner); these convert once at the widget boundary.
namespace yup {

// A y-up rect inside a container `height` high, as a Qt (y-down) rect.
inline QRectF toWidget(const Rect &r, double height)
{
    return QRectF(r.origin.x, height - r.origin.y - r.size.height, r.size.width, r.size.height);
}
inline QRect toWidgetRect(const Rect &r, double height) { return toWidget(r, height).toRect(); }
// A Qt (y-down) position inside a widget `height` high, in y-up coordinates.
inline Point fromWidget(const QPointF &p, double height) { return Point{p.x(), height - p.y()}; }
inline Rect fromWidget(const QRectF &r, double height)
{
    return Rect(r.x(), height - r.y() - r.height(), r.width(), r.height());
}
// The widget's frame in its parent's y-up coordinates.
inline Rect frameOf(const QWidget *w)
{
    const double parentHeight = w->parentWidget() ? w->parentWidget()->height() : w->height();
    return fromWidget(QRectF(w->geometry()), parentHeight);
}
inline void setFrame(QWidget *w, const Rect &r)
{
    const double parentHeight = w->parentWidget() ? w->parentWidget()->height() : r.size.height;
    w->setGeometry(toWidgetRect(r, parentHeight));
}
inline Rect boundsOf(const QWidget *w) { return Rect(0, 0, w->width(), w->height()); }

// A y-up context over a widget's painter.
class Context : public GraphicsContext
{
public:
    Context(QPainter *painter, const QWidget *widget) : GraphicsContext(painter, widget->height(), 1.0) {}
};

} // namespace yup
