#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>

// The settings of a PC-style skin as its "skin.ini" gives them. Plain values without ownership;
// every text field holds a terminated UTF-8 string of at most 255 bytes. The whole setting is
// over 800 KB: keep it on the heap and hand it over by reference.

inline constexpr int kZVSkinTextBytes = 256;
// Button slots of a scheme: 0 page up, 1 page down, 2 passport, 3 menu, 4.. custom buttons.
inline constexpr int kZVButtonSlotCount = 256;
inline constexpr int kZVMaxCustomButtonCount = kZVButtonSlotCount - 4;
inline constexpr uint64_t kZVDefaultFontSize = 16;
// Larger text no longer fits a candidate window on a screen.
inline constexpr uint64_t kZVMaxFontSize = 96;

struct _ZVColor {
    double m_red;
    double m_green;
    double m_blue;
};

struct _ZVSkinDisplay {
    uint64_t m_fontSize;
    char m_chFontName[kZVSkinTextBytes];
    char m_enFontName[kZVSkinTextBytes]; // kept, not used for display
    _ZVColor m_pyColor;
    _ZVColor m_candColor;
    _ZVColor m_candFirstColor;
};

// How the background picture stretches along one axis.
struct _ZVLayout {
    uint64_t m_style; // 0 stretch the middle band, 1 tile it
    double m_loc1;    // left border width or top border height
    double m_loc2;    // right border width or bottom border height
};

struct _ZVMargin {
    double m_top;
    double m_bottom;
    double m_left;
    double m_right;
};

struct _ZVBase {
    int32_t m_subWindow; // 0 whole window, 1 composition area, 2 candidate area, else no grid
    int32_t m_direction; // grid cell 1..9, row by row from the top left
};

struct _ZVAlign {
    uint64_t m_style; // 1 top or left edge, 2 bottom or right edge, else centred
    double m_margin1; // top or left margin
    double m_margin2; // bottom or right margin
};

struct _ZVButton {
    bool m_display;
    _ZVBase m_base;
    _ZVAlign m_hAlign;
    _ZVAlign m_vAlign;
    char m_pic[kZVSkinTextBytes];
    char m_doPic[kZVSkinTextBytes];
    char m_hoverPic[kZVSkinTextBytes]; // never filled from the file
    char m_inPic[kZVSkinTextBytes];    // never filled from the file
    char m_upPic[kZVSkinTextBytes];    // never filled from the file
    char m_inactivePic[kZVSkinTextBytes];
};

struct _ZVSkinSchemeH1 {
    char m_pic[kZVSkinTextBytes];
    _ZVLayout m_hLayout;
    _ZVLayout m_vLayout;
    _ZVMargin m_pyMargin;
    _ZVMargin m_candMargin;
    struct {
        double x;
        double y;
    } m_anchor;
    bool m_useSeparator;
    _ZVColor m_separatorColor;
    double m_separatorLeft;
    double m_separatorRight;
    bool m_useSeparator2; // the second separator is kept, not drawn
    _ZVColor m_separatorColor2;
    double m_separatorLeft2;
    double m_separatorRight2;
    bool m_useTransparent;
    _ZVColor m_transparentColor; // components 0..255; kept, not used for display
    uint64_t m_totalBtnCount;    // custom button count + 4, at most kZVButtonSlotCount
    _ZVButton m_buttons[kZVButtonSlotCount];
};

struct _ZVSkinSchemeH2 {
    _ZVSkinSchemeH1 candSkinScheme;
};

struct _ZVSkinSetting {
    _ZVSkinDisplay m_display;
    _ZVSkinSchemeH1 m_schemeH1;
    _ZVSkinSchemeH2 m_schemeH2;
    char m_skinid[kZVSkinTextBytes];
};

static_assert(std::is_trivially_copyable_v<_ZVSkinSetting>);

// Reads "skin.ini" of a skin folder; the default setting when the path is empty or the file
// cannot be read. Never fails.
std::unique_ptr<_ZVSkinSetting> ZVReadSkinSettingAtPath(const QString &skinFolder);

// Fills the setting with the built-in values used when a skin has no readable "skin.ini".
_ZVSkinSetting &ZVDefaultSkinSetting(_ZVSkinSetting &setting);

// Copies source into destination with scheme H1's geometry multiplied by factor.
void ZVZoomSkinSetting(const _ZVSkinSetting &source, _ZVSkinSetting &destination, double factor);

// A font size a candidate window can show: the default for 0 and below, at most kZVMaxFontSize.
uint64_t ZVSaneFontSize(int64_t size);

// The slots a loop over `count` button slots may touch: never more than the slot table holds.
inline int ZVSlotCount(uint64_t count)
{
    return count < uint64_t(kZVButtonSlotCount) ? int(count) : kZVButtonSlotCount;
}
