/*
 * Turns "skin.ini" into one flat _ZVSkinSetting, supplies the built-in setting when the file
 * cannot be opened, and scales a scheme's geometry. Reading fills the general values, the display
 * values and then two schemes, which share one reader and differ only in section name and key
 * prefixes. The readers leave some fields untouched, such as those of hidden buttons, so they rely
 * on a setting that was zeroed beforehand.
 */
#include "ZVSkinSetting.h"

#include "CMacIniParse.h"
#include "FileManager.h"
#include "PathText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Leaves one byte of each 256-byte text field for the terminator, so a text holds at most 255
// bytes.
constexpr std::size_t kTextLimit = kZVSkinTextBytes - 1;

// Key names of the four fixed slots, in slot order.
constexpr const char *kFixedSlotKeys[] = {"pageup", "pagedown", "passport", "menu"};

// What sets one scheme's keys apart. The picture prefix goes before the background picture and its
// stretch keys, the button prefix before the button keys: H1 reads "pic" and "pageup", H2 reads
// "zhongwen_pic" and "cand_pageup".
struct SchemeKeys {
    const char *section;
    const char *picturePrefix;
    const char *buttonPrefix;
};

constexpr SchemeKeys kSchemeH1Keys = {"Scheme_H1", "", ""};
constexpr SchemeKeys kSchemeH2Keys = {"Scheme_H2", "zhongwen_", "cand_"};

// Returns a std::string by value. Callers may pass its c_str() straight to the parser, because the
// temporary lives until the end of the full expression; storing that pointer would leave it
// dangling.
std::string zvStrcat(const char *prefix, const std::string &key)
{
    return prefix + key;
}

// Colour components are divided in single precision, as the skins were made against.
double fraction(int32_t component)
{
    return double(float(component) / 255.0f);
}

_ZVColor colorFromComponents(int32_t red, int32_t green, int32_t blue)
{
    return {fraction(red), fraction(green), fraction(blue)};
}

void clear(_ZVSkinSetting &setting)
{
    // Writing raw bytes is allowed because the type is trivially copyable, which the header
    // asserts. Give the struct a QString or another owning member and this breaks.
    std::memset(static_cast<void *>(&setting), 0, sizeof setting);
}

void readGeneral(const CMacIniParse &ini, _ZVSkinSetting &setting)
{
    // A missing id and an empty one both end as "m0", so a setting read from a file has a
    // non-empty id.
    if (!ini.GetValue("General", "skin_id", setting.m_skinid, kTextLimit)
        || setting.m_skinid[0] == '\0')
        std::strcpy(setting.m_skinid, "m0");
}

_ZVColor readColor(const CMacIniParse &ini, const char *key)
{
    // The parser's result is not checked; a call that writes nothing leaves these zeros, which
    // means black.
    int32_t red = 0, green = 0, blue = 0;
    ini.GetHex_RGB("Display", key, &red, &green, &blue);
    return colorFromComponents(red, green, blue);
}

void readDisplay(const CMacIniParse &ini, _ZVSkinDisplay &display)
{
    int32_t fontSize = 0;
    ini.GetInt("Display", "font_size", &fontSize);
    // The signed number is bounded before it goes into the unsigned field: -5 becomes 16 and 200
    // becomes 96.
    display.m_fontSize = ZVSaneFontSize(fontSize);
    ini.GetValue("Display", "font_ch", display.m_chFontName, kTextLimit);
    ini.GetValue("Display", "font_en", display.m_enFontName, kTextLimit);
    display.m_pyColor = readColor(ini, "pinyin_color");
    display.m_candColor = readColor(ini, "zhongwen_color");
    display.m_candFirstColor = readColor(ini, "zhongwen_first_color");
}

void readLayout(const CMacIniParse &ini, const char *section, const std::string &key,
                _ZVLayout &layout)
{
    int32_t style = 0, start = 0, end = 0;
    ini.Get3_Int(section, key.c_str(), &style, &start, &end);
    // A negative style wraps to a huge unsigned number (-1 becomes 2^64 - 1), so it matches
    // neither 0 nor 1.
    layout.m_style = uint64_t(int64_t(style));
    layout.m_loc1 = start;
    layout.m_loc2 = end;
}

