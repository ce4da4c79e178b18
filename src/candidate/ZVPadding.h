#pragma once

#include "Geometry.h"

// Room on the four sides of a view, in points (single precision).
struct _ZVPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    friend bool operator==(const _ZVPadding &, const _ZVPadding &) = default;
};

// The rect with the padding added on its four sides; the two sums in single precision.
inline Rect grow(const Rect &r, const _ZVPadding &p)
{
    return Rect(r.origin.x - p.left, r.origin.y - p.bottom, r.size.width + double(p.left + p.right),
                r.size.height + double(p.top + p.bottom));
}
