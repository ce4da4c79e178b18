/*
 * Takes the odd widths just below and above the ideal one and mixes them so that the variance of
 * the three boxes together comes near sigma squared.
 */
#include "GaussianBoxes.h"

#include <cmath>

namespace gaussianboxes {

std::array<int, 3> widthsFor(double sigma)
{
    const int n = 3;
    const double wIdeal = std::sqrt(12 * sigma * sigma / n + 1);
    int wl = int(std::floor(wIdeal));
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    // For sigma 2, wIdeal is about 4.12, so wl is 3 and wu 5; mIdeal is 1.5, m becomes 2, and the
    // widths are 3, 3 and 5.
    const double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4);
    const int m = int(std::lround(mIdeal));
    std::array<int, 3> widths{};
    for (int i = 0; i < n; ++i)
        widths[i] = i < m ? wl : wu;
    return widths;
}

} // namespace gaussianboxes
