#pragma once

#include "Image.h"

// Cropping a picture to the part that is not transparent (the steppers' button pictures).
namespace imagetrimming {

// The picture cut to the rows and columns that hold a pixel with non-zero alpha, as a new
// picture with the same pixels per point; the picture itself when nothing is cut off, when it
// is fully transparent, or when it is less than 2 points wide or high.
Image imageByTrimmingTransparentPixels(const Image &image);

} // namespace imagetrimming
