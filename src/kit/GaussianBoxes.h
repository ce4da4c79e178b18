#pragma once

#include <array>

namespace gaussianboxes {

// The widths (odd) of three box blurs that together approximate a Gaussian of `sigma`.
std::array<int, 3> widthsFor(double sigma);

} // namespace gaussianboxes
