/*
 * Checks how skin texts become points, sizes, rects, colours, paddings and text styles, and how
 * these are printed again. Tables drive the point and colour cases; the other tests hold their own
 * inputs. Malformed input gives a fallback value instead of an error, so many cases pin down which
 * fallback applies. Printing rounds, so a value does not always survive the way out and back. The
 * locale test changes settings of the whole process and puts them back at its end.
 */
#include "Font.h"
#include "FontManager.h"
#include "SkinTestSupport.h"
#include "TextAttributes.h"
#include "ZVSkinPadding.h"
#include "ZVSkinProtocolValueTransformer.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using Transformer = ZVSkinProtocolValueTransformer;

struct PointCase
{
    // A variant, so that a number or no value at all can stand where text is expected.
    QVariant text;
    // Selects the fallback point: 1 gives {20, 17}, 2 gives {7, 6}, 0 and 3 give {0, 0}. It has no
    // effect on a text of exactly two parts.
    int valueType;
    Point expected;
};

class PointText : public testing::TestWithParam<PointCase>
{
};

TEST_P(PointText, ReadsTwoPartsOrTheDefaultOfTheValueType)
{
    const PointCase &c = GetParam();
    EXPECT_EQ(Transformer::pointFromString(c.text, c.valueType), c.expected);
}

// One part and three parts fail alike: nothing is kept from "10,20,30", and type 1 yields {20,
// 17}. The number 12 is not text, so it falls back as a missing value does.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointText,
    testing::Values(PointCase{QStringLiteral("10,20"), 0, {10, 20}}, PointCase{QStringLiteral("10,20"), 1, {10, 20}},
                    PointCase{QStringLiteral("10,20"), 2, {10, 20}}, PointCase{QStringLiteral("10,20"), 3, {10, 20}},
                    PointCase{QStringLiteral("10"), 0, {0, 0}}, PointCase{QStringLiteral("10"), 1, {20, 17}},
                    PointCase{QStringLiteral("10"), 2, {7, 6}}, PointCase{QStringLiteral("10"), 3, {0, 0}},
                    PointCase{QStringLiteral("10,20,30"), 1, {20, 17}},
                    PointCase{QStringLiteral("10,20,30"), 2, {7, 6}},
                    PointCase{QStringLiteral("1.5,2.5"), 0, {1.5, 2.5}},
                    // A part without a number reads as 0; text after the number is ignored.
                    PointCase{QStringLiteral(" 7px,x"), 1, {7, 0}},
                    // Points are read in single precision.
                    PointCase{QStringLiteral("0.1,0"), 0, {double(0.1f), 0}},
                    PointCase{QVariant(12), 2, {7, 6}}, PointCase{QVariant(), 1, {20, 17}}));

TEST(ValueTexts, SizesAndRectsNeedTheirExactPartCount)
{
    // Sizes and rects have no value type; a wrong number of parts, or a number in place of text,
    // gives the zero value.
    EXPECT_EQ(Transformer::sizeFormString(QStringLiteral("3,4")), (Size{3, 4}));
    EXPECT_EQ(Transformer::sizeFormString(QStringLiteral("3")), Size{});
    EXPECT_EQ(Transformer::sizeFormString(QStringLiteral("3,4,5")), Size{});
    EXPECT_EQ(Transformer::rectFromString(QStringLiteral("1,2,3,4")), Rect(1, 2, 3, 4));
    EXPECT_EQ(Transformer::rectFromString(QStringLiteral("1,2,3")), Rect());
    EXPECT_EQ(Transformer::rectFromString(QVariant(5)), Rect());
}

