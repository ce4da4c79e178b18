/*
 * These tests build text cells and the background view that holds them, then check either their
 * state or the pixels they paint. State tests read back frames, offsets and hidden flags after a
 * setter or a layout. Drawing tests capture a view at scale 1 into an image and look at the alpha
 * or colour of its pixels, so they depend on where ink falls and not on glyph shapes.
 */
#include "GraphicsContext.h"
#include "TextAttributes.h"
#include "ZVScrollBackgroundView.h"
#include "ZVTextLayer.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

QVariantMap style()
{
    return {{TextAttributes::font, QVariant::fromValue(Font::named("DejaVuSans", 16))},
            {TextAttributes::foregroundColor, QVariant::fromValue(Color::black())}};
}

// The columns of `image` that hold ink.
QList<int> inkedColumns(const Image &image)
{
    // The scan leaves a column at its first pixel that is not fully transparent, so a column is
    // listed once and the list ascends. That lets callers take first() and last() as the left and
    // right edges of the ink; both need a non-empty list.
    QList<int> columns;
    for (int x = 0; x < image.pixelsWide(); ++x)
        for (int y = 0; y < image.pixelsHigh(); ++y)
            if (image.qimage().pixelColor(x, y).alpha() > 0) {
                columns << x;
                break;
            }
    return columns;
}

TEST(TextLayer, ANewTextResetsTheDrawOffsetTheSameTextKeepsIt)
{
    ZVTextLayer cell(Rect(0, 0, 80, 24));
    cell.setString(AttributedString("1.词", style()));
    EXPECT_EQ(cell.drawOffset(), (Point{0, 1}));
    cell.setDrawOffset(Point{3, 4});
    // The string is built afresh with equal text and attributes, so what counts as the same text
    // is its value and not the object passed in.
    cell.setString(AttributedString("1.词", style()));
    EXPECT_EQ(cell.drawOffset(), (Point{3, 4}));
    cell.setString(AttributedString("2.词", style()));
    EXPECT_EQ(cell.drawOffset(), (Point{0, 1}));
}

TEST(TextLayer, WithoutItsLabelTheWordKeepsItsPlace)
{
    ZVTextLayer whole(Rect(0, 0, 80, 24));
    whole.setString(AttributedString("1.ab", style()));
    whole.setType(1);
    ZVTextLayer word(Rect(0, 0, 80, 24));
    word.setString(AttributedString("1.ab", style()));
    word.setType(0);
    ZVTextLayer onlyWord(Rect(0, 0, 80, 24));
    onlyWord.setString(AttributedString("ab", style()));
    onlyWord.setType(1);
    // The word alone is shifted by the width of "1.", which is where type 0 must leave it. The y
    // of 1 is the offset a new text gets, and the call has to follow setString, which would reset
    // it.
    onlyWord.setDrawOffset(Point{AttributedString("1.ab", style()).sizeOfRange(TextRange{0, 2}).width, 1});

    const QList<int> all = inkedColumns(whole.capture(whole.bounds(), 1));
    const QList<int> withoutLabel = inkedColumns(word.capture(word.bounds(), 1));
    ASSERT_FALSE(withoutLabel.isEmpty());
    EXPECT_GT(withoutLabel.first(), all.first()) << "the label's place stays empty";
    EXPECT_EQ(withoutLabel, inkedColumns(onlyWord.capture(onlyWord.bounds(), 1)));
    EXPECT_EQ(withoutLabel.last(), all.last());

    // One character is no longer than the label that gets skipped, so there is no word left to
    // draw. No type is set here: this is how a new layer behaves.
    ZVTextLayer tooShort(Rect(0, 0, 80, 24));
    tooShort.setString(AttributedString("1", style()));
    EXPECT_TRUE(inkedColumns(tooShort.capture(tooShort.bounds(), 1)).isEmpty());
}

TEST(ScrollBackground, ShowsTheCellsInUseAtTheirPlacesInItsFrame)
{
    ZVScrollBackgroundView bg(Rect(17, 30, 200, 24));
    bg.setBgFrame(Rect(17, 30, 200, 24));
    for (int i = 0; i < 6; ++i)
        bg.setTextLayerFrame(Rect(20 + 30 * i, 29, 30, 24), Point{0, 2}, AttributedString("1.", style()), i);
    // An index that is no slot must be ignored without adding a cell; the subview count of 6 at
    // the end checks it.
    bg.setTextLayerFrame(Rect(), Point{}, AttributedString(), 9); // not a slot
    bg.setRowSize(4);
    bg.layoutTextLayer();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(bg.textLayer(i), nullptr);
        EXPECT_EQ(bg.textLayer(i)->isHidden(), i >= 4);
        EXPECT_EQ(bg.textLayer(i)->type(), 1);
        EXPECT_EQ(bg.textLayer(i)->drawOffset(), (Point{0, 2}));
    }
    // Cell frames are given in the coordinates of the background's own frame and stored relative
    // to its origin: x is 20 + 60 - 17 = 63 and y is 29 - 30 = -1.
    EXPECT_EQ(bg.textLayer(2)->frame(), Rect(3 + 60, -1, 30, 24));
    EXPECT_EQ(bg.textLayer(6), nullptr);
    EXPECT_EQ(bg.subviews().size(), 6);
}

TEST(ScrollBackground, PaintsTheCandidateHighlightOverTheRowOnlyInScrollMode)
{
    ZVScrollBackgroundView bg(Rect(0, 0, 100, 20));
    bg.setScrollSelRowHighlightColor(Color::deviceRGB(1, 0, 0));
    bg.setScrollSelCandHighlightColor(Color::deviceRGB(0, 0, 1));
    bg.setRowRc(Rect(0, 0, 100, 20));
    bg.setSelCandRc(Rect(40, 0, 30, 20));
    // The highlight rects and colours are set already, yet nothing is painted until the scroll
    // state is on.
    EXPECT_EQ(bg.capture(bg.bounds(), 1).qimage().pixelColor(50, 10).alpha(), 0);
    bg.setCurrentScrollState(true);
    const QImage shot = bg.capture(bg.bounds(), 1).qimage();
    // x 50 lies in both the row and the candidate (40 to 70), so blue shows that the candidate is
    // painted last; x 20 lies in the row alone.
    EXPECT_EQ(shot.pixelColor(50, 10), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(0, 0).alpha() < 255, true) << "rounded corners";
}

} // namespace
