#pragma once

#include "Geometry.h"

// The short "gone" effect shown where something was dragged away and dropped: a puff that
// grows and fades out over a quarter of a second, in a transient window of its own that takes
// no input.
class PoofEffect
{
public:
    // `centre` in screen coordinates; `size` the effect's square (or rect).
    static void show(Point centre, Size size);
};
