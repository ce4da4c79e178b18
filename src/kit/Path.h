#pragma once

#include "Geometry.h"

#include <QPainterPath>

#include <initializer_list>

// A path in a context's user space (y up unless the context is flipped).
class Path
{
public:
    void moveTo(Point p);
    void lineTo(Point p);
    // An arc round `center` from `startAngle` to `endAngle` in degrees (0 along +x, 90 along +y),
    // counter-clockwise unless `clockwise`; a line joins the current point to its start.
    void arc(Point center, double radius, double startAngle, double endAngle, bool clockwise = false);
    void close();

    void addRect(const Rect &r);
    // Corner radii are cut to half the width and height.
    void addRoundedRect(const Rect &r, double xRadius, double yRadius);

    static Path rect(const Rect &r);
    static Path roundedRect(const Rect &r, double xRadius, double yRadius);
    // The closed outline through the corners, in order.
    static Path polygon(std::initializer_list<Point> corners);

    bool isEmpty() const { return m_path.isEmpty(); }
    Rect bounds() const;
    const QPainterPath &qpath() const { return m_path; }

private:
    QPainterPath m_path;
};
