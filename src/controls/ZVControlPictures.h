#pragma once

#include "Image.h"

#include <QList>
#include <QPixmap>
#include <QString>

// The built-in pictures of the controls (arrows, check boxes, locks, the stepper's and the
// stretch editor's buttons), drawn at run time by our own code and kept per name.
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

// A picture for a Qt widget: its pixels, with the ratio of pixels to points.
QPixmap pixmap(const Image &image);

} // namespace controlpictures
