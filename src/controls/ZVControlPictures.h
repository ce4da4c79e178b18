#pragma once

#include "Image.h"

#include <QList>
#include <QString>

// The built-in pictures of the controls (arrows, check boxes, locks, the stepper's and the
// stretch editor's buttons), drawn by our own code. They live in the registry of built-in
// pictures (builtinpictures), which this module fills on its first request; they are drawn at
// two pixels per point.
namespace controlpictures {

// A picture by its resource name ("noti_dropdown_normal", "matchLock", ...); null for a name
// that is not one of them.
Image imageNamed(const QString &name);
// A picture the interface names: one of ours above, else the file of that name (".png" may be
// left off) in the application's resources folder; null when there is neither.
Image resourceImage(const QString &name);
// The frames of the stretch editor's play view: a picture being stretched by nine parts.
QList<Image> playFrames();
// The delay between those frames, in milliseconds.
constexpr int kPlayFrameMs = 120;

} // namespace controlpictures
