#pragma once

#include "Color.h"

// Colours of the Appearance pages are given as red, green and blue out of 255.
namespace appearancecolors {

inline Color rgb(int red, int green, int blue, double alpha = 1.0)
{
    return Color::deviceRGB(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

} // namespace appearancecolors
