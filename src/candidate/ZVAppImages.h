#pragma once

#include "Color.h"
#include "Image.h"

#include <QString>

// The pictures of the candidate views and how the views find and tint them. The application
// ships the mark templates of the candidate text view ("cloud_mark_s", "cloud_fail",
// "cloud_animate_to_right_1" to "_10", "fetchMore", "contact", "fixedFirst",
// "fixedFirstUnSelcted") and the scroll tip's button pictures ("oldVer", "newVer"), drawn by our
// own code into the registry of built-in pictures. Only their alpha matters: the views tint
// them. They are drawn at the candidate window's scale (two pixels per point on a Retina
// screen, else one) and shared.
class ZVAppImages
{
public:
    // A built-in picture (this table is registered on first use); null for a name nobody
    // registered.
    static Image imageNamed(const QString &name);
    // A built-in picture, else the installed input method's "Contents/Resources/NAME.tiff".
    // Only a plain name reaches into that folder: an empty name, one with a "/" and ".." find
    // nothing there. Null when neither exists.
    static Image imageByName(const QString &name);
    // A template tinted: a new picture of its pixel size in one colour, keeping its alpha and
    // its point size; null for a null template.
    static Image copyFilterCGImage(const Image &image, const Color &color);
};
