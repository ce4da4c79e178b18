/*
 * Writes skin.ini texts into a temporary folder, reads them through ZVReadSkinSettingAtPath() and
 * compares the fields of the resulting _ZVSkinSetting. The tests cover the defaults, the key names
 * and value formats of the sections, the accepted encodings and the limits on sizes and counts.
 * The last test needs no file: it fills a setting with ZVDefaultSkinSetting() and scales it with
 * ZVZoomSkinSetting(). Several checks look at raw bytes, so the structs must be zeroed as a whole
 * before fields are set.
 */
#include "ZVSkinSetting.h"
#include "IniFixture.h"

#include <QStringEncoder>

#include <cstring>
#include <string>

namespace {

// Single-precision fractions c / 255 as the skins store them.
constexpr double k5 = 0.019607843831181526;
// These are doubles holding the single-precision result; 98 / 255 worked out in double precision
// differs from the eighth digit on and would fail the exact comparisons below.
constexpr double k98 = 0.3843137323856354;
constexpr double k185 = 0.7254902124404907;
constexpr double k130 = 0.5098039507865906;
constexpr double k229 = 0.8980392217636108;
constexpr double k183 = 0.7176470756530762;
constexpr double k235 = 0.9215686321258545;
constexpr double k128 = 0.501960813999176;

// Compares exactly, without a tolerance, so the expected values must have the same precision as
// the stored ones.
void expectColor(const _ZVColor &c, double red, double green, double blue)
{
    EXPECT_EQ(c.m_red, red);
    EXPECT_EQ(c.m_green, green);
    EXPECT_EQ(c.m_blue, blue);
}

// Looks at each byte, padding and the unused tail of character arrays included, so it is stricter
// than comparing the fields.
bool isAllZero(const void *p, std::size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(p);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

class SkinSetting : public IniFixture
{
protected:
    // Each call replaces the fixture's one skin.ini, so a test can read several texts in turn;
    // settings returned earlier are separate objects and remain valid.
    std::unique_ptr<_ZVSkinSetting> read(const QByteArray &ini)
    {
        write(QStringLiteral("skin.ini"), ini);
        return ZVReadSkinSettingAtPath(folder());
    }
};

TEST_F(SkinSetting, DefaultsWhenThereIsNoFile)
{
    // A folder without skin.ini and a null path give the same complete defaults; the result is a
    // setting in both cases, never a null pointer.
    for (const QString &path : {folder(), QString()}) {
        const auto s = ZVReadSkinSettingAtPath(path);
        const _ZVSkinDisplay &d = s->m_display;
        EXPECT_EQ(d.m_fontSize, 16u);
        EXPECT_STREQ(d.m_chFontName, "");
        EXPECT_STREQ(d.m_enFontName, "");
        expectColor(d.m_pyColor, k5, k98, k185);
        expectColor(d.m_candColor, 0, k130, k229);
        expectColor(d.m_candFirstColor, 1.0, 0, 0);

        const _ZVSkinSchemeH1 &h1 = s->m_schemeH1;
        EXPECT_STREQ(h1.m_pic, "");
        EXPECT_EQ(h1.m_hLayout.m_style, 1u);
        EXPECT_EQ(h1.m_hLayout.m_loc1, 3);
        EXPECT_EQ(h1.m_hLayout.m_loc2, 32);
        EXPECT_EQ(h1.m_vLayout.m_style, 0u);
        EXPECT_EQ(h1.m_vLayout.m_loc1, 33);
        EXPECT_EQ(h1.m_vLayout.m_loc2, 11);
        EXPECT_EQ((std::vector<double>{h1.m_pyMargin.m_top, h1.m_pyMargin.m_bottom,
                                       h1.m_pyMargin.m_left, h1.m_pyMargin.m_right}),
                  (std::vector<double>{4, 4, 10, 30}));
        EXPECT_EQ((std::vector<double>{h1.m_candMargin.m_top, h1.m_candMargin.m_bottom,
                                       h1.m_candMargin.m_left, h1.m_candMargin.m_right}),
                  (std::vector<double>{6, 7, 10, 8}));
        EXPECT_EQ(h1.m_anchor.x, 0);
        EXPECT_EQ(h1.m_anchor.y, 0);
        EXPECT_TRUE(h1.m_useSeparator);
        expectColor(h1.m_separatorColor, k183, k183, k183);
        EXPECT_EQ(h1.m_separatorLeft, 1);
        EXPECT_EQ(h1.m_separatorRight, 1);
        EXPECT_TRUE(h1.m_useSeparator2);
        expectColor(h1.m_separatorColor2, k235, k235, k235);
        EXPECT_EQ(h1.m_separatorLeft2, 1);
        EXPECT_EQ(h1.m_separatorRight2, 1);
        EXPECT_FALSE(h1.m_useTransparent);
        expectColor(h1.m_transparentColor, 0, 0, 0);
        // The four fixed buttons (page up, page down, passport, menu) are counted even though
        // their slots are still zero.
        EXPECT_EQ(h1.m_totalBtnCount, 4u);
        EXPECT_TRUE(isAllZero(h1.m_buttons, sizeof h1.m_buttons));

        // The second scheme gets no defaults of its own: without a file it is zero throughout.
        EXPECT_TRUE(isAllZero(&s->m_schemeH2, sizeof s->m_schemeH2));
        // The id stays empty only when no file was read; a file that names no id gives "m0", as
        // the next test shows.
        EXPECT_STREQ(s->m_skinid, "");
    }
}

TEST_F(SkinSetting, ReadsEverySection)
{
    // The text opens with the UTF-8 byte order mark, which must not become part of the first
    // section name. Several keys are there to be passed over, such as the plain pic in Scheme_H2.
    const auto s = read("\xEF\xBB\xBF[Display]\n"
                        "font_size=14\n"
                        "font_ch=黑体\n"
                        "font_en=Arial ; latin\n"
                        "pinyin_color=0000FF\n"
                        "zhongwen_color=FF8000\n"
                        "zhongwen_first_color=FF0000\n"
                        "[Scheme_H1]\n"
                        "pic=背景.png\n"
                        "layout_horizontal=1,3,32\n"
                        "layout_vertical=0,33\n"
                        "pinyin_marge=4,5,6,7\n"
                        "zhongwen_marge=1,2,3,4\n"
                        "separator=B7B7B7,2,3\n"
                        "separator2=\n"
                        "transparent_color_enable=1\n"
                        "transparent_color=FF00FF\n"
                        "anchor=5,7\n"
                        "custom_cnt=2\n"
                        "pageup_display=1\n"
                        "pageup=up.png,up_off.png ; kept\n"
                        "pageup_down=up_down.png,ignored\n"
                        "pageup_align=1,2,3,4,1,0,0,2,3,2\n"
                        "pagedown_display=1\n"
                        "pagedown=down.png\n"
                        "passport_display=0\n"
                        "passport=pp.png\n"
                        "menu_display=1\n"
                        "menu=menu.png,menu_off.png\n"
                        "custom0_display=1\n"
                        "custom0=c0.png ; cut\n"
                        "custom0_align=0,0,0,0,0,0,0,0,12,1\n"
                        "custom1=c1.png\n"
                        "[Scheme_H2]\n"
                        "zhongwen_pic=single.png\n"
                        "pic=ignored.png\n"
                        "zhongwen_layout_horizontal=0,4,5\n"
                        "pinyin_marge=1,1,1,1\n"
                        "pageup_display=1\n"
                        "cand_pagedown_display=1\n"
                        "cand_pagedown=h2down.png\n"
                        "pagedown_down=h2pressed.png\n"
                        "custom_cnt=9\n"
                        "cand_custom_cnt=1\n"
                        "cand_custom0_display=1\n"
                        "cand_custom0=h2c0.png\n"
                        "cand_custom0_align=0,0,0,0,0,0,0,0,5,2\n");
    // The text has no General section, so the id falls back to "m0".
    EXPECT_STREQ(s->m_skinid, "m0");
    EXPECT_EQ(s->m_display.m_fontSize, 14u);
    EXPECT_STREQ(s->m_display.m_chFontName, "黑体");
    // The " ; latin" tail is cut off together with the space before it.
    EXPECT_STREQ(s->m_display.m_enFontName, "Arial");
    // The digit pairs stand for blue, green and red in that order: 0000FF is pure red, and FF8000
    // gives red 0, green 128 / 255 and blue 1.0.
    expectColor(s->m_display.m_pyColor, 1.0, 0, 0);
    expectColor(s->m_display.m_candColor, 0, k128, 1.0);
    expectColor(s->m_display.m_candFirstColor, 0, 0, 1.0);

    const _ZVSkinSchemeH1 &h1 = s->m_schemeH1;
    EXPECT_STREQ(h1.m_pic, "背景.png");
    EXPECT_EQ(h1.m_hLayout.m_style, 1u);
    EXPECT_EQ(h1.m_hLayout.m_loc2, 32);
    EXPECT_EQ(h1.m_vLayout.m_loc1, 33);
    // layout_vertical has only two numbers. The missing third one becomes 0 and doesn't keep the
    // 11 that applies without a file.
    EXPECT_EQ(h1.m_vLayout.m_loc2, 0);
    // Margins are listed as top, bottom, left, right, so 4,5,6,7 puts 6 on the left.
    EXPECT_EQ((std::vector<double>{h1.m_pyMargin.m_top, h1.m_pyMargin.m_bottom,
                                   h1.m_pyMargin.m_left, h1.m_pyMargin.m_right}),
              (std::vector<double>{4, 5, 6, 7}));
    EXPECT_EQ(h1.m_candMargin.m_right, 4);
    EXPECT_TRUE(h1.m_useSeparator);
    // B7 is 183; the two numbers after the colour are the left and right distances.
    expectColor(h1.m_separatorColor, k183, k183, k183);
    EXPECT_EQ(h1.m_separatorLeft, 2);
    EXPECT_EQ(h1.m_separatorRight, 3);
    // A key that is present but empty switches the separator off, while without a file it is on.
    EXPECT_FALSE(h1.m_useSeparator2);
    EXPECT_TRUE(h1.m_useTransparent);
    // This colour keeps its components in 0..255, unlike the ones above, which are scaled to 0..1.
    expectColor(h1.m_transparentColor, 255, 0, 255);
    EXPECT_EQ(h1.m_anchor.x, 5);
    EXPECT_EQ(h1.m_anchor.y, 7);
    // Four fixed buttons plus custom_cnt=2.
    EXPECT_EQ(h1.m_totalBtnCount, 6u);

    // Slots follow a fixed order: 0 page up, 1 page down, 2 passport, 3 menu, and custom buttons
    // from 4 on.
    const _ZVButton &up = h1.m_buttons[0];
    EXPECT_TRUE(up.m_display);
    EXPECT_STREQ(up.m_pic, "up.png");
    // The second name runs to the end of the line, semicolon included, whereas custom0 loses the
    // same kind of tail from its single name.
    EXPECT_STREQ(up.m_inactivePic, "up_off.png ; kept");
    // Only the part before the comma is the pressed picture.
    EXPECT_STREQ(up.m_doPic, "up_down.png");
    // pageup_align starts with the top, bottom, left and right margins (1, 2, 3, 4) and ends with
    // the cell (3) and the sub-window (2); the styles come from the numbers between them.
    EXPECT_EQ(up.m_vAlign.m_margin1, 1);
    EXPECT_EQ(up.m_vAlign.m_margin2, 2);
    EXPECT_EQ(up.m_hAlign.m_margin1, 3);
    EXPECT_EQ(up.m_hAlign.m_margin2, 4);
    EXPECT_EQ(up.m_vAlign.m_style, 1u);
    EXPECT_EQ(up.m_hAlign.m_style, 2u);
    EXPECT_EQ(up.m_base.m_direction, 3);
    EXPECT_EQ(up.m_base.m_subWindow, 2);

    const _ZVButton &down = h1.m_buttons[1];
    EXPECT_TRUE(down.m_display);
    EXPECT_STREQ(down.m_pic, "down.png");
    // Without a comma there is no inactive picture, and the name stays empty.
    EXPECT_STREQ(down.m_inactivePic, "");
    EXPECT_STREQ(down.m_doPic, "");
    EXPECT_EQ(down.m_base.m_direction, 1); // no alignment: first cell, whole window
    EXPECT_EQ(down.m_base.m_subWindow, 0);

    EXPECT_TRUE(isAllZero(&h1.m_buttons[2], sizeof(_ZVButton))); // hidden: nothing read
    EXPECT_STREQ(h1.m_buttons[3].m_pic, "menu.png");
    EXPECT_STREQ(h1.m_buttons[3].m_inactivePic, "menu_off.png");
    EXPECT_STREQ(h1.m_buttons[4].m_pic, "c0.png");
    EXPECT_EQ(h1.m_buttons[4].m_base.m_direction, 1); // 12 is no cell
    EXPECT_EQ(h1.m_buttons[4].m_base.m_subWindow, 1);
    // custom1 names a picture but has no custom1_display, so the slot is treated as hidden and
    // left zero.
    EXPECT_TRUE(isAllZero(&h1.m_buttons[5], sizeof(_ZVButton)));

    const _ZVSkinSchemeH1 &h2 = s->m_schemeH2.candSkinScheme;
    // In this section the picture comes from zhongwen_pic; the plain pic line has no effect.
    EXPECT_STREQ(h2.m_pic, "single.png");
    EXPECT_EQ(h2.m_hLayout.m_loc1, 4);
    EXPECT_EQ(h2.m_pyMargin.m_left, 1); // margins take no prefix
    // pageup_display without the cand_ prefix doesn't show the button here.
    EXPECT_FALSE(h2.m_buttons[0].m_display);
    EXPECT_TRUE(h2.m_buttons[1].m_display);
    EXPECT_STREQ(h2.m_buttons[1].m_pic, "h2down.png");
    EXPECT_STREQ(h2.m_buttons[1].m_doPic, "h2pressed.png"); // pressed pictures take no prefix
    // cand_custom_cnt=1 gives 4 + 1; the unprefixed custom_cnt=9 is passed over.
    EXPECT_EQ(h2.m_totalBtnCount, 5u);
    EXPECT_STREQ(h2.m_buttons[4].m_pic, "h2c0.png");
    EXPECT_EQ(h2.m_buttons[4].m_base.m_direction, 5);
    EXPECT_EQ(h2.m_buttons[4].m_base.m_subWindow, 2);
}

TEST_F(SkinSetting, SameSettingFromEveryEncoding)
{
    const QString text = QStringLiteral("[General]\nskin_id=m7\n[Display]\nfont_ch=黑体\n"
                                        "[Scheme_H1]\npic=背景图片.png\nmenu_display=1\n"
                                        "menu=菜单.png,菜单灰.png\n");
    // Whether this encoding is available depends on how Qt was built, hence the check before it is
    // used.
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    // The first two files carry a byte order mark. For UTF-16 it is added by hand because the
    // encoder writes none unless asked. The GB18030 bytes have no mark, so the reader has to
    // recognise them by other means.
    const QByteArray files[] = {
        "\xEF\xBB\xBF" + text.toUtf8(),
        "\xFF\xFE" + QStringEncoder(QStringConverter::Utf16LE).encode(text),
        gb.encode(text),
    };
    // The UTF-8 result is checked by field first; otherwise the comparison below could pass on
    // settings that are equally wrong.
    const auto expected = read(files[0]);
    EXPECT_STREQ(expected->m_skinid, "m7");
    EXPECT_STREQ(expected->m_display.m_chFontName, "黑体");
    EXPECT_STREQ(expected->m_schemeH1.m_pic, "背景图片.png");
    EXPECT_STREQ(expected->m_schemeH1.m_buttons[3].m_inactivePic, "菜单灰.png");
    for (const QByteArray &bytes : files) {
        const auto s = read(bytes);
        // Comparing raw memory also covers padding and the bytes behind each string's end, so
        // leftovers from reading or converting would show up here.
        EXPECT_EQ(std::memcmp(s.get(), expected.get(), sizeof(_ZVSkinSetting)), 0);
    }
}

struct FontSizeCase {
    const char *value;
    uint64_t size;
};

void PrintTo(const FontSizeCase &c, std::ostream *os)
{
    *os << "font_size=" << c.value;
}

// SkinSetting is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SkinFontSize : public SkinSetting, public ::testing::WithParamInterface<FontSizeCase>
{
};

TEST_P(SkinFontSize, IsOneAWindowCanShow)
{
    const auto s = read(QByteArray("[Display]\nfont_size=") + GetParam().value + "\n");
    EXPECT_EQ(s->m_display.m_fontSize, GetParam().size);
}

// Empty, zero and negative sizes fall back to 16, and large ones are capped at kZVMaxFontSize. The
// last value doesn't fit into 32 bits and must still end at the cap instead of wrapping to a small
// number.
INSTANTIATE_TEST_SUITE_P(ZVSkinSetting, SkinFontSize,
                         ::testing::Values(FontSizeCase{"20", 20}, FontSizeCase{"", 16},
                                           FontSizeCase{"0", 16}, FontSizeCase{"-5", 16},
                                           FontSizeCase{"100000", kZVMaxFontSize},
                                           FontSizeCase{"99999999999", kZVMaxFontSize}));

TEST_F(SkinSetting, MissingFontSizeGetsTheDefault)
{
    EXPECT_EQ(read("[Display]\nfont_ch=Arial\n")->m_display.m_fontSize, 16u);
}

TEST_F(SkinSetting, CustomCountStaysInsideTheSlotTable)
{
    // 4 + 300 would pass the end of the table, so the total stops at 256. custom251 then lands in
    // slot 4 + 251 = 255, the last one, and custom252 has no slot.
    const auto big = read("[Scheme_H1]\ncustom_cnt=300\ncustom251_display=1\ncustom251=last.png\n"
                          "custom252_display=1\ncustom252=beyond.png\n");
    EXPECT_EQ(big->m_schemeH1.m_totalBtnCount, 256u);
    EXPECT_STREQ(big->m_schemeH1.m_buttons[255].m_pic, "last.png");

    // A negative count works like 0: the total stays 4, and custom0 is not read although its
    // display key is set.
    const auto negative = read("[Scheme_H1]\ncustom_cnt=-3\ncustom0_display=1\n");
    EXPECT_EQ(negative->m_schemeH1.m_totalBtnCount, 4u);
    EXPECT_FALSE(negative->m_schemeH1.m_buttons[4].m_display);
}

TEST_F(SkinSetting, SeparatorNeedsAColour)
{
    // None of these values starts with a hexadecimal digit, so no colour can be read.
    for (const char *value : {"", "none", "xyz,1,2"}) {
        const auto s = read(QByteArray("[Scheme_H1]\nseparator=") + value + "\n");
        EXPECT_FALSE(s->m_schemeH1.m_useSeparator) << value;
        // Once the colour fails, the numbers behind it are not used: "xyz,1,2" leaves the left
        // distance at 0, not 1.
        EXPECT_EQ(s->m_schemeH1.m_separatorLeft, 0) << value;
    }
    // Components stay within 0..1 whatever the number of digits.
    const auto s = read("[Display]\npinyin_color=FFFFFFFF\n");
    expectColor(s->m_display.m_pyColor, 1.0, 1.0, 1.0);
}

TEST_F(SkinSetting, ShortAnchorAndEmptySkinId)
{
    // An anchor needs both numbers; with one alone, x stays 0 as well and does not become 5.
    const auto s = read("[General]\nskin_id=\n[Scheme_H1]\nanchor=5\n");
    // An empty id is replaced by "m0" just like a missing one.
    EXPECT_STREQ(s->m_skinid, "m0");
    EXPECT_EQ(s->m_schemeH1.m_anchor.x, 0);
    EXPECT_EQ(s->m_schemeH1.m_anchor.y, 0);
}

TEST(ZVSkinSettingZoom, ScalesSchemeH1GeometryOnly)
{
    auto source = std::make_unique<_ZVSkinSetting>();
    // The defaults come first because they would overwrite the fields set below.
    ZVDefaultSkinSetting(*source);
    source->m_schemeH1.m_anchor = {5, 7};
    // With a count of 5, slot 4 is the last one to be scaled.
    source->m_schemeH1.m_totalBtnCount = 5;
    source->m_schemeH1.m_buttons[4].m_hAlign = {2, 3, 4};
    source->m_schemeH1.m_buttons[5].m_hAlign = {2, 3, 4}; // beyond the count
    source->m_schemeH2.candSkinScheme.m_pyMargin.m_top = 9;
    auto zoomed = std::make_unique<_ZVSkinSetting>();
    ZVZoomSkinSetting(*source, *zoomed, 2.0);

    const _ZVSkinSchemeH1 &h1 = zoomed->m_schemeH1;
    // Positions and distances double: 3 becomes 6 here, and the default right margin of 30 becomes
    // 60.
    EXPECT_EQ(h1.m_hLayout.m_loc1, 6);
    EXPECT_EQ(h1.m_vLayout.m_loc2, 22);
    EXPECT_EQ(h1.m_pyMargin.m_right, 60);
    EXPECT_EQ(h1.m_candMargin.m_bottom, 14);
    EXPECT_EQ(h1.m_anchor.y, 14);
    EXPECT_EQ(h1.m_separatorRight, 2);
    EXPECT_EQ(h1.m_separatorLeft2, 2);
    // A style is a choice and not a length, so it is copied as it is while the margin beside it
    // goes from 4 to 8.
    EXPECT_EQ(h1.m_buttons[4].m_hAlign.m_style, 2u);
    EXPECT_EQ(h1.m_buttons[4].m_hAlign.m_margin2, 8);
    // Slots past the count are still copied, only without scaling.
    EXPECT_EQ(h1.m_buttons[5].m_hAlign.m_margin2, 4);
    EXPECT_EQ(h1.m_hLayout.m_style, 1u);
    // The second scheme and the display part, font size included, are copied unscaled.
    EXPECT_EQ(zoomed->m_schemeH2.candSkinScheme.m_pyMargin.m_top, 9);
    EXPECT_EQ(zoomed->m_display.m_fontSize, 16u);
}

} // namespace
