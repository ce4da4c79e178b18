#pragma once

#include <QImage>
#include <QString>

// The pictures of the login and upload sheets, drawn by the editor itself (1 pixel per point):
// "login_win_bg" (395 x 186), "upload_bg" (395 x 137), "progbar_bg" (300 x 12, stretched to the bar),
// "progbar_knob_left" and "progbar_knob_right" (12 x 10), "progbar_fill" (30 x 10, its left end
// shaped like the left knob); a null picture for any other name. Made once, then kept.
namespace accountpictures {

QImage named(const QString &name);

enum class LinkState { Normal, Hover, Pressed };
// A text link as a picture: blue text, underlined while the pointer is over it, darker while
// pressed.
QImage link(const QString &text, LinkState state);

} // namespace accountpictures