void readMargin(const CMacIniParse &ini, const char *section, const char *key, _ZVMargin &margin)
{
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    ini.Get4_Int(section, key, &top, &bottom, &left, &right);
    // The brace list depends on the member order of _ZVMargin: top, bottom, left, right.
    margin = {double(top), double(bottom), double(left), double(right)};
}

void readSeparator(const CMacIniParse &ini, const char *section, const char *key, bool &use,
                   _ZVColor &color, double &left, double &right)
{
    int32_t red = 0, green = 0, blue = 0, leftDistance = 0, rightDistance = 0;
    // There is no separate switch for a separator: it is on when the parser could read its key.
    // Colour and distances are stored either way.
    use = ini.Get_RGB_and_2Int(section, key, &red, &green, &blue, &leftDistance, &rightDistance);
    color = colorFromComponents(red, green, blue);
    left = leftDistance;
    right = rightDistance;
}

// One key holds ten numbers. For example 5 0 0 8 1 0 0 2 3 1 gives top margin 5, right margin 8,
// vertical style 0 + 1 = 1 (top edge), horizontal style 0 + 2 = 2 (right edge), grid cell 3 (top
// right) and sub-window 1 (composition area).
void readAlign(const CMacIniParse &ini, const char *section, const std::string &key,
               _ZVButton &button)
{
    int32_t a[10];
    ini.Get10_Int(section, key.c_str(), a); // numbers it cannot read stay 0
    button.m_vAlign.m_margin1 = a[0];
    button.m_vAlign.m_margin2 = a[1];
    button.m_hAlign.m_margin1 = a[2];
    button.m_hAlign.m_margin2 = a[3];
    // Each style is the sum of two numbers, added in 64 bits so that two large values cannot
    // overflow int32_t.
    button.m_vAlign.m_style = uint64_t(int64_t(a[4]) + a[5]);
    button.m_hAlign.m_style = uint64_t(int64_t(a[6]) + a[7]);
    // A cell outside 1..9 becomes 1, the top left one: 0 and 12 both end there.
    button.m_base.m_direction = a[8] >= 1 && a[8] <= 9 ? a[8] : 1;
    button.m_base.m_subWindow = a[9];
}

// A key for which GetInt reports failure hides the button just as 0 does; any other number, -1
// included, shows it.
bool readShown(const CMacIniParse &ini, const char *section, const std::string &key)
{
    int32_t shown = 0;
    return ini.GetInt(section, key.c_str(), &shown) && shown != 0;
}

// For slot 0 of H2 the keys are "cand_pageup_display", "cand_pageup" (normal and inactive
// picture), "pageup_down" without the prefix, and "cand_pageup_align". A hidden button stops after
// the first key and keeps the zeros that readShemeH wrote into its slot.
void readFixedSlot(const CMacIniParse &ini, const SchemeKeys &keys, int slot, _ZVButton &button)
{
    const std::string name = kFixedSlotKeys[slot];
    const std::string keyed = zvStrcat(keys.buttonPrefix, name);
    button.m_display = readShown(ini, keys.section, keyed + "_display");
    if (!button.m_display)
        return;
    ini.Get2_Value(keys.section, keyed.c_str(), button.m_pic, kTextLimit, button.m_inactivePic,
                   kTextLimit);
    if (slot < 3) // the menu has no pressed picture; its key never takes a prefix
        ini.Get2_Value(keys.section, (name + "_down").c_str(), button.m_doPic, kTextLimit,
                       nullptr, 0);
    readAlign(ini, keys.section, keyed + "_align", button);
}

// Numbering in the file starts at 0, so "custom0" (H1) or "cand_custom0" (H2) fills table slot 4.
// A custom button has just the one picture; its pressed and inactive names stay empty.
void readCustomSlot(const CMacIniParse &ini, const SchemeKeys &keys, int index, _ZVButton &button)
{
    const std::string keyed = zvStrcat(keys.buttonPrefix, "custom" + std::to_string(index));
    button.m_display = readShown(ini, keys.section, keyed + "_display");
    if (!button.m_display)
        return;
    ini.GetValue(keys.section, keyed.c_str(), button.m_pic, kTextLimit);
    readAlign(ini, keys.section, keyed + "_align", button);
}

