#pragma once

#include "Image.h"

#include <QPixmap>
#include <QString>

// The pictures of the editor's windows, drawn by our own code and kept in the registry of
// built-in pictures (builtinpictures), which this module fills on its first request:
//
//   edit window   "win_head" (the backdrop of the title bar, menu and toolbar),
//                 "win_close_btn" (the title bar's close button), "enit_close_btn" (the close
//                 button of a modified document), and the toolbar's "tab_facade",
//                 "tab_notifacation", "tab_checkout", "tab_message" and "tab_publish", each
//                 with "_normal" and "_active"
//   start window  "init_bg", "init_create_normal" / "_hover", "init_open_normal" / "_hover",
//                 "init_close_normal" / "_hover", "init_cell_normal", "init_cell_active",
//                 "init_cell_icon"
namespace shellpictures {

// The picture at `scale` pixels per point (a widget's device pixel ratio); null for a name
// nobody registered.
Image imageNamed(const QString &name, double scale);
// The same as a pixmap for Qt widgets, with the picture's ratio of pixels to points.
QPixmap pixmap(const QString &name, double scale);
// Any picture as a pixmap for Qt widgets: its pixels, with the ratio of pixels to points.
QPixmap pixmap(const Image &image);

} // namespace shellpictures
