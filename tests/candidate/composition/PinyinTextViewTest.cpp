/*
 * Checks the pinyin view's caret, layout size, faded character and styling. A small model supplies
 * text and cursor, the view is told to update, and the tests then read its attributed string or
 * look for ink in a capture. Expected widths are measured with the view's own attributes instead
 * of being written down, so they follow the font in use.
 */
#include "../textview/CandidateFakes.h"

#include "ZVPinyinTextView.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Color kInk = Color::deviceRGB(0, 0, 1);

// A model that only types pinyin.
class TypingModel : public FakeDataSource
{
public:
    QString typed;
    quint64 cursor = 0;
    QString pinyinText() override { return typed; }
    quint64 displayCursorLocation() override { return cursor; }
};

struct Composition
{
    TypingModel model;
    // Declared after the model, so it is destroyed first and its data source outlives it.
    ZVPinyinTextView view{Rect(0, 0, 120, 24)};

    Composition()
    {
        view.setFont(Font::named("DejaVuSans", 16));
        view.setTextColor(kInk);
        view.setDataSource(&model);
    }
    // The model has to change before the two updates, because they are what brings its answers
    // into the view. The text is updated before the cursor.
    void type(const QString &text, quint64 cursor)
    {
        model.typed = text;
        model.cursor = cursor;
        view.updatePinyinText();
        view.updateCursorLocation();
    }
    QVariantMap style() const { return view.strAttr(); }
};

// Columns whose top and bottom pixels both hold ink: only the caret runs the whole height
// (lower-case letters without descenders leave both rows empty).
QList<int> fullHeightColumns(const Image &shot)
{
    // The threshold of 200 passes over faint, antialiased edge pixels, so a column counts just
    // when both its ends are nearly opaque.
    QList<int> columns;
    const QImage &img = shot.qimage();
    for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, 0).alpha() > 200 && img.pixelColor(x, img.height() - 1).alpha() > 200)
            columns << x;
    return columns;
}

TEST(PinyinTextView, CaretStandsAfterTheTruncatedWidthOfTheTextBeforeIt)
{
    Composition c;
    c.type("abcde", 2);
    EXPECT_EQ(c.view.cursorLocation(), 2);
    const double before = AttributedString("ab", c.style()).size().width;
    // With a whole-number width, truncating and not truncating would give the same column and the
    // test would prove nothing.
    ASSERT_NE(before, std::trunc(before)) << "the fixture needs a fractional width";
    // The one-point line is centred on trunc(width) + 0.5, so it covers that one pixel column.
    EXPECT_EQ(fullHeightColumns(c.view.capture(c.view.bounds(), 1)), QList<int>{int(std::trunc(before))});

    // Position 40 lies far beyond the five characters, so the caret is expected after all of them.
    c.type("abcde", 40);
    const double all = AttributedString("abcde", c.style()).size().width;
    EXPECT_EQ(fullHeightColumns(c.view.capture(c.view.bounds(), 1)), QList<int>{int(std::trunc(all))})
        << "a caret past the text stands at its end";
}

TEST(PinyinTextView, WithoutTextOnlyTheCaretIsDrawn)
{
    Composition c;
    c.type("abc", 3);
    // Real text was shown before, so this also proves that the old string is dropped and not drawn
    // again.
    c.type(QString(), 0);
    EXPECT_FALSE(c.view.attrStr().has_value());
    EXPECT_EQ(c.view.layoutRect(), Rect(0, 0, 0, 16)) << "the font's point size stands in for the height";

    // At scale 2 the 24-point height gives 48 rows, and a caret one point wide covers two columns,
    // so 96 pixels carry ink.
    const Image shot = c.view.capture(c.view.bounds(), 2);
    int inked = 0;
    for (int x = 0; x < shot.pixelsWide(); ++x)
        for (int y = 0; y < shot.pixelsHigh(); ++y)
            inked += shot.qimage().pixelColor(x, y).alpha() > 0;
    EXPECT_EQ(inked, 2 * shot.pixelsHigh()) << "a line over points 0 to 1, nothing else";
    EXPECT_EQ(shot.qimage().pixelColor(1, 10), QColor(0, 0, 255));
}

TEST(PinyinTextView, LayoutRectRoundsTheTextSizeUpWithFourPointsMore)
{
    Composition c;
    c.type("zhong'guo", 0);
    const Size s = AttributedString("zhong'guo", c.style()).size();
    // The conversion to float comes before the rounding up and can change the result: a width a
    // hair above 80 becomes exactly 80 as a float and stays 80, while as a double it would round
    // up to 81.
    EXPECT_EQ(c.view.layoutRect(), Rect(0, 0, std::ceil(float(s.width + 4)), std::ceil(float(s.height))));
    EXPECT_EQ(c.view.lastLayoutRect(), c.view.layoutRect());
}

// Type 1 fades the character at the index; the indices -1 and 5 lie outside the five characters
// and fade none. Type 0 leaves index 3 opaque as well.
struct FadeCase
{
    qint64 type;
    qint64 index;
    int fadedAt; // -1: every character opaque
};

class PinyinFade : public testing::TestWithParam<FadeCase>
{
};

TEST_P(PinyinFade, OnlyTheChosenCharacterIsHalfTransparent)
{
    const FadeCase &f = GetParam();
    Composition c;
    // Type and index are set before the text arrives, so the string made for that text already has
    // to honour them.
    c.view.setType(f.type);
    c.view.setTempPointIndex(f.index);
    c.type("abcde", 0);
    ASSERT_TRUE(c.view.attrStr().has_value());
    for (int i = 0; i < 5; ++i) {
        const Color ink = TextAttributes::colorOf(c.view.attrStr()->attributesAt(i));
        EXPECT_EQ(ink, i == f.fadedAt ? kInk.withAlpha(0.5) : kInk) << "character " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PinyinFade,
                         testing::Values(FadeCase{1, 3, 3}, FadeCase{1, -1, -1}, FadeCase{1, 5, -1},
                                         FadeCase{0, 3, -1}));

// type() is not called again after the setters, so they themselves have to restyle the string
// already shown. The cursor is at 1, which puts the caret after "p", where the top pixel is
// checked for the new colour.
TEST(PinyinTextView, NewFontAndColourApplyToTheTextShown)
{
    Composition c;
    c.type("pin", 1);
    const Font bigger = Font::named("DejaVuSans-Bold", 20);
    c.view.setFont(bigger);
    c.view.setTextColor(Color::deviceRGB(1, 0, 0));
    const QVariantMap shown = c.view.attrStr()->attributesAt(0);
    EXPECT_EQ(TextAttributes::fontOf(shown), bigger);
    EXPECT_EQ(TextAttributes::colorOf(shown), Color::deviceRGB(1, 0, 0));
    EXPECT_EQ(c.view.capture(c.view.bounds(), 1).qimage().pixelColor(int(std::trunc(
                  AttributedString("p", shown).size().width)), 0),
              QColor(255, 0, 0))
        << "the caret takes the new colour";
}

} // namespace
