#pragma once

#include <QMetaType>
#include <QString>

// Points, sizes and rects in points. y grows upwards: a rect's origin is its lower-left corner,
// minY its bottom edge and maxY its top edge (flipped views are the exception, see View).
struct Point
{
    double x = 0;
    double y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

struct Size
{
    double width = 0;
    double height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

struct Rect
{
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

    friend bool operator==(const Rect &, const Rect &) = default;
};

// Insets on the four sides of a rect.
struct EdgeInsets
{
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    friend bool operator==(const EdgeInsets &, const EdgeInsets &) = default;
};

Q_DECLARE_METATYPE(Point)
Q_DECLARE_METATYPE(Size)
Q_DECLARE_METATYPE(Rect)
Q_DECLARE_METATYPE(EdgeInsets)

// Edges and middles; a negative width or height is taken as it stands (not normalised).
inline double minX(const Rect &r) { return r.origin.x; }
inline double midX(const Rect &r) { return r.origin.x + r.size.width * 0.5; }
inline double maxX(const Rect &r) { return r.origin.x + r.size.width; }
inline double minY(const Rect &r) { return r.origin.y; }
inline double midY(const Rect &r) { return r.origin.y + r.size.height * 0.5; }
inline double maxY(const Rect &r) { return r.origin.y + r.size.height; }

// Moves each edge inwards by dx and dy (outwards for negative values).
Rect insetRect(const Rect &r, double dx, double dy);
Rect offsetRect(const Rect &r, double dx, double dy);
// The smallest rect with whole-number edges that holds r; the zero rect for an empty r.
Rect integralRect(const Rect &r);
// The zero rect when the two do not overlap (touching edges do not overlap).
Rect intersectionRect(const Rect &a, const Rect &b);
// A rect of zero or negative width or height adds nothing; two such rects give the zero rect.
Rect unionRect(const Rect &a, const Rect &b);
bool intersectsRect(const Rect &a, const Rect &b);
// Half-open: minX <= x < maxX and minY <= y < maxY.
bool pointInRect(const Point &p, const Rect &r);
// True when b is not empty and lies wholly inside a.
bool containsRect(const Rect &a, const Rect &b);
// Width or height zero or negative.
bool isEmptyRect(const Rect &r);
inline bool isZeroRect(const Rect &r) { return r == Rect(); }
inline bool isZeroSize(const Size &s) { return s == Size(); }
inline bool isZeroPoint(const Point &p) { return p == Point(); }

// "{x, y}", "{w, h}" and "{{x, y}, {w, h}}", each number in its shortest exact form.
QString describe(const Point &p);
QString describe(const Size &s);
QString describe(const Rect &r);
