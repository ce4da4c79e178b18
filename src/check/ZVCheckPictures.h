#pragma once

#include "Geometry.h"
#include "Image.h"

#include <QString>

// The Check page's own pictures, drawn by our code and registered in the registry of built-in
// pictures on the first request: the resting tabs "check_font_normal" and "check_edge_normal"
// (401 x 25). The tool box's zoom buttons use the Appearance pages' "zoom_in_*" and
// "zoom_out_*".
namespace checkpictures {

// The resting tabs' names, by tab index, and the size of every tab picture.
inline const char *const kTabNames[] = {"check_font_normal", "check_edge_normal"};
inline constexpr Size kTabSize{401, 25};

// The picture at the screens' scale; null for a name that is not one of them.
Image imageNamed(const QString &name);

} // namespace checkpictures
