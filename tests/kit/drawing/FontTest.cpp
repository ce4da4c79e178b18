/*
 * Looks fonts up by name and checks that the resulting value reports the right names, size, weight
 * and metrics. Names are compared on the Font itself, while the face that really renders is
 * examined through toQFont() and QRawFont, because a substituted font keeps the name it was asked
 * by. The FontManager tests start from fonts found the same way and convert or query their traits.
 * The expectations hold only where DejaVu Sans and WenQuanYi Micro Hei are installed.
 */
#include "Font.h"
#include "FontManager.h"

#include <QRawFont>
#include <QVariant>
#include <QtEndian>
#include "PixelHelpers.h"

#include <gtest/gtest.h>

TEST(Font, UnknownNamesAreNone)
{
    // Lookup is exact: "dejavu sans" fails on case alone, and the regular face answers to
    // "DejaVuSans", without a "-Regular" suffix.
    for (const char *name : {"NoSuchFont-Regular", "Artril", "dejavu sans", "DejaVuSans-Regular", ""})
        EXPECT_TRUE(Font::named(QString::fromUtf8(name), 12).isNull()) << name;
}

TEST(Font, FoundByPostScriptFamilyOrSubstituteName)
{
    // A family name resolves to its regular face, so "DejaVu Sans" comes back as "DejaVuSans". A
    // substituted name such as "Helvetica" is reported unchanged.
    struct { const char *asked, *name, *family; bool bold; } cases[] = {
        {"DejaVuSans-Bold", "DejaVuSans-Bold", "DejaVu Sans", true},
        {"DejaVu Sans", "DejaVuSans", "DejaVu Sans", false},
        {"WenQuanYi Micro Hei", "WenQuanYiMicroHei", "WenQuanYi Micro Hei", false},
        {"Helvetica", "Helvetica", "Helvetica", false},
        {"Helvetica-Bold", "Helvetica-Bold", "Helvetica", true},
        {"PingFangSC-Regular", "PingFangSC-Regular", "PingFang SC", false},
        {"Lucida Grande", "Lucida Grande", "Lucida Grande", false},
    };
    for (const auto &c : cases) {
        const Font f = Font::named(QString::fromUtf8(c.asked), 14.5);
        ASSERT_FALSE(f.isNull()) << c.asked;
        EXPECT_EQ(f.fontName(), QString::fromUtf8(c.name));
        EXPECT_EQ(f.familyName(), QString::fromUtf8(c.family));
        EXPECT_EQ(f.pointSize(), 14.5);
        EXPECT_EQ(f.isBold(), c.bold) << c.asked;
        EXPECT_FALSE(f.isItalic());
    }
    // The substitute serves Chinese text with a Chinese face.
    EXPECT_EQ(QRawFont::fromFont(Font::named("PingFangSC-Regular", 12).toQFont()).familyName(), "WenQuanYi Micro Hei");
    // The style is read from the resolved face, so a regular face that merely claims to be bold
    // would fail.
    EXPECT_EQ(QRawFont::fromFont(Font::named("DejaVuSans-Bold", 12).toQFont()).styleName(), "Bold");
}

// ascender - descender from the face's own tables, in pixels at `size`.
static double designHeight(const QRawFont &raw, double size)
{
    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    const int unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
    // Both heights are signed 16-bit values: the descent is negative below the baseline, and
    // reading it unsigned would turn it into a huge positive number.
    const int ascent = qFromBigEndian<qint16>(hhea.constData() + 4);
    const int descent = qFromBigEndian<qint16>(hhea.constData() + 6);
    // With 1000 units per em, ascent 900 and descent -200, size 20 gives 1100 * 20 / 1000 = 22.
    // Multiplying by the double first avoids integer division.
    return (ascent - descent) * size / unitsPerEm;
}

