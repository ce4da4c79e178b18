#pragma once

#include "Geometry.h"
#include "Image.h"

#include <QList>
#include <QString>

// The pictures the notification pages ship, drawn by our own code and registered in the
// application's registry of built-in pictures (BuiltinPictures.h) on the first request:
// - "noti_anim_btn_normal", "noti_anim_btn_active": the animation-style bar's button faces;
// - "noti_anim_left", "noti_anim_right": the arrows that scroll that bar;
// - "noti_cell_normal", "noti_cell_active": the rows of the state list;
// - "noti_growl_normal", "noti_humming_normal", "noti_banner_normal": the page's tabs;
// - "noti_import_normal", "noti_font_normal", "noti_position_normal", "noti_animation_normal"
//   and the "...2_normal" set: the settings tabs of the state editors and of the banner editor;
// - "noti_show_bg", "noti_humming_bg": the preview stages' backdrops (the humming one with a
//   sample line whose text cursor stands at kHummingCursor).
namespace notipictures {

// The picture at the screens' scale (two pixels per point on a Retina screen, else one); null
// for a name that is not one of them.
Image imageNamed(const QString &name);

// The resting page tabs' names, by tab index (growl, humming, banner).
inline const char *const kPageTabNames[] = {"noti_growl_normal", "noti_humming_normal", "noti_banner_normal"};

// The sizes of the tabs, resting and active alike: the page tabs and the settings tabs, 35
// points high, of the state editors and of the banner editor.
constexpr Size kPageTabSize{268, 25};
constexpr double kSettingTabHeight = 35;
inline const QList<double> kStateSettingTabWidths{135, 134, 134, 131};
inline const QList<double> kBannerSettingTabWidths{202, 202, 201, 198};

// Where the humming stage's sample text cursor stands, from the stage's top-left corner.
constexpr Point kHummingCursor{114, 156};

} // namespace notipictures
