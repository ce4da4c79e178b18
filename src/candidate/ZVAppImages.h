#pragma once

#include "Image.h"

#include <QString>

// The pictures the candidate views ship with the application, drawn by our own code and found
// by name: the mark templates of the candidate text view ("cloud_mark_s", "cloud_fail",
// "cloud_animate_to_right_1" to "_10", "fetchMore", "contact", "fixedFirst",
// "fixedFirstUnSelcted") and the scroll tip's button pictures ("oldVer", "newVer"). Only their
// alpha matters: the views tint them. Each is drawn once per process at the screens' scale (two
// pixels per point on a Retina screen, else one) and shared.
class ZVAppImages
{
public:
    // Null for a name that is not shipped.
    static Image imageNamed(const QString &name);
};