// Margins, separators, transparency and anchor have the same key names in both sections; only the
// picture, stretch and button keys take a prefix.
void readShemeH(const CMacIniParse &ini, const SchemeKeys &keys, _ZVSkinSchemeH1 &scheme)
{
    const char *section = keys.section;
    ini.GetValue(section, zvStrcat(keys.picturePrefix, "pic").c_str(), scheme.m_pic, kTextLimit);
    readLayout(ini, section, zvStrcat(keys.picturePrefix, "layout_horizontal"), scheme.m_hLayout);
    readLayout(ini, section, zvStrcat(keys.picturePrefix, "layout_vertical"), scheme.m_vLayout);
    readMargin(ini, section, "pinyin_marge", scheme.m_pyMargin);
    readMargin(ini, section, "zhongwen_marge", scheme.m_candMargin);
    readSeparator(ini, section, "separator", scheme.m_useSeparator, scheme.m_separatorColor,
                  scheme.m_separatorLeft, scheme.m_separatorRight);
    readSeparator(ini, section, "separator2", scheme.m_useSeparator2, scheme.m_separatorColor2,
                  scheme.m_separatorLeft2, scheme.m_separatorRight2);

    int32_t transparent = 0;
    ini.GetInt(section, "transparent_color_enable", &transparent);
    scheme.m_useTransparent = transparent != 0;
    // With the switch off the colour field is not written and keeps what the setting held before,
    // which is zero when ZVReadSkinSettingAtPath made it.
    if (scheme.m_useTransparent) {
        int32_t red = 0, green = 0, blue = 0;
        ini.GetHex_RGB(section, "transparent_color", &red, &green, &blue);
        scheme.m_transparentColor = {double(red), double(green), double(blue)};
    }

    int32_t x = 0, y = 0;
    if (ini.Get2_Int(section, "anchor", &x, &y))
        scheme.m_anchor = {double(x), double(y)};
    else
        scheme.m_anchor = {0, 0};

    // The whole table is cleared before a slot is filled, since hidden buttons are read only in
    // part and slots past the count are not written at all.
    std::memset(static_cast<void *>(scheme.m_buttons), 0, sizeof scheme.m_buttons);
    int32_t customCount = 0;
    ini.GetInt(section, zvStrcat(keys.buttonPrefix, "custom_cnt").c_str(), &customCount);
    // More custom buttons than slots are dropped rather than written past the table.
    customCount = std::clamp(customCount, 0, kZVMaxCustomButtonCount);
    // The four fixed slots count even when hidden: 3 custom buttons give 7, and the largest
    // allowed number, 252, gives 256, the table size. The total says how many slots to walk, not
    // how many buttons show.
    scheme.m_totalBtnCount = uint64_t(customCount) + 4;
    for (int slot = 0; slot < 4; ++slot)
        readFixedSlot(ini, keys, slot, scheme.m_buttons[slot]);
    for (int index = 0; index < customCount; ++index)
        readCustomSlot(ini, keys, index, scheme.m_buttons[4 + index]);
}

void readShemeH1(const CMacIniParse &ini, _ZVSkinSchemeH1 &scheme)
{
    readShemeH(ini, kSchemeH1Keys, scheme);
}

void readShemeH2(const CMacIniParse &ini, _ZVSkinSchemeH2 &scheme)
{
    readShemeH(ini, kSchemeH2Keys, scheme.candSkinScheme);
}

// Scales lengths in place and leaves colours, styles, flags and grid cells alone. Factor 2 turns a
// margin of 10 into 20, and a second call would turn it into 40.
void zoomScheme(_ZVSkinSchemeH1 &scheme, double factor)
{
    for (double *value : {&scheme.m_hLayout.m_loc1, &scheme.m_hLayout.m_loc2,
                          &scheme.m_vLayout.m_loc1, &scheme.m_vLayout.m_loc2,
                          &scheme.m_pyMargin.m_top, &scheme.m_pyMargin.m_bottom,
                          &scheme.m_pyMargin.m_left, &scheme.m_pyMargin.m_right,
                          &scheme.m_candMargin.m_top, &scheme.m_candMargin.m_bottom,
                          &scheme.m_candMargin.m_left, &scheme.m_candMargin.m_right,
                          &scheme.m_anchor.x, &scheme.m_anchor.y, &scheme.m_separatorLeft,
                          &scheme.m_separatorRight, &scheme.m_separatorLeft2,
                          &scheme.m_separatorRight2})
        *value *= factor;
    // The total is a plain field that a caller can set, so it is bounded again here: 300 would
    // give 256.
    const int slotCount = ZVSlotCount(scheme.m_totalBtnCount);
    for (int slot = 0; slot < slotCount; ++slot) {
        _ZVButton &button = scheme.m_buttons[slot];
        button.m_hAlign.m_margin1 *= factor;
        button.m_hAlign.m_margin2 *= factor;
        button.m_vAlign.m_margin1 *= factor;
        button.m_vAlign.m_margin2 *= factor;
    }
}

} // namespace

