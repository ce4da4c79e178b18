#pragma once

#include "Geometry.h"

#include <ostream>

// Points, sizes and rects in failure messages as "{x, y}", "{w, h}" and "{{x, y}, {w, h}}".
inline void PrintTo(const Point &p, std::ostream *os)
{
    *os << describe(p).toStdString();
}

inline void PrintTo(const Size &s, std::ostream *os)
{
    *os << describe(s).toStdString();
}

inline void PrintTo(const Rect &r, std::ostream *os)
{
    *os << describe(r).toStdString();
}
