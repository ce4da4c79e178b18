/*
 * Builds strings with attributes per range, then checks how the ranges merge and compare, how the
 * text measures, and where its ink lands when drawn. Expected sizes come from the metrics of the
 * fonts themselves, and expected positions from the ink bounds of a small bitmap. Bitmap rows are
 * counted from the top while drawing is y-up by default, so a higher position means a smaller row.
 * The tests depend on the installed DejaVu Sans and WenQuanYi Micro Hei.
 */
#include "AttributedString.h"
#include "BitmapContext.h"
#include "PixelHelpers.h"

#include <gtest/gtest.h>

namespace {

QVariantMap attrs(const Font &font, const Color &color = Color::black())
{
    return {{TextAttributes::font, QVariant::fromValue(font)},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}

Font sans20()
{
    return Font::named("DejaVu Sans", 20);
}

} // namespace

TEST(AttributedString, AttributesPerRangeMergeKeyByKey)
{
    const Color red = Color::calibratedRGB(1, 0, 0);
    AttributedString s("abcdef", attrs(sans20()));
    // A TextRange is a start and a length, so {2, 2} covers "cd". Adding merges with the
    // attributes already there, whereas setAttributes() further down replaces them.
    s.addAttributes({{TextAttributes::foregroundColor, QVariant::fromValue(red)},
                     {TextAttributes::underline, 1}},
                    TextRange{2, 2});
    TextRange range;
    const QVariantMap mid = s.attributesAt(3, &range);
    EXPECT_EQ(range, (TextRange{2, 2}));
    EXPECT_EQ(mid.value(TextAttributes::font).value<Font>(), sans20()); // kept
    EXPECT_EQ(mid.value(TextAttributes::foregroundColor).value<Color>(), red);
    EXPECT_EQ(s.attributesAt(4, &range), attrs(sans20()));
    EXPECT_EQ(range, (TextRange{4, 2}));
    // The index just past the end gives an empty map instead of failing.
    EXPECT_TRUE(s.attributesAt(6).isEmpty());

    s.setAttributes({}, TextRange{5, 10}); // cut to the text
    EXPECT_TRUE(s.attributesAt(5).isEmpty());
    // "bcd" takes the plain "b" and the red, underlined "cd", hence two runs.
    EXPECT_EQ(s.substring(TextRange{1, 3}).runs().size(), 2u);
}

TEST(AttributedString, EqualityIsByContent)
{
    AttributedString a("hello", attrs(sans20()));
    // Asked for by another name, but both lookups give the font named "DejaVuSans", so the
    // attributes are equal.
    AttributedString b("hello", attrs(Font::named("DejaVuSans", 20)));
    b.setAttributes(attrs(sans20()), TextRange{1, 2}); // same attributes, split apart and joined again
    EXPECT_EQ(a, b);
    b.addAttributes({{TextAttributes::baselineOffset, 1.0}}, TextRange{0, 1});
    EXPECT_NE(a, b);
    EXPECT_NE(a, AttributedString("hellO", attrs(sans20())));
    EXPECT_EQ(QVariant::fromValue(a), QVariant::fromValue(AttributedString("hello", attrs(sans20()))));
}

TEST(AttributedString, MeasuresLinesAndRanges)
{
    const AttributedString s("0123456789", attrs(sans20()));
    const Size whole = s.size();
    EXPECT_DOUBLE_EQ(whole.height, sans20().lineHeight());
    EXPECT_NEAR(whole.width, 2 * s.sizeOfRange(TextRange{0, 5}).width, 0.01); // digits share one advance
    EXPECT_GT(AttributedString("ab ", attrs(sans20())).size().width,
              AttributedString("ab", attrs(sans20())).size().width); // trailing space counts
    EXPECT_EQ(AttributedString().size(), Size());

    // Each of \r, \r\n and \n is one break, giving four lines; counting \r\n twice would give
    // five.
    const AttributedString lines("a\rb\r\nc\nd", attrs(sans20()));
    EXPECT_DOUBLE_EQ(lines.size().height, 4 * sans20().lineHeight());
    // Without attributes text takes the default font.
    EXPECT_DOUBLE_EQ(AttributedString("x").size().height, TextAttributes::defaultFont().lineHeight());

    const AttributedString wide("one two three four five six", attrs(sans20()));
    // A height of 0 sets no limit, so the text wraps to as many lines as it needs. The last
    // argument turns wrapping on; without it the width is ignored, as the check below shows.
    const Rect wrapped = wide.boundingRect(Size{120, 0}, true);
    EXPECT_LE(wrapped.size.width, 120);
    EXPECT_GE(wrapped.size.height, 3 * sans20().lineHeight());
    EXPECT_EQ(wide.boundingRect(Size{120, 0}, false).size, wide.size());
    // Room for 2.5 lines yields two whole ones: a partly fitting line is left out of the measured
    // height.
    EXPECT_DOUBLE_EQ(wide.boundingRect(Size{120, 2.5 * sans20().lineHeight()}, true).size.height,
                     2 * sans20().lineHeight());

    // A text measured once measures anew after a change; its copies keep what they were.
    AttributedString changed = s;
    changed.addAttributes(attrs(Font::named(QStringLiteral("DejaVuSans"), 40)), TextRange{0, 1});
    EXPECT_GT(changed.size().width, whole.width);
    EXPECT_GT(changed.size().height, whole.height);
    EXPECT_EQ(s.size(), whole);
}

TEST(AttributedString, MissingGlyphsFallBackToInstalledFonts)
{
    const AttributedString chinese(QStringLiteral("候选词"), attrs(sans20()));
    const Size size = chinese.size();
    EXPECT_GT(size.width, 50);
    // The Chinese face is a little taller than DejaVu Sans: the line grows with it.
    const Font hei = Font::named("WenQuanYi Micro Hei", 20);
    EXPECT_NEAR(size.height, std::max(hei.lineHeight(), 0.0), 0.01);

    BitmapContext b(80, 30);
    chinese.drawAtPoint(b, Point{0, 0});
    // Measuring alone would not prove that glyphs were drawn. Three full-width characters at 20
    // pixels take about 60 columns, so more than 50 means that all of them left ink.
    EXPECT_GT(pixels::inkBounds(b).width(), 50);
}

TEST(AttributedString, BaselineOffsetRaisesTheTextAndTheLine)
{
    AttributedString raised("L", attrs(sans20()));
    raised.addAttributes({{TextAttributes::baselineOffset, 3.0}}, TextRange{0, 1});
    // The raised text keeps its descent and gains 3 above, so the line grows by the offset.
    EXPECT_NEAR(raised.size().height, sans20().lineHeight() + 3, 0.01);

    BitmapContext plain(30, 40), lifted(30, 40);
    AttributedString("L", attrs(sans20())).drawAtPoint(plain, Point{2, 10});
    raised.drawAtPoint(lifted, Point{2, 10});
    // Raising by 3 lowers the row number by 3, hence plain minus lifted.
    EXPECT_EQ(pixels::inkBounds(plain).bottom() - pixels::inkBounds(lifted).bottom(), 3);
}

// Where the ink of "L" lies when drawn at a point: y-up and flipped targets.
TEST(AttributedString, DrawsAtThePointUpright)
{
    const AttributedString l("L", attrs(sans20()));
    // descender() is negative, so the sign is turned to get a distance.
    const double descent = -sans20().descender();

    BitmapContext up(30, 40);
    l.drawAtPoint(up, Point{2, 0});
    const QRect ink = pixels::inkBounds(up);
    // Baseline one descent above the bottom edge: the bar of the L sits on it.
    EXPECT_NEAR(ink.bottom() + 1, 40 - descent, 1.0);
    // Upright: the bottom ink row (the bar) is wider than the top one (the stem).
    auto rowWidth = [&](const BitmapContext &b, int row) {
        // Counts pixels with the same alpha limit of 40 that inkBounds() uses by default, so both
        // agree on what is ink.
        int n = 0;
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, row).alpha > 40;
        return n;
    };
    EXPECT_GT(rowWidth(up, ink.bottom()), 2 * rowWidth(up, ink.top()));

