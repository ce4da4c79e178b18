#pragma once

#include "Image.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the account sheets and the Info page, drawn by our own code and kept in the
// registry of built-in pictures (builtinpictures): the login sheet's "login_win_bg"
// (395 x 186), the progress sheet's "upload_bg" (395 x 137), "progbar_bg" (300 x 12, stretched
// to the bar), "progbar_knob_left" and "progbar_knob_right" (12 x 10) and "progbar_fill"
// (30 x 10, its left end shaped like the left knob), and the Info page's decoration
// "info_keyboard" (a keyboard under a candidate window, 300 x 190), "pub_btm_bar" (the bottom
// bar, stretched) and "pub_top_line" (the line under the toolbar, stretched).
namespace accountpictures {

// The picture at one pixel per point, as the sheets paint them pixel for pixel; a null picture
// for a name that is not one of them.
QImage named(const QString &name);
// The picture at the screens' scale (two pixels per point when any screen is Retina).
Image imageNamed(const QString &name);
// Every name this module registers.
QStringList names();

enum class LinkState { Normal, Hover, Pressed };
// A text link as a picture: blue text, underlined while the pointer is over it, darker while
// pressed.
QImage link(const QString &text, LinkState state);

} // namespace accountpictures
