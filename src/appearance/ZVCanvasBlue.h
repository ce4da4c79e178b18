#pragma once

#include "Color.h"

// The blue of the canvas's hover borders and guide lines.
namespace canvasblue {

inline constexpr double kRed = 0.132;
inline constexpr double kGreen = 0.685;
inline constexpr double kBlue = 0.93;

inline Color border(double alpha)
{
    return Color::calibratedRGB(kRed, kGreen, kBlue, alpha);
}

inline Color guide()
{
    return Color::sRGB(kRed, kGreen, kBlue, 1.0);
}

} // namespace canvasblue
