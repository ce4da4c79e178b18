/*
 * Builds a QPainterPath from kit's points and rectangles, passing coordinates through unflipped,
 * so which way y points is left to the context that draws it. The static makers fill a fresh Path
 * through the same member calls and return it by value.
 */
#include "Path.h"

#include <cmath>
#include <numbers>

void Path::moveTo(Point p)
{
    m_path.moveTo(p.x, p.y);
}

void Path::lineTo(Point p)
{
    m_path.lineTo(p.x, p.y);
}

void Path::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    // Whole turns are added or taken off until the sweep has the sign of the asked direction.
    // Counter-clockwise from 350 to 10 starts as -340 and becomes 20; clockwise from 10 to 350
    // starts as 340 and becomes -20.
    double sweep = endAngle - startAngle;
    if (clockwise) {
        while (sweep > 0)
            sweep -= 360;
        while (sweep < -360)
            sweep += 360;
    } else {
        while (sweep < 0)
            sweep += 360;
        while (sweep > 360)
            sweep -= 360;
    }
    const double a = startAngle * std::numbers::pi / 180;
    const QPointF start(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    // On an empty path arcTo would first draw a line from (0, 0), so the path is started at the
    // arc's first point.
    if (m_path.elementCount() == 0)
        m_path.moveTo(start);
    // QPainterPath measures angles in y-down space; negating them keeps the arc y-up.
    const QRectF box(center.x - radius, center.y - radius, 2 * radius, 2 * radius);
    m_path.arcTo(box, -startAngle, -sweep);
}

void Path::close()
{
    m_path.closeSubpath();
}

void Path::addRect(const Rect &r)
{
    m_path.addRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

void Path::addRoundedRect(const Rect &r, double xRadius, double yRadius)
{
    m_path.addRoundedRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height), xRadius,
                          yRadius, Qt::AbsoluteSize);
}

Path Path::rect(const Rect &r)
{
    Path p;
    p.addRect(r);
    return p;
}

Path Path::roundedRect(const Rect &r, double xRadius, double yRadius)
{
    Path p;
    p.addRoundedRect(r, xRadius, yRadius);
    return p;
}

Path Path::polygon(std::initializer_list<Point> corners)
{
    Path p;
    bool first = true;
    for (const Point &corner : corners) {
        if (first)
            p.moveTo(corner);
        else
            p.lineTo(corner);
        first = false;
    }
    p.close();
    return p;
}

Rect Path::bounds() const
{
    // The extent of the curves themselves, not of their control points.
    const QRectF b = m_path.boundingRect();
    return Rect(b.x(), b.y(), b.width(), b.height());
}
