/*
 * Computes insets, overlaps and unions of rects, and writes points, sizes and rects as text.
 * isEmptyRect() decides for the other rect functions what counts as nothing: an empty rect
 * overlaps nothing, is contained in nothing and drops out of a union. The describe() overloads get
 * their digits from number(), the one for rects by way of those for points and sizes.
 */
#include "Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

Rect insetRect(const Rect &r, double dx, double dy)
{
    // The result is not clamped: a width of 10 inset by 6 becomes -2, which isEmptyRect() counts
    // as empty.
    return Rect(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}

Rect offsetRect(const Rect &r, double dx, double dy)
{
    return Rect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}

Rect integralRect(const Rect &r)
{
    if (isEmptyRect(r))
        return Rect();
    const double x0 = std::floor(minX(r));
    const double y0 = std::floor(minY(r));
    // Rounds the edges, not the size: x 0.5 with width 1 runs from 0.5 to 1.5, so it becomes 0 to
    // 2, with width 2.
    return Rect(x0, y0, std::ceil(maxX(r)) - x0, std::ceil(maxY(r)) - y0);
}

bool intersectsRect(const Rect &a, const Rect &b)
{
    // The tests for emptiness are needed besides those of the edges: a rect of zero width strictly
    // inside the other would pass the edge tests.
    return !(maxX(a) <= minX(b) || maxX(b) <= minX(a) || maxY(a) <= minY(b) || maxY(b) <= minY(a)
             || isEmptyRect(a) || isEmptyRect(b));
}

Rect intersectionRect(const Rect &a, const Rect &b)
{
    if (!intersectsRect(a, b))
        return Rect();
    const double x0 = std::max(minX(a), minX(b));
    const double y0 = std::max(minY(a), minY(b));
    return Rect(x0, y0, std::min(maxX(a), maxX(b)) - x0, std::min(maxY(a), maxY(b)) - y0);
}

Rect unionRect(const Rect &a, const Rect &b)
{
    const bool emptyA = isEmptyRect(a);
    const bool emptyB = isEmptyRect(b);
    if (emptyA && emptyB)
        return Rect();
    if (emptyA)
        return b;
    if (emptyB)
        return a;
    const double x0 = std::min(minX(a), minX(b));
    const double y0 = std::min(minY(a), minY(b));
    return Rect(x0, y0, std::max(maxX(a), maxX(b)) - x0, std::max(maxY(a), maxY(b)) - y0);
}

bool pointInRect(const Point &p, const Rect &r)
{
    // Leaving out the far edges gives a point on the border between two adjoining rects to just
    // one of them.
    return p.x >= minX(r) && p.x < maxX(r) && p.y >= minY(r) && p.y < maxY(r);
}

bool containsRect(const Rect &a, const Rect &b)
{
    // `a` needs no test of its own: to reach round a `b` of positive size it must have positive
    // size itself.
    return !isEmptyRect(b) && minX(a) <= minX(b) && minY(a) <= minY(b) && maxX(a) >= maxX(b)
           && maxY(a) >= maxY(b);
}

bool isEmptyRect(const Rect &r)
{
    // Written as negated comparisons so that a NaN width or height counts as empty too.
    return !(r.size.width > 0) || !(r.size.height > 0);
}

namespace {

// The shortest digits that read back as v, laid out as "%.17g" would lay them out: plain
// decimals unless the exponent is below -4 or at least 17.
QString number(double v)
{
    if (v == 0)
        return std::signbit(v) ? QStringLiteral("-0") : QStringLiteral("0");
    char sci[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same value.
    const auto sciEnd = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
    const char *e = std::find(sci, sciEnd, 'e');
    if (e == sciEnd) // inf, nan
        return QString::fromLatin1(sci, int(sciEnd - sci));
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is stepped over.
    std::from_chars(*(e + 1) == '+' ? e + 2 : e + 1, sciEnd, exponent);
    char out[400];
    char *end;
    if (exponent < -4 || exponent >= 17) {
        end = std::copy(static_cast<const char *>(sci), static_cast<const char *>(sciEnd), static_cast<char *>(out));
    } else {
        const int digits = int(std::count_if(static_cast<const char *>(sci), e, [](char c) { return c >= '0' && c <= '9'; }));
        // 1234.5 is "1.2345e+03": 5 digits and exponent 3 leave 1 decimal. 1500 is "1.5e+03": 2
        // digits would give -2, which is raised to 0.
        const int decimals = std::max(0, digits - 1 - exponent);
        end = std::to_chars(out, out + sizeof out, v, std::chars_format::fixed, decimals).ptr;
    }
    return QString::fromLatin1(out, int(end - out));
}

} // namespace

QString describe(const Point &p)
{
    return QStringLiteral("{%1, %2}").arg(number(p.x), number(p.y));
}

QString describe(const Size &s)
{
    return QStringLiteral("{%1, %2}").arg(number(s.width), number(s.height));
}

QString describe(const Rect &r)
{
    return QStringLiteral("{%1, %2}").arg(describe(r.origin), describe(r.size));
}
