/*
 * Checks what a candidate view works out from its data source before anything is laid out, and how
 * styles and colours spread to its helpers. updateCandidates() reads the model, picks the start
 * index and cell count, and reports paging flags to the delegate unless scroll mode is on. The
 * style tests follow fonts and colours from the view into its scroll background, tips and tinted
 * pictures. The last test uses a data source that implements just the required calls and expects
 * neutral defaults.
 */
#include "CandidateFakes.h"

#include "BitmapContext.h"
#include "ZVScrollTipView.h"

#include <gtest/gtest.h>

namespace {

struct PagingCase
{
    const char *name;
    int count;
    quint64 pageSize;
    qint32 selected;
    bool vMode;
    bool scroll;
    // The row the selection takes among the shown rows, counted from the top. With five in a row,
    // candidate 12 is in row 2 of the list; a value of 1 leaves one row above it, so the view
    // starts at candidate 5.
    qint64 row;
    // Expected results from here on: the absolute index of the first cell, the number of cells,
    // and the two flags. The flags are not compared in scroll mode.
    qint32 start;
    qint32 cells;
    bool up;
    bool down;
};

class Paging : public testing::TestWithParam<PagingCase>
{
};

TEST_P(Paging, FindsThePageAndTellsTheOwner)
{
    const PagingCase &c = GetParam();
    TextViewFixture f;
    f.candidates(c.count);
    f.model.pageSize = c.pageSize;
    f.model.selected = c.selected;
    f.model.scrollAvailable = c.scroll;
    f.model.scrollOn = c.scroll;
    f.model.row = c.row;
    f.view->setIsVMode(c.vMode);

    // The result tells whether the model has candidates, not whether the page has cells: a
    // selection past the end returns true with an empty page.
    EXPECT_EQ(f.view->updateCandidates(), c.count != 0);
    EXPECT_EQ(f.view->startIndex(), c.start);
    EXPECT_EQ(f.view->currentPageCandidatesCount(), c.cells);
    if (c.scroll) {
        EXPECT_TRUE(f.owner.log.isEmpty()) << "scroll mode tells no paging flags";
    } else {
        // The flags are written as 1 or 0, with the one for paging up first.
        EXPECT_EQ(f.owner.log, (QStringList{QStringLiteral("canPageUp %1").arg(c.up),
                                            QStringLiteral("canPageDown %1").arg(c.down)}));
    }
}

// "middle" gives 7 / 5 = 1, so start 5, and 12 candidates reach past 10, so paging down is
// possible. vMode uses five per page whatever the model says. "pageSizeHuge" is held to 36, and 60
// / 36 = 1 gives start 36. "scrollRowTooFar" is held to nine per row and to row 3: 40 / 9 = 4, and
// (4 - 3) * 9 = 9.
INSTANTIATE_TEST_SUITE_P(
    Pages, Paging,
    testing::Values(
        PagingCase{"middle", 12, 5, 7, false, false, 0, 5, 5, true, true},
        PagingCase{"last", 12, 5, 11, false, false, 0, 10, 2, true, false},
        PagingCase{"single", 5, 5, 3, false, false, 0, 0, 5, false, false},
        PagingCase{"vModeByFive", 12, 9, 6, true, false, 0, 5, 5, true, true},
        PagingCase{"scrollRows", 20, 5, 12, false, true, 1, 5, 5, false, false},
        PagingCase{"empty", 0, 5, 0, false, false, 0, 0, 0, false, false},
        // A page size of 0 would divide by zero: one candidate per page.
        PagingCase{"pageSizeZero", 3, 0, 2, false, false, 0, 2, 1, true, false},
        // More than 36 cells do not fit the view.
        PagingCase{"pageSizeHuge", 100, 50, 60, false, false, 0, 36, 36, true, true},
        // A selection past the list gives an empty page, not a negative one.
        PagingCase{"selectedPastTheEnd", 4, 5, 7, false, false, 0, 5, 0, true, false},
        // Rows above the first candidate do not exist.
        PagingCase{"scrollRowAboveTheStart", 20, 5, 3, false, true, 2, 0, 5, false, false},
        // At most four rows of nine.
        PagingCase{"scrollRowTooFar", 60, 12, 40, false, true, 7, 9, 9, false, false}),
    [](const testing::TestParamInfo<PagingCase> &info) { return std::string(info.param.name); });

TEST(PagingState, ScrollTipAndPictureCandidateFollowTheModel)
{
    TextViewFixture f;
    f.candidates(3);
    f.model.tipTimes = 2;
    f.model.expression = 1;
    f.view->updateCandidates();
    EXPECT_TRUE(f.view->showScrollTip());
    EXPECT_TRUE(f.view->shouldShowCustomPic());
    EXPECT_EQ(f.view->expressionCandiPath(), QStringLiteral("c1"));

    // The tip stops at the third showing. Selecting candidate 2 with two per page moves to the
    // second page, away from picture candidate 1, so the picture flag has to drop although the
    // model still names it.
    f.model.tipTimes = 3;
    f.model.selected = 2;
    f.model.pageSize = 2;
    f.view->updateCandidates();
    EXPECT_FALSE(f.view->showScrollTip());
    EXPECT_FALSE(f.view->shouldShowCustomPic()) << "not on the first page";
}

TEST(PagingState, PreviousScrollStateAndRowAreKept)
{
    TextViewFixture f;
    f.candidates(20);
    f.model.scrollAvailable = true;
    f.model.scrollOn = true;
    f.model.row = 1;
    f.model.selected = 6;
    f.view->updateCandidates();
    // An update saves the old scroll state and row before it reads the new ones. After the first
    // update the saved values are therefore the initial ones, although the model already says
    // scrolling and row 1.
    EXPECT_FALSE(f.view->preScrollCandiState());
    EXPECT_EQ(f.view->preRow(), 0);
    f.model.row = 2;
    f.model.selected = 12;
    f.view->updateCandidates();
    EXPECT_TRUE(f.view->preScrollCandiState());
    EXPECT_EQ(f.view->preRow(), 1);
    EXPECT_EQ(f.view->curRow(), 2);
}

TEST(TextStyles, FontSizeKeepsTheFaceInBothStyles)
{
    TextViewFixture f;
    f.view->setFont(Font::named(QStringLiteral("DejaVuSerif"), 14));
    // The size is applied to the current face, so the font is set first. Both the normal and the
    // selected style take the new font.
    f.view->setFontSize(24);
    const Font normal = TextAttributes::fontOf(f.view->candsAttr());
    const Font selected = TextAttributes::fontOf(f.view->onSelectedCandsAttr());
    EXPECT_EQ(normal.fontName(), QStringLiteral("DejaVuSerif"));
    EXPECT_EQ(normal.pointSize(), 24);
    EXPECT_EQ(selected, normal);
    EXPECT_EQ(f.view->fontSize(), 24);
}

TEST(TextStyles, StylesMergeKeyByKeyAndColourTheHighlights)
{
    TextViewFixture f;
    QVariantMap colourOnly{{TextAttributes::foregroundColor, QVariant::fromValue(Color::deviceRGB(0, 0, 1))}};
    // The first style brings a colour but no font, and the second is empty. Replacing the old
    // styles instead of merging would lose the font and the red of the selected style.
    f.view->setCandiStyle(colourOnly, {});
    EXPECT_EQ(TextAttributes::fontOf(f.view->candsAttr()).fontName(), QStringLiteral("DejaVuSans"))
        << "a key the new style lacks is kept";
    EXPECT_EQ(f.view->candiColor(), Color::deviceRGB(0, 0, 1));
    EXPECT_EQ(f.view->selectedCandiColor(), Color::deviceRGB(1, 0, 0));
    // The helpers get the normal colour with their own alpha: 0.1 for the selected row, 0.15 for
    // the selected candidate and 0.5 for the mode tip's translucent text.
    EXPECT_EQ(f.view->scrollBgView()->scrollSelRowHighlightColor(), Color::deviceRGB(0, 0, 1, 0.1));
    EXPECT_EQ(f.view->scrollBgView()->scrollSelCandHighlightColor(), Color::deviceRGB(0, 0, 1, 0.15));
    EXPECT_EQ(TextAttributes::colorOf(f.view->modeTipView()->transCandsAttr()), Color::deviceRGB(0, 0, 1, 0.5));
    EXPECT_EQ(TextAttributes::colorOf(f.view->modeTipView()->onSelectedCandsAttr()), Color::deviceRGB(1, 0, 0));
    EXPECT_EQ(TextAttributes::fontOf(f.view->modeTipView()->candsAttr()).pointSize(), 12);
}

TEST(TintedPictures, KeepTheTemplatesAlphaInOneColour)
{
    // A template whose left half is opaque and right half a quarter transparent.
    QImage pixels(4, 2, QImage::Format_ARGB32_Premultiplied);
    // Column 3 keeps this transparency, which shows that tinting does not fill empty pixels.
    pixels.fill(Qt::transparent);
    for (int y = 0; y < 2; ++y) {
        pixels.setPixelColor(0, y, QColor(10, 200, 30, 255));
        pixels.setPixelColor(1, y, QColor(10, 200, 30, 255));
        pixels.setPixelColor(2, y, QColor(10, 200, 30, 64));
    }
    Image templ = Image::fromQImage(pixels);
    // Four by two pixels shown at two by one points, a scale of 2. The tinted copy has to keep
    // both sizes, or the mark would be drawn blurred or at twice its size.
    templ.setSize(Size{2, 1});
    const Image tinted = ZVCandTextView::copyFilterCGImage(templ, Color::deviceRGB(0, 0, 1));
    ASSERT_EQ(tinted.pixelsWide(), 4);
    ASSERT_EQ(tinted.pixelsHigh(), 2);
    EXPECT_EQ(tinted.size(), (Size{2, 1}));
    const QImage &out = tinted.qimage();
    EXPECT_EQ(out.pixelColor(0, 0), QColor(0, 0, 255, 255));
    // Premultiplied 8-bit channels can round by one step, so the alpha may be off by 1.
    EXPECT_NEAR(out.pixelColor(2, 1).alpha(), 64, 1);
    EXPECT_EQ(out.pixelColor(2, 1).blue(), 255);
    EXPECT_EQ(out.pixelColor(3, 0).alpha(), 0);
    EXPECT_TRUE(ZVCandTextView::copyFilterCGImage(Image(), Color::black()).isNull());
}

TEST(TintedPictures, StylesTintEveryMarkAndKeepTheirSizes)
{
    TextViewFixture f;
    EXPECT_EQ(f.view->cloudAnimCGImgs().size(), 10);
    EXPECT_EQ(f.view->cloudCornerCGImage().size(), (Size{14, 10}));
    EXPECT_FALSE(f.view->fetchMoreHighlightCGImg().isNull());
    // The slots have their pictures' sizes as soon as a style is set, before any layout; a layout
    // then places them and adds their width to the cells.
    EXPECT_EQ(f.view->fetchMoreMarkRect(1).size, ZVCandTextView::imageByName("fetchMore").size());
    EXPECT_EQ(f.view->fetchMoreMarkRect(0).size, ZVCandTextView::imageByName("contact").size());
    EXPECT_EQ(f.view->fixingFirstRect().size, ZVCandTextView::imageByName("fixedFirstUnSelcted").size());
    EXPECT_FALSE(f.view->tipView()->oldVerCGImg().isNull());
    EXPECT_TRUE(ZVCandTextView::imageByName("noSuchPicture").isNull());

    // The mark in the selected colour is that colour wherever the template is opaque.
    BitmapContext corner = BitmapContext::fromImage(f.view->cloudCornerSelectedCGImage());
    // Without this flag the loop would also pass on a picture that has no opaque pixel, since
    // nothing would be compared.
    bool sawRed = false;
    for (int y = 0; y < corner.height(); ++y)
        for (int x = 0; x < corner.width(); ++x)
            if (corner.pixel(x, y).alpha == 255) {
                sawRed = true;
                EXPECT_EQ(corner.pixel(x, y), (BitmapContext::Pixel{255, 0, 0, 255}));
            }
    EXPECT_TRUE(sawRed);
}

TEST(TintedPictures, SkinColourTintsTheFixedFirstMarkOnlyWhenItChanges)
{
    TextViewFixture f;
    EXPECT_TRUE(f.view->fixedFirstCGImg().isNull()) << "made by the skin colour";
    f.view->setSkinColor(Color::deviceRGB(0, 1, 0));
    const Image first = f.view->fixedFirstCGImg();
    ASSERT_FALSE(first.isNull());
    // The colour is passed on to the tip view by the same call.
    EXPECT_EQ(f.view->tipView()->skinColor(), Color::deviceRGB(0, 1, 0));
    f.view->setSkinColor(Color::deviceRGB(0, 1, 0));
    EXPECT_EQ(f.view->fixedFirstCGImg(), first) << "the same colour changes nothing";
    f.view->setSkinColor(Color::deviceRGB(0, 0, 1));
    EXPECT_NE(f.view->fixedFirstCGImg(), first);
}

TEST(RequiredOnly, ADataSourceWithoutOptionalAnswersGetsTheDefaults)
{
    RequiredOnlyDataSource model;
    FakeDelegate owner;
    ZVCandTextView view(Rect(0, 0, 300, 40));
    view.setDataSource(&model);
    view.setDelegate(&owner);
    view.setCandiStyle(normalStyle(), hotStyle());
    // No candidatesCount: no candidates.
    EXPECT_FALSE(view.updateCandidates());
    // A layout is allowed after an update that found nothing, and gives an empty rect.
    EXPECT_EQ(view.candiLayout(), Rect());
    EXPECT_EQ(view.addressMarkIdx(), -1);
    EXPECT_TRUE(view.emojiMarkIdxs().isEmpty());
    EXPECT_FALSE(view.shouldShowCustomPic());
    EXPECT_EQ(view.tipShowCount(), 0);
    EXPECT_FALSE(view.removableCandiAtIdx(0));
    view.setDataSource(nullptr);
    view.setDelegate(nullptr);
}

} // namespace