    QImage image(30, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the context and then the painter before the image is read.
        QPainter painter(&image);
        GraphicsContext flipped(&painter, 40, 1, true);
        l.drawAtPoint(flipped, Point{2, 0}); // the top-left corner of the line box
    }
    int bottom = -1, top = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            if (qAlpha(image.pixel(x, y)) > 40) {
                // Rows are visited from top to bottom, so the last hit is the bottom; "top" keeps
                // the first, with -1 meaning none so far.
                bottom = y;
                top = top < 0 ? y : top;
            }
    // In the flipped target the line box starts at row 0, which puts the baseline one ascender
    // below it.
    EXPECT_NEAR(bottom + 1, sans20().ascender(), 1.0);
    // In the y-up bitmap the line box starts at row 40 - lineHeight. Subtracting that gives the
    // ink's offset within the box, which must be the same in both targets.
    EXPECT_NEAR(top, ink.top() - (40 - sans20().lineHeight()), 1.0);
}

TEST(AttributedString, DrawsInARectFromItsTopWithAlignmentAndColours)
{
    AttributedString s("HH", attrs(sans20(), Color::deviceRGB(1, 0, 0)));
    s.addAttributes({{TextAttributes::foregroundColor, QVariant::fromValue(Color::deviceRGB(0, 0, 1))},
                     {TextAttributes::paragraphAlignment, QVariant::fromValue(TextAlignment::Center)}},
                    TextRange{1, 1});
    // Gives the first character the alignment too, so that the whole line carries it; its red
    // colour stays because attributes merge.
    s.addAttributes({{TextAttributes::paragraphAlignment, QVariant::fromValue(TextAlignment::Center)}}, TextRange{0, 1});
    BitmapContext b(100, 60);
    s.drawInRect(b, Rect(0, 0, 100, 60));
    const QRect ink = pixels::inkBounds(b);
    EXPECT_LT(ink.top(), 10);   // from the rect's top
    EXPECT_LT(ink.bottom(), 25);
    EXPECT_NEAR(ink.center().x(), 50, 2);
    // One pixel in from the edge avoids the soft antialiased column, whose colour would be too
    // weak.
    const auto left = b.pixel(ink.left() + 1, ink.center().y());
    const auto right = b.pixel(ink.right() - 1, ink.center().y());
    EXPECT_GT(left.red, 200);
    EXPECT_GT(right.blue, 200);

    BitmapContext clipped(100, 60);
    s.drawInRect(clipped, Rect(0, 0, 100, 10)); // the line is taller than the rect: it is cut
    const QRect cut = pixels::inkBounds(clipped);
    // The rect spans y from 0 to 10, which is rows 50 to 59 of the bitmap. The ink must stay
    // inside and run down to the cut edge.
    EXPECT_GE(cut.top(), 50);
    EXPECT_EQ(cut.bottom(), 59);
}

TEST(AttributedString, UnderlineLiesBelowTheBaseline)
{
    AttributedString s("HHHH", attrs(sans20()));
    BitmapContext plain(80, 30), underlined(80, 30);
    s.drawAtPoint(plain, Point{0, 0});
    s.addAttributes({{TextAttributes::underline, int(TextAttributes::UnderlineSingle)}}, TextRange{0, 4});
    s.drawAtPoint(underlined, Point{0, 0});
    // The line box rests on the bitmap's bottom edge, so the baseline is one descent above row 30;
    // adding the negative descender gives that.
    const double baseline = 30 + sans20().descender(); // rows from the top
    EXPECT_NEAR(pixels::inkBounds(plain).bottom() + 1, baseline, 1);
    // H has nothing below the baseline, so any ink further down is the underline.
    EXPECT_GE(pixels::inkBounds(underlined).bottom(), pixels::inkBounds(plain).bottom() + 2);
    EXPECT_GT(pixels::inkBounds(underlined).width(), 50);
}
