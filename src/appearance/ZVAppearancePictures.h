#pragma once

#include "Image.h"

#include <QString>
#include <QStringList>

// The pictures of the Appearance pages, drawn by our own code and kept in the registry of
// built-in pictures (builtinpictures): the sidebar's tools ("tool_select_*", "tool_hand_*",
// "zoom_in_*", "zoom_out_*", "tool_back_*" in the states normal, hover and active), the tab
// pictures of the background and candidate text pages ("bg_*_normal", "can_font_normal",
// "cand_*_normal"), the tab pattern "set_btn_bg", the shadow page's "slider_knob",
// "slider_background", "dragAdjustShadowBackground", "shadow_verti_bar" and
// "shadow_horiz_bar" with the pressed faces "noti_add_active" and "noti_minus_active" of its
// number fields, and the alignment grid's "position_grid" and "position_marker".
namespace appearancepictures {

// The picture at the screens' scale (two pixels per point when any screen is Retina); null
// for a name that is not one of them.
Image imageNamed(const QString &name);
// Every name this module registers.
QStringList names();

// A settings tab: `width` x 25 points with the title centred in the default text font. An
// inactive tab is the "set_btn_bg" pattern with the title in (145, 145, 145), an active one
// (29, 30, 34) with a white title.
Image tabPicture(double width, const QString &title, bool active);

} // namespace appearancepictures
