#pragma once

// Room on the four sides of a view, in points (single precision).
struct _ZVPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    friend bool operator==(const _ZVPadding &, const _ZVPadding &) = default;
};