TEST(ValueTexts, PrintsWholeNumbersWithTiesToEvenInAnyLocale)
{
    // A comma-decimal locale must not leak into the texts.
    const QLocale previous;
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Qt and the C library each have their own locale, so both are switched. If the system lacks
    // the C locale named below, setlocale changes nothing and only the Qt half is put to the test.
    QLocale::setDefault(QLocale(QLocale::German));
    std::setlocale(LC_ALL, "de_DE.utf8");
    // Both halves go to the even neighbour: 1.5 up to 2 and 2.5 down to 2.
    EXPECT_EQ(Transformer::stringFromPoint(Transformer::pointFromString(QStringLiteral("1.5,2.5"), 0)),
              QStringLiteral("2,2"));
    // Again to even: 0.5 goes down to 0 and 3.5 up to 4. The size below has no ties, so 10.4 gives
    // 10 and 99.6 gives 100.
    EXPECT_EQ(Transformer::stringFromPoint(Point{0.5, 3.5}), QStringLiteral("0,4"));
    EXPECT_EQ(Transformer::stringFromSize(Size{10.4, 99.6}), QStringLiteral("10,100"));
    EXPECT_EQ(Transformer::stringFromRect(Rect(1, -2, 3.5, 4.5)), QStringLiteral("1,-2,4,4"));
    // Alpha is the one part printed with decimals, so it is where a German decimal comma would
    // appear.
    EXPECT_EQ(Transformer::stringFromColor(Color::calibratedRGB(1, 1, 1, 0.5)), QStringLiteral("255,255,255,0.50"));
    // The checks above are EXPECT, which goes on after a mismatch, so the old locales are restored
    // even when one fails.
    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previous);
}

struct ColorCase
{
    QVariant text;
    Color expected;
};

class ColorText : public testing::TestWithParam<ColorCase>
{
};

TEST_P(ColorText, ReadsOpaqueOrWithAlphaAndFallsBackToBlackAsAWhole)
{
    EXPECT_EQ(Transformer::colorFromString(GetParam().text), GetParam().expected);
}

// The fallback is opaque: a rejected text also loses its alpha.
const Color kBlack = Color::calibratedRGB(0, 0, 0, 1);

// Channels run from 0 to 255 and are divided by 255, so 97 becomes 97 / 255; alpha runs from 0 to
// 1 and is 1 when left out. Both ends are valid, while 256, -1 and an alpha of 1.5 each reject the
// whole text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorText,
    testing::Values(ColorCase{QStringLiteral("255,0,0"), Color::calibratedRGB(1, 0, 0, 1)},
                    ColorCase{QStringLiteral("255,0,0,0.5"), Color::calibratedRGB(1, 0, 0, 0.5)},
                    ColorCase{QStringLiteral("0,255,255,0"), Color::calibratedRGB(0, 1, 1, 0)},
                    ColorCase{QStringLiteral("97,0,0"), Color::calibratedRGB(97 / 255.0, 0, 0, 1)},
                    ColorCase{QStringLiteral("256,0,0"), kBlack}, ColorCase{QStringLiteral("-1,0,0"), kBlack},
                    ColorCase{QStringLiteral("255,0,0,1.5"), kBlack},
                    // A valid red is not kept when blue is out of range.
                    ColorCase{QStringLiteral("255,0,300"), kBlack}, ColorCase{QStringLiteral("255,0"), kBlack},
                    ColorCase{QStringLiteral(""), kBlack}, ColorCase{QVariant(255), kBlack}));

TEST(ValueTexts, PrintsColourComponentsAndAlpha)
{
    EXPECT_EQ(Transformer::stringFromColor(Color::calibratedRGB(1, 1, 1, 1)), QStringLiteral("255,255,255,1.00"));
    EXPECT_EQ(Transformer::stringFromColor(Color::calibratedRGB(0, 0, 0, 0.333)), QStringLiteral("0,0,0,0.33"));
    // 97 / 255 has no exact binary form, so the way back relies on rounding to the nearest whole
    // number; cutting off could give 96.
    EXPECT_EQ(Transformer::stringFromColor(Transformer::colorFromString(QStringLiteral("97,217,1,0.25"))),
              QStringLiteral("97,217,1,0.25"));
}

TEST(Padding, ReadsFourIntegersTopRightBottomLeft)
{
    const ZVSkinPadding padding(QStringLiteral("1,2,3,4"));
    EXPECT_EQ(padding.topPadding(), 1);
    EXPECT_EQ(padding.rightPadding(), 2);
    EXPECT_EQ(padding.bottomPadding(), 3);
    EXPECT_EQ(padding.leftPadding(), 4);
    EXPECT_EQ(padding.dStr(), QStringLiteral("1,2,3,4"));
    // Fractions are dropped, not rounded: 12.7 gives 12. The last part does not fit in 32 bits, so
    // the fields have to be wider.
    EXPECT_EQ(ZVSkinPadding(QStringLiteral("12.7,-3,0,9999999999")).dStr(), QStringLiteral("12,-3,0,9999999999"));
    EXPECT_EQ(ZVSkinPadding(QStringLiteral("1,2,3")).dStr(), QStringLiteral("0,0,0,0"));
    EXPECT_EQ(ZVSkinPadding(QVariant(1234)).dStr(), QStringLiteral("0,0,0,0"));
    // Unlike the constructor, which turns a number into four zeros, fromEntry gives no padding at
    // all.
    EXPECT_EQ(ZVSkinPadding::fromEntry(QVariant(1234)), nullptr);
}

