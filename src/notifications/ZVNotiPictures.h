#pragma once

#include "Image.h"

#include <QString>

// The pictures the notification pages ship, drawn at run time by our own code and kept per
// name: "noti_anim_btn_normal" and "noti_anim_btn_active" (the animation-style bar's button
// backgrounds). Each is drawn once per process at the screens' scale (two pixels per point on
// a Retina screen, else one).
namespace notipictures {

// Null for a name that is not one of them.
Image imageNamed(const QString &name);

} // namespace notipictures