uint64_t ZVSaneFontSize(int64_t size)
{
    // The sign is tested before the conversion; cast to uint64_t, a negative size would be huge
    // and come out as 96 instead of 16.
    if (size <= 0)
        return kZVDefaultFontSize;
    return std::min(uint64_t(size), kZVMaxFontSize);
}

std::unique_ptr<_ZVSkinSetting> ZVReadSkinSettingAtPath(const QString &skinFolder)
{
    auto setting = std::make_unique<_ZVSkinSetting>(); // value-initialised: all zero
    CMacIniParse ini;
    // Found ignoring case, as the skin loader finds it (the input method's file system ignores
    // case).
    const QString name = skinFolder.isEmpty() ? QString() : fileman::findIgnoringCase(skinFolder, QStringLiteral("skin.ini"));
    // No file and a file that Init refuses are treated alike, before a single key is read. Once
    // the file opens, the built-in colours and scheme values play no part.
    if (name.isEmpty() || !ini.Init(pathtext::appendingComponent(skinFolder, name))) {
        ZVDefaultSkinSetting(*setting);
        return setting;
    }
    readGeneral(ini, *setting);
    readDisplay(ini, setting->m_display);
    readShemeH1(ini, setting->m_schemeH1);
    readShemeH2(ini, setting->m_schemeH2);
    return setting;
}

_ZVSkinSetting &ZVDefaultSkinSetting(_ZVSkinSetting &setting)
{
    // Wipes old contents first, so each field not set below, the whole of scheme H2 included, ends
    // as zero or empty text.
    clear(setting);
    _ZVSkinDisplay &display = setting.m_display;
    display.m_fontSize = kZVDefaultFontSize;
    display.m_pyColor = colorFromComponents(5, 98, 185);
    display.m_candColor = colorFromComponents(0, 130, 229);
    display.m_candFirstColor = colorFromComponents(255, 0, 0);

    _ZVSkinSchemeH1 &scheme = setting.m_schemeH1;
    // Style 1 tiles the middle band between a left border of 3 and a right border of 32; the
    // vertical axis below uses style 0 and stretches between 33 and 11.
    scheme.m_hLayout = {1, 3, 32};
    scheme.m_vLayout = {0, 33, 11};
    scheme.m_pyMargin = {4, 4, 10, 30};
    scheme.m_candMargin = {6, 7, 10, 8};
    scheme.m_useSeparator = true;
    scheme.m_separatorColor = colorFromComponents(183, 183, 183);
    scheme.m_separatorLeft = 1;
    scheme.m_separatorRight = 1;
    scheme.m_useSeparator2 = true;
    scheme.m_separatorColor2 = colorFromComponents(235, 235, 235);
    scheme.m_separatorLeft2 = 1;
    scheme.m_separatorRight2 = 1;
    // Just the fixed slots, all hidden, because clear() left their m_display false.
    scheme.m_totalBtnCount = 4;
    return setting;
}

void ZVZoomSkinSetting(const _ZVSkinSetting &source, _ZVSkinSetting &destination, double factor)
{
    // Both arguments may be the same setting, which is then scaled in place; memcpy must not be
    // given overlapping memory.
    if (&destination != &source)
        std::memcpy(static_cast<void *>(&destination), &source, sizeof destination);
    // The font size and scheme H2 are copied unscaled. Zooming again from the same untouched
    // source starts afresh, whereas zooming a setting onto itself accumulates.
    zoomScheme(destination.m_schemeH1, factor);
}