TEST(Padding, TextFormFollowsTheFieldsNotAnAssignedText)
{
    const auto padding = ZVSkinPadding::skinPaddingWithLeft(1, 2, 3, 4);
    // The arguments run left, right, top, bottom, but the text runs top, right, bottom, left, so
    // 1,2,3,4 prints as 3,2,4,1.
    EXPECT_EQ(padding->dStr(), QStringLiteral("3,2,4,1"));
    padding->setDStr(QStringLiteral("9,9,9,9"));
    padding->setLeftPadding(7);
    // The text is made from the fields on each call: the assigned nines leave no trace, and only
    // the new left value, 7, shows.
    EXPECT_EQ(padding->dStr(), QStringLiteral("3,2,4,7"));
    EXPECT_EQ(padding->copy()->dStr(), QStringLiteral("3,2,4,7"));
}

// A complete raw style in which only the size and the traits vary, so a test can change one entry
// and know the rest is valid.
QVariantMap rawStyle(const QString &size, const QString &style = QStringLiteral("0|0"))
{
    return {{QStringLiteral("FontName"), QStringLiteral("DejaVuSans")},
            {QStringLiteral("FontSize"), size},
            {QStringLiteral("FontStyle"), style},
            {QStringLiteral("FontColor"), QStringLiteral("0,128,255,1.00")}};
}

Font fontOf(const QVariantMap &attributes)
{
    // A missing or unconvertible entry gives a default-constructed Font, so a lost attribute shows
    // up as a wrong value.
    return attributes.value(TextAttributes::font).value<Font>();
}

Color colorOf(const QVariantMap &attributes)
{
    return attributes.value(TextAttributes::foregroundColor).value<Color>();
}

TEST(TextStyle, ClampsTheSizeTo12Through96)
{
    const struct
    {
        // Both limits are allowed values themselves. 95.5 shows that reading does not round, and
        // text without a number ends at the lower limit.
        QString size;
        double expected;
    } cases[] = {{"8", 12}, {"200", 96}, {"96", 96}, {"95.5", 95.5}, {"12", 12}, {"abc", 12}};
    for (const auto &c : cases) {
        const QVariantMap attributes = Transformer::attrDictFromRawDict(rawStyle(c.size), 0);
        // The result holds the font and the colour and nothing else; the four raw entries do not
        // pass through.
        EXPECT_EQ(attributes.size(), 2);
        EXPECT_EQ(fontOf(attributes).pointSize(), c.expected) << c.size.toStdString();
    }
    // An absent size, like an unreadable one, ends at 12.
    QVariantMap noSize = rawStyle({});
    noSize.remove(QStringLiteral("FontSize"));
    EXPECT_EQ(fontOf(Transformer::attrDictFromRawDict(noSize, 0)).pointSize(), 12);
}

TEST(TextStyle, TraitsComeFromBothNumbersOfFontStyle)
{
    // With two parts, a first number of 2 gives bold and a second of 1 gives italic. A lone "1"
    // still means italic, but a lone "2" gives nothing; neither do three parts or a value that is
    // not text.
    const struct
    {
        QVariant style;
        bool bold;
        bool italic;
    } cases[] = {{QStringLiteral("2|1"), true, true}, {QStringLiteral("2|0"), true, false},
                 {QStringLiteral("0|1"), false, true}, {QStringLiteral("2"), false, false},
                 {QStringLiteral("1"), false, true},   {QStringLiteral("-1"), false, false},
                 {QStringLiteral(""), false, false},   {QStringLiteral("2|1|0"), false, false},
                 {QVariant(3), false, false},          {QVariant(), false, false}};
    for (const auto &c : cases) {
        QVariantMap raw = rawStyle(QStringLiteral("14"));
        // Replaces the style that rawStyle put in under the same key.
        raw.insert(QStringLiteral("FontStyle"), c.style);
        const Font font = fontOf(Transformer::attrDictFromRawDict(raw, 0));
        EXPECT_EQ(font.isBold(), c.bold) << value::describe(c.style).toStdString();
        EXPECT_EQ(font.isItalic(), c.italic) << value::describe(c.style).toStdString();
    }
}