TEST(Font, OnePointIsOnePixelWhateverTheScreenDpi)
{
    for (const char *name : {"DejaVu Sans", "WenQuanYi Micro Hei"}) {
        const Font f = Font::named(name, 20);
        const double expected = designHeight(QRawFont::fromFont(f.toQFont()), 20);
        // The margin covers rounding of scaled metrics, yet is far too small to hide a dpi factor:
        // at 96 dpi, 20 points would become 26.67 pixels.
        EXPECT_NEAR(f.ascender() - f.descender(), expected, 1.0 / 32) << name;
        EXPECT_LT(f.descender(), 0);
        EXPECT_DOUBLE_EQ(f.lineHeight(), f.ascender() - f.descender() + f.leading());
        // QFont reports a pixel size of -1 when it was sized in points, so this also shows that
        // the size was set in pixels.
        EXPECT_EQ(f.toQFont().pixelSize(), 20);
    }
}

TEST(Font, SizesAndEquality)
{
    const Font f = Font::named("Helvetica", 12);
    const Font big = f.withSize(24);
    EXPECT_EQ(big.fontName(), "Helvetica");
    EXPECT_EQ(big.pointSize(), 24);
    // Metrics may be rounded separately at each size, so doubling is only approximate.
    EXPECT_NEAR(big.ascender(), 2 * f.ascender(), 0.05);
    EXPECT_EQ(big, Font::named("Helvetica", 24));
    EXPECT_NE(big, f);
    EXPECT_NE(Font::named("Helvetica", 12), Font::named("DejaVuSans", 12)); // by name, not face
    EXPECT_EQ(QVariant::fromValue(f), QVariant::fromValue(Font::named("Helvetica", 12)));
    EXPECT_EQ(Font(), Font());
    // A size of zero falls back to 12 for a named font; the system font turns a negative size into
    // 13.
    EXPECT_EQ(Font::named("DejaVuSans", 0).pointSize(), 12);
    EXPECT_EQ(Font::systemFont(-1).pointSize(), 13);
    EXPECT_EQ(Font::systemFont(16).fontName(), "DejaVuSans");
    EXPECT_TRUE(Font::boldSystemFont(16).isBold());
}

TEST(FontManager, ConvertsOnlyToInstalledFaces)
{
    struct { const char *from; int mask; const char *to; } cases[] = {
        {"DejaVuSans", FontManager::BoldTrait, "DejaVuSans-Bold"},
        {"Helvetica", FontManager::BoldTrait, "Helvetica-Bold"},
        {"DejaVuSans-Bold", FontManager::UnboldTrait, "DejaVuSans"},
        {"DejaVuSans-Bold", FontManager::BoldTrait, "DejaVuSans-Bold"},
        {"WenQuanYiMicroHei", FontManager::BoldTrait, "WenQuanYiMicroHei"}, // no bold face
        {"WenQuanYiMicroHei", FontManager::BoldTrait | FontManager::ItalicTrait, "WenQuanYiMicroHei"},
        {"DejaVuSans", 0, "DejaVuSans"},
    };
    for (const auto &c : cases) {
        // When the family lacks the wanted face the font comes back unchanged, and size 15 must
        // survive either way.
        const Font converted = FontManager::convertFont(Font::named(c.from, 15), c.mask);
        EXPECT_EQ(converted.fontName(), c.to) << c.from << " " << c.mask;
        EXPECT_EQ(converted.pointSize(), 15);
    }
    EXPECT_TRUE(FontManager::convertFont(Font(), FontManager::BoldTrait).isNull());
}

TEST(FontManager, FontNamedHasTraits)
{
    EXPECT_TRUE(FontManager::fontNamedHasTraits("DejaVuSans", FontManager::UnboldTrait));
    EXPECT_FALSE(FontManager::fontNamedHasTraits("DejaVuSans-Bold", FontManager::UnboldTrait));
    EXPECT_TRUE(FontManager::fontNamedHasTraits("Helvetica-Bold", FontManager::BoldTrait));
    // An empty mask asks only whether the font exists, hence true here and false for the unknown
    // name below.
    EXPECT_TRUE(FontManager::fontNamedHasTraits("DejaVuSans", 0));
    EXPECT_FALSE(FontManager::fontNamedHasTraits("NoSuchFont", 0));
}