TEST(TextStyle, DefaultsDependOnTheValueTypeOnlyForAnAbsentStyle)
{
    // With no style at all, the value type picks the colour, white for 2 and a light grey of 217
    // for 1, and the font is the system font at 12.
    const QVariantMap absent = Transformer::attrDictFromRawDict(QVariant(), 2);
    EXPECT_EQ(colorOf(absent), Color::calibratedRGB(1, 1, 1, 1));
    EXPECT_EQ(fontOf(absent), Font::systemFont(12));
    // Text where a dictionary is expected counts as an absent style.
    EXPECT_EQ(colorOf(Transformer::attrDictFromRawDict(QStringLiteral("not a style"), 1)),
              Color::calibratedRGB(217 / 255.0, 217 / 255.0, 217 / 255.0, 1));

    // A style without a colour is black whatever the value type; an unknown font is the
    // system font at the style's size.
    const QVariantMap partial{{QStringLiteral("FontName"), QStringLiteral("No Such Font Anywhere")},
                              {QStringLiteral("FontSize"), QStringLiteral("20")}};
    const QVariantMap read = Transformer::attrDictFromRawDict(partial, 2);
    EXPECT_EQ(colorOf(read), Color::calibratedRGB(0, 0, 0, 1));
    EXPECT_EQ(fontOf(read), Font::systemFont(20));
}

TEST(TextStyle, PrintsNameSizeRealTraitsAndColour)
{
    for (const QString &style : {QStringLiteral("0|0"), QStringLiteral("2|0"), QStringLiteral("0|1"),
                                 QStringLiteral("2|1")}) {
        const QVariantMap attributes = Transformer::attrDictFromRawDict(rawStyle(QStringLiteral("14"), style), 0);
        const QVariantMap printed = Transformer::rawDictFromAttrDict(attributes);
        EXPECT_EQ(printed.value(QStringLiteral("FontStyle")).toString(), style);
        // Compared with the name of the font actually in use, since a bold or italic face may be
        // called something other than the raw FontName.
        EXPECT_EQ(printed.value(QStringLiteral("FontName")).toString(), fontOf(attributes).fontName());
        EXPECT_EQ(printed.value(QStringLiteral("FontSize")).toString(), QStringLiteral("14"));
        EXPECT_EQ(printed.value(QStringLiteral("FontColor")).toString(), QStringLiteral("0,128,255,1.00"));
        // What was printed reads back as the same style.
        EXPECT_EQ(Transformer::attrDictFromRawDict(printed, 0), attributes) << style.toStdString();
    }
    const QVariantMap half = Transformer::rawDictFromAttrDict(Transformer::attrDictFromRawDict(rawStyle("95.5"), 0));
    // Reading keeps 95.5, but printing rounds the tie to the even 96, so a fractional size does
    // not survive a round trip.
    EXPECT_EQ(half.value(QStringLiteral("FontSize")).toString(), QStringLiteral("96"));
}

TEST(TextStyle, PrintsFixedTextsForAnAbsentStyleAndANullFont)
{
    // These texts are fixed, not formatted: alpha is "1" where a printed colour has "1.00", and
    // the size is 16 although reading an absent style gives 12.
    EXPECT_EQ(Transformer::rawDictFromAttrDict(QVariant()),
              (QVariantMap{{QStringLiteral("FontColor"), QStringLiteral("0,0,0,1")},
                           {QStringLiteral("FontName"), QStringLiteral("SystemDefault")},
                           {QStringLiteral("FontSize"), QStringLiteral("16")},
                           {QStringLiteral("FontStyle"), QStringLiteral("0|0")}}));
    // Here the style exists and only its font is null. The colour is printed as usual, while name,
    // size and traits come from a second fixed set, with "2|1" for the traits.
    const QVariantMap nullFont{{TextAttributes::font, value::null()},
                               {TextAttributes::foregroundColor, QVariant::fromValue(Color::calibratedRGB(1, 0, 0, 1))}};
    EXPECT_EQ(Transformer::rawDictFromAttrDict(nullFont),
              (QVariantMap{{QStringLiteral("FontColor"), QStringLiteral("255,0,0,1.00")},
                           {QStringLiteral("FontName"), QStringLiteral("Lucida Grande")},
                           {QStringLiteral("FontSize"), QStringLiteral("12")},
                           {QStringLiteral("FontStyle"), QStringLiteral("2|1")}}));
}

} // namespace
