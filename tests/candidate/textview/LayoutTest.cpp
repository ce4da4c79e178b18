/*
 * Lays out candidate rows against a fake data source and compares the resulting rects, layers and
 * pictures with values worked out again from measured text. A test changes the model's fields,
 * runs the fixture's layout, then reads the view's accessors; a model change shows up at the next
 * layout, so the order of these steps matters. The first tests cover cell geometry and paging, the
 * later ones the extras that widen a cell: cloud marks, picture candidates, emoji and contact
 * marks and fix-first marks. The last test turns animation on and moves a test clock to watch a
 * cell slide.
 */
#include "CandidateFakes.h"

#include "Layer.h"
#include "TestClock.h"
#include "ZVShadowNode.h"
#include "ZVTextLayer.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The cell of `text`: its measured width plus 10 and the mark's room, truncated.
double cellWidth(const QString &text, const QVariantMap &style, double extra = 0)
{
    // The sum is truncated once, at the end, so the text's fraction still counts: a text 23.7 wide
    // with 14 of extra gives trunc(47.7) = 47.
    return std::trunc(textSize(text, style).width + 10 + extra);
}

// The number is the cell's place on its page, not in the whole list: candidate 7 in the third cell
// reads "3.c7", from label(2, "c7").
QString label(int i, const QString &c)
{
    return QString::number(i + 1) + '.' + c;
}

// GoogleTest builds a new fixture for each test, so model fields and layers set in one test do not
// reach the next.
class CandidateRow : public testing::Test
{
protected:
    TextViewFixture f;

    // A shadow of radius 4 and offset (0, -2): paddings left 4, right 4, top 2, bottom 6.
    void giveShadow()
    {
        auto shadow = QSharedPointer<ZVShadowNode>::create();
        shadow->setRadius(4);
        shadow->setOffset(Point{0, -2});
        f.view->setSkinShadow(shadow);
    }
};

TEST_F(CandidateRow, CellsTouchOnTheShadowPaddingAndTheRectFramesThem)
{
    giveShadow();
    f.candidates(3);
    f.model.selected = 1;
    const Rect r = f.layout();

    // The first cell starts 3 to the right of the shadow's left padding of 4. The loop then
    // carries x along, because a cell starts exactly where the one before it ends.
    double x = 4 + 3;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &style = i == 1 ? hotStyle() : normalStyle();
        const Size s = textSize(label(i, f.model.list[i]), style);
        const Rect cell = f.view->candRect(i);
        // The y is the bottom padding 6 less 1. The height gains 1, is truncated and gains 1
        // again: a text 18.6 high gives trunc(19.6) + 1 = 20.
        EXPECT_EQ(cell, Rect(x, 6 - 1, std::trunc(s.width + 10), std::trunc(float(s.height) + 1) + 1));
        x = cell.origin.x + cell.size.width;
        ZVTextLayer *view = f.view->candLayer(i);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->isHidden());
        EXPECT_EQ(view->frame(), cell) << "placed at once without animation";
        EXPECT_EQ(view->string().string(), label(i, f.model.list[i]));
        EXPECT_EQ(view->drawOffset(), (Point{0, 1}));
        EXPECT_EQ(TextAttributes::fontOf(view->string().attributesAt(0)), TextAttributes::fontOf(style));
    }
    const Rect first = f.view->candRect(0);
    const Rect last = f.view->candRect(2);
    // The outer rect takes back the 3 on the left and adds both side paddings and 3 to the cells'
    // width. Cells spanning 7 to 157 give x = 4 and width 150 + 4 + 4 + 3 = 161. The height gains
    // the top 2 and the bottom 6.
    EXPECT_EQ(r, Rect(first.origin.x - 3, first.origin.y, maxX(last) - first.origin.x + 4 + 4 + 3,
                      first.size.height + 2 + 6));
    EXPECT_EQ(f.view->layoutRect(), r);
    // The rise of a cell is a sixth of the text height plus 1, so a text 18 high gives 19 / 6,
    // about 3.17. The comparison allows for float rounding.
    EXPECT_FLOAT_EQ(f.view->floatOffsetY(), float(textSize(label(2, "c2"), normalStyle()).height + 1) / 6);
}

TEST_F(CandidateRow, SelectionOnTheSecondPageAndShorterPagesHideCells)
{
    f.candidates(8);
    f.layout();
    ASSERT_FALSE(f.view->candLayer(4)->isHidden());
    // Candidate 6 is on the page that starts at 5, so it is cell 1 there, and 8 - 5 = 3 cells
    // remain. The two further layers of the full first page have to be hidden.
    f.model.selected = 6;
    f.layout();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TextAttributes::colorOf(f.view->candLayer(i)->string().attributesAt(0)),
                  i == 1 ? Color::deviceRGB(1, 0, 0) : Color::deviceRGB(0, 0, 0));
    EXPECT_EQ(f.view->candLayer(2)->string().string(), QStringLiteral("3.c7"));
    EXPECT_TRUE(f.view->candLayer(3)->isHidden());
    EXPECT_TRUE(f.view->candLayer(4)->isHidden());

    // An empty list hides the layers made earlier but keeps them, which is why the loop below can
    // still dereference all five.
    f.candidates(0);
    EXPECT_EQ(f.layout(), Rect());
    EXPECT_EQ(f.view->floatOffsetY(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(f.view->candLayer(i)->isHidden());
}

// A model may count more candidates than it lists: those it does not list read as empty
// texts, in one row and in scroll rows alike.
TEST(CountBeyondTheList, UnlistedCandidatesShowNoText)
{
    // Candidate 6 puts the view at start 5. Cell 0 then shows the last listed text, c5, while
    // cells 1 to 3 stand for 6, 7 and 8, which are counted but not listed, and show just their
    // number and dot.
    for (const bool scroll : {false, true}) {
        TextViewFixture f;
        f.candidates(6);
        f.model.count = 9;
        f.model.selected = 6;
        f.model.scrollAvailable = scroll;
        f.model.scrollOn = scroll;
        f.model.tipTimes = 3;
        f.view->updateCandidates();
        if (scroll)
            f.view->scrollCandiLayout();
        else
            f.view->candiLayout();
        EXPECT_EQ(f.view->startIndex(), 5) << scroll;
        EXPECT_EQ(f.view->candLayer(0)->string().string(), QStringLiteral("1.c5")) << scroll;
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(f.view->candLayer(i)->string().string(), label(i, QString())) << scroll;
        // A layer is made when its cell is first needed. This view has shown four cells at most,
        // so the fifth has no layer at all, unlike a cell that was shown once and then hidden.
        EXPECT_EQ(f.view->candLayer(4), nullptr) << scroll;
    }
}

TEST_F(CandidateRow, LabelsFollowTheShowType)
{
    f.candidates(2);
    f.model.showType = 2;
    f.layout();
    EXPECT_EQ(f.view->candLayer(0)->string().string(), QStringLiteral("c0"));
    // The width is measured from the shown text, so dropping the label narrows the cell as well.
    EXPECT_EQ(f.view->candRect(1).size.width, cellWidth("c1", normalStyle()));
    f.model.showType = 1;
    f.layout();
    EXPECT_EQ(f.view->candLayer(0)->string().string(), QString()) << "any other type shows nothing";
}

// One cloud state and its expected effect on the first two cells. The extras are the added widths:
// 14 for a mark, 29 for the failure picture or the running animation. failure1 and mark1 are not
// set together, since cell 1 holds a single record.
struct CloudCase
{
    const char *name;
    qint32 status;
    // In this table an index marks a cell just with status 0: index 0 with status 7 adds neither
    // width nor record. -1 stands for no cell.
    qint64 index;
    double extra0;
    double extra1;
    bool record0;
    bool failure1;
    bool mark1;
};

class CloudRules : public testing::TestWithParam<CloudCase>
{
};

TEST_P(CloudRules, WidenTheFirstTwoCellsAndPlaceTheirPictures)
{
    const CloudCase &c = GetParam();
    TextViewFixture f;
    f.candidates(3);
    f.model.cloudStatus = c.status;
    f.model.cloudIndex = c.index;
    f.layout();
    // Cell 0 is the selected one here, so it is measured in the hot style and the others in the
    // normal style. Cell 2 is checked too, because no cloud state may widen it.
    EXPECT_EQ(f.view->candRect(0).size.width, cellWidth("1.c0", hotStyle(), c.extra0));
    EXPECT_EQ(f.view->candRect(1).size.width, cellWidth("2.c1", normalStyle(), c.extra1));
    EXPECT_EQ(f.view->candRect(2).size.width, cellWidth("3.c2", normalStyle()));
    EXPECT_EQ(f.view->cloudRecord(0).has_value(), c.record0);
    EXPECT_EQ(f.view->cloudRecord(1).has_value(), c.failure1 || c.mark1);

    const Rect cell0 = f.view->candRect(0);
    const Size t0 = textSize("1.c0", hotStyle());
    // The comparisons below are exact, so the height goes through float before it is used; a plain
    // double could differ in the last digits.
    const float H0 = float(t0.height) + 1;
    if (c.record0) {
        // The mark starts at the end of the text, 9 below the text height plus 1. There is no
        // shadow, so the bottom padding is 0: a text 18 high gives H0 = 19 and y = 10.
        EXPECT_EQ(f.view->cloudRecord(0)->point, (Point{cell0.origin.x + t0.width, 0 + H0 - 9}));
        EXPECT_EQ(f.view->cloudRecord(0)->image, f.view->cloudCornerSelectedCGImage()) << "cell 0 is selected";
        EXPECT_EQ(f.view->cloudMarkLayer(0)->frame(), Rect(f.view->cloudRecord(0)->point, Size{14, 10}));
        EXPECT_FALSE(f.view->cloudMarkLayer(0)->isHidden());
    }
    const Size t1 = textSize("2.c1", normalStyle());
    const float H1 = float(t1.height) + 1;
    const double x1 = f.view->candRect(1).origin.x;
    // Centres a picture by truncating the free height, then flooring its half: H1 = 19.4 gives 9,
    // then 4.5, then 4. The two roundings differ below zero, where H1 = 7 gives -3, then -1.5,
    // then -2.
    const double d = std::floor(std::trunc(H1 - 10) / 2.0);
    if (c.failure1) {
        EXPECT_EQ(f.view->cloudRecord(1)->point, (Point{x1 + t1.width + 4, d}));
        EXPECT_EQ(f.view->cloudRecord(1)->image, f.view->cloudFailedCGImage());
        EXPECT_EQ(f.view->cloudMarkLayer(1)->frame().size, (Size{29, 12}));
    }
    if (c.mark1) {
        EXPECT_EQ(f.view->cloudMarkLayer(1)->frame().size, (Size{14, 10}));
    }
    // A request makes no record for cell 1 but reserves 29 of width for the animation layer. That
    // layer starts 2 after the text, while the failure picture starts 4 after it.
    if (c.status == 10) {
        EXPECT_EQ(f.view->cloudAnimRect(), Rect(x1 + t1.width + 2, d, 29, 12));
        EXPECT_FALSE(f.view->cloudLayer()->isHidden());
        EXPECT_EQ(f.view->cloudLayer()->frame(), f.view->cloudAnimRect());
        EXPECT_TRUE(f.view->cloudLayer()->animationForKey("cloud"));
    } else {
        EXPECT_TRUE(f.view->cloudLayer()->isHidden());
    }
}

// Status 10 animates on cell 1, 21 marks cell 0 and reports failure on cell 1, 22 marks cell 1, 23
// marks both and 30 shows just the failure. The name field becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Statuses, CloudRules,
    testing::Values(CloudCase{"noneWithoutIndex", 0, -1, 0, 0, false, false, false},
                    CloudCase{"noneOnCell0", 0, 0, 14, 0, true, false, false},
                    CloudCase{"noneOnCell1", 0, 1, 0, 14, false, false, true},
                    CloudCase{"requesting", 10, -1, 0, 29, false, false, false},
                    CloudCase{"markAndFailure", 21, -1, 14, 29, true, true, false},
                    CloudCase{"markOnCell1", 22, -1, 0, 14, false, false, true},
                    CloudCase{"bothMarked", 23, -1, 14, 14, true, false, true},
                    CloudCase{"failed", 30, -1, 0, 29, false, true, false},
                    CloudCase{"unknown", 7, 0, 0, 0, false, false, false}),
    [](const testing::TestParamInfo<CloudCase> &info) { return std::string(info.param.name); });

TEST_F(CandidateRow, OneCloudAnimationRunsUntilTheResultComes)
{
    f.candidates(3);
    f.model.cloudStatus = 10;
    f.layout();
    // Holding on to the pointer lets the test tell an animation that was kept from an equal one
    // started anew by the next layout, which would make the picture jump back.
    const AnimationPtr running = f.view->cloudLayer()->animationForKey("cloud");
    ASSERT_TRUE(running);
    // 0.8f widened to double is not equal to the double 0.8, so the expected value takes the same
    // path.
    EXPECT_EQ(running->duration(), double(0.8f));
    EXPECT_EQ(running->repeatCount(), Animation::repeatForever);
    f.layout();
    EXPECT_EQ(f.view->cloudLayer()->animationForKey("cloud"), running) << "a running request goes on";

    // The result replaces the animation within one layout: cell 0 gets its mark and cell 1 the
    // failure picture.
    f.model.cloudStatus = 21;
    f.layout();
    EXPECT_FALSE(f.view->cloudLayer()->animationForKey("cloud"));
    EXPECT_TRUE(f.view->cloudLayer()->isHidden());
    EXPECT_EQ(f.view->cloudMarkLayer(0)->frame().size, (Size{14, 10}));
    EXPECT_EQ(f.view->cloudMarkLayer(1)->frame().size, (Size{29, 12}));
}

struct PictureCase
{
    int width;
    int height;
    // The width the picture adds to its cell after its longer side is held to 80. A 160 by 40
    // picture halves to 80 wide, a 40 by 160 one halves because of its height to 20 wide, and 60
    // by 60 stays as it is.
    double shown;
};

class PictureCandidate : public testing::TestWithParam<PictureCase>
{
};

TEST_P(PictureCandidate, CountsAtMost80PointsWide)
{
    const PictureCase &c = GetParam();
    // The candidate's text is a path into this directory. QTemporaryDir deletes its files when it
    // goes out of scope, so it has to outlive the layouts below.
    QTemporaryDir dir;
    const QString path = dir.filePath("face.png");
    QImage pixels(c.width, c.height, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    ASSERT_TRUE(pixels.save(path));

    TextViewFixture f;
    f.model.list = {QStringLiteral("词"), path};
    // This is the index of the candidate whose text is taken as a picture's path, here the second
    // one.
    f.model.expression = 1;
    f.layout();
    const double lw = textSize("2.", normalStyle()).width;
    EXPECT_EQ(f.view->candRect(1).size.width, std::trunc(lw + c.shown + 10));
    EXPECT_EQ(f.view->candLayer(1)->string().string(), QStringLiteral("2.")) << "only the label is text";
    EXPECT_TRUE(f.view->shouldShowCustomPic());
    // The window view shows the picture beside the (selected) cell's label.
    f.model.selected = 1;
    f.layout();
    const Rect pic = f.view->calcPicWinPos();
    const Rect cell = f.view->candRect(1);
    // Selecting the cell switches its label to the hot style, so the label is measured again; the
    // width from the normal style could be off.
    const double lw1 = textSize("2.", hotStyle()).width;
    // The picture takes all of the cell to the right of the label, padding included: a cell 100
    // wide with a label of 14.5 leaves 85.5. The x is floored to a whole number, and the y sits 1
    // above the cell's.
    EXPECT_EQ(pic, Rect(std::floor(float(cell.origin.x + lw1)), cell.origin.y + 1, cell.size.width - lw1,
                        cell.size.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureCandidate,
                         testing::Values(PictureCase{160, 40, 80}, PictureCase{40, 160, 20},
                                         PictureCase{60, 60, 60}));

TEST_F(CandidateRow, FiveEmojiCellsGetFourMarksAndLoseTheirCloud)
{
    f.candidates(6);
    f.model.emojiTipCells = {0, 1, 2, 3, 4};
    f.model.cloudIndex = 0;
    f.model.selected = 1;
    f.layout();
    EXPECT_FALSE(f.view->cloudRecord(0)) << "an emoji cell carries no cloud";
    // Slot 0 belongs to the contact mark and slots 1 to 4 to emoji tips. Cell i therefore uses
    // slot i + 1, and the fifth emoji cell gets neither a mark nor room for one.
    const Size slotSize = f.view->fetchMoreMarkRect(1).size;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &style = i == 1 ? hotStyle() : normalStyle();
        // Label and candidate are measured apart because they are drawn in different fonts; one
        // measurement in the cell's font would give another width.
        const double lw = textSize(QString::number(i + 1) + '.', style).width;
        QVariantMap emojiStyle = style;
        emojiStyle.insert(TextAttributes::font, QVariant::fromValue(Font::named("Apple Color Emoji", 16)));
        const double tw = textSize(f.model.list[i], emojiStyle).width;
        // The mark's room is truncated before it joins the sum, which is truncated again. A slot
        // 13.5 wide adds 15, and 14.6 + 16.7 + 10 + 15 = 56.3 then gives 56.
        const double extra = i < 4 ? std::trunc(slotSize.width + 2) : 0;
        EXPECT_EQ(f.view->candRect(i).size.width, std::trunc(lw + tw + 10 + extra));
        if (i < 4) {
            const Rect mark = f.view->fetchMoreMarkRect(i + 1);
            EXPECT_EQ(mark.size, slotSize);
            EXPECT_EQ(mark.origin.x, f.view->candRect(i).origin.x + lw + tw + 2);
            EXPECT_FALSE(f.view->fetchMoreMarkLayer(i + 1)->isHidden());
        }
    }
    EXPECT_EQ(f.view->fetchMoreMarkLayer(2)->contents(), f.view->fetchMoreHighlightCGImg()) << "the selected cell's mark";
    EXPECT_EQ(f.view->fetchMoreMarkLayer(1)->contents(), f.view->fetchMoreCGImg());
    EXPECT_EQ(f.view->fetchMoreMarkRect(0).origin, Point()) << "no contact";
}

TEST_F(CandidateRow, ContactMarkAndAHiddenSlotWithItsPicture)
{
    f.candidates(4);
    f.model.contactIndex = 2;
    f.layout();
    const Rect mark = f.view->fetchMoreMarkRect(0);
    const Size t = textSize("3.c2", normalStyle());
    // The contact mark starts 2 after the text, at the same height as a cloud mark on cell 0, 9
    // below the text height plus 1.
    EXPECT_EQ(mark.origin, (Point{f.view->candRect(2).origin.x + t.width + 2, float(t.height) + 1 - 9}));
    EXPECT_EQ(f.view->candRect(2).size.width, cellWidth("3.c2", normalStyle(), std::trunc(mark.size.width + 2)));
    ASSERT_TRUE(f.view->fetchMoreMarkLayer(0));
    EXPECT_FALSE(f.view->fetchMoreMarkLayer(0)->isHidden());
    EXPECT_EQ(f.view->fetchMoreMarkLayer(0)->contents(), f.view->contactCGImg());

    // The slot has to be emptied by the second layout. Its layer stays in place and is hidden, so
    // a mark left from the earlier list does not linger.
    f.model.contactIndex = -1;
    f.layout();
    EXPECT_TRUE(f.view->fetchMoreMarkLayer(0)->isHidden()) << "its slot's origin x is 0";
}

TEST_F(CandidateRow, MoreAddressesButtonFollowsTheSingleAddress)
{
    giveShadow();
    f.candidates(3);
    // A single address cuts the page from three candidates to one cell and drops its number, which
    // leaves room beside it for the button.
    f.model.singleUrl = true;
    const Rect r = f.layout();
    EXPECT_EQ(f.view->currentPageCandidatesCount(), 1);
    EXPECT_EQ(f.view->candLayer(0)->string().string(), QStringLiteral("c0")) << "no label";
    EXPECT_EQ(f.view->candLayer(1), nullptr) << "one cell only";
    const Rect cell = f.view->candRect(0);
    const Size bs = textSize(QStringLiteral("更多网址、邮箱(分号)"), normalStyle());
    // The button starts 5 after the cell, and its size is rounded up, so a caption 130.2 wide gets
    // 131 and is not cut off.
    const Rect button(maxX(cell) + 5, cell.origin.y, std::ceil(float(bs.width)), std::ceil(float(bs.height)));
    EXPECT_EQ(f.view->moreWebMailRect(), button);
    EXPECT_EQ(f.view->moreWebMailBtn()->frame(), button);
    EXPECT_FALSE(f.view->moreWebMailBtn()->isHidden());
    const Rect covered = unionRect(cell, button);
    // The frame is taken around cell and button together. The 11 is the paddings 4 + 4 plus 3, and
    // the 8 is the paddings 2 + 6.
    EXPECT_EQ(r, Rect(covered.origin.x - 3, covered.origin.y, covered.size.width + 11, covered.size.height + 8));

    f.model.singleUrl = false;
    f.layout();
    EXPECT_TRUE(f.view->moreWebMailBtn()->isHidden());
}

TEST_F(CandidateRow, FixFirstMarksShowForOneLayout)
{
    // The fixed-first picture is tinted when a skin colour is set and is null before that, so the
    // colour comes first.
    f.view->setSkinColor(Color::deviceRGB(0, 1, 0));
    f.candidates(3);
    f.view->setFixingFirstIdx(1);
    f.view->setFixedFirstIdx(2);
    // This layout uses both indexes up and resets them to -1. The rects and layers it made stay
    // readable until the next layout.
    f.layout();
    EXPECT_EQ(f.view->fixingFirstIdx(), -1);
    EXPECT_EQ(f.view->fixedFirstIdx(), -1);
    const Size t = textSize("2.c1", normalStyle());
    const Rect fixing = f.view->fixingFirstRect();
    // The fixing mark sits 11 below the text height plus 1, where the cloud and contact marks sit
    // 9 below.
    EXPECT_EQ(fixing.origin, (Point{f.view->candRect(1).origin.x + t.width + 2, float(t.height) + 1 - 11}));
    EXPECT_EQ(f.view->candRect(1).size.width, cellWidth("2.c1", normalStyle(), std::trunc(fixing.size.width + 2)));
    ASSERT_TRUE(f.view->fixingFirstLayer());
    EXPECT_EQ(f.view->fixingFirstLayer()->frame(), fixing);
    EXPECT_EQ(f.view->fixingFirstLayer()->contents(), f.view->fixingFirstCGImg());

    // The fixed mark is two layers: a rounded red one, red even though the skin colour is green,
    // and a sublayer that carries the picture.
    Layer *fixed = f.view->fixedFirstLayer();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->frame(), f.view->fixedFirstRect());
    EXPECT_EQ(fixed->backgroundColor(), Color::deviceRGB(1, 0, 0));
    EXPECT_EQ(fixed->cornerRadius(), 2);
    ASSERT_EQ(fixed->sublayers().size(), 1);
    EXPECT_EQ(fixed->sublayers()[0]->contents(), f.view->fixedFirstCGImg());

    f.layout();
    EXPECT_TRUE(f.view->fixingFirstLayer()->isHidden());
    EXPECT_TRUE(f.view->fixedFirstLayer()->isHidden());
}

TEST_F(CandidateRow, EmojiCellsShowTheCandidateInTheEmojiFontLowered)
{
    f.candidates(2);
    f.model.list[0] = QStringLiteral("☺");
    f.model.emojiCells = {0};
    f.model.selected = 1;
    f.layout();
    ZVTextLayer *cell = f.view->candLayer(0);
    const AttributedString s = cell->string();
    // With the label "1." in front, index 0 is the number and index 2 the first character of the
    // candidate. The font changes between them.
    EXPECT_EQ(TextAttributes::fontOf(s.attributesAt(0)).fontName(), QStringLiteral("DejaVuSans"));
    EXPECT_EQ(TextAttributes::fontOf(s.attributesAt(2)).fontName(), QStringLiteral("Apple Color Emoji"));
    const Font cellFont = TextAttributes::fontOf(normalStyle());
    const Font emoji = Font::named("Apple Color Emoji", 16);
    // The offset is half the difference of the descenders less 3, truncated towards zero. A
    // difference of 6.4 gives 0.2, so 0, and the plain cells' offset of 1 is used instead.
    const float e = std::trunc(float((emoji.descender() - cellFont.descender()) * 0.5) - 3);
    EXPECT_EQ(cell->drawOffset(), (Point{0, e == 0 ? 1 : e}));
    // Integer division halves the offset towards zero: e = -5 gives -2, so the layer's y is 0 - 1
    // + 2 = 1.
    EXPECT_EQ(cell->frame().origin.y, 0 - 1 - int(e) / 2);
    EXPECT_EQ(f.view->candLayer(1)->frame().origin.y, -1) << "other cells keep their place";

    // The tip font's skins lower emoji cells less.
    f.view->setFont(Font::named("PingFangSC-Regular", 16));
    f.view->updateCandidates();
    f.view->candiLayout();
    const Font ping = Font::named("PingFangSC-Regular", 16);
    // With this font 1 is taken off instead of 3: a difference of -2 gives -2 here, and -4 with
    // the other font.
    const float ePing = std::trunc(float((emoji.descender() - ping.descender()) * 0.5) - 1);
    EXPECT_EQ(f.view->candLayer(0)->drawOffset().y, ePing == 0 ? 1 : ePing);
}

TEST_F(CandidateRow, CellsSlideAfterTheEventUnlessAnimationIsOff)
{
    auto clock = TestClock::install();
    f.candidates(2);
    f.layout();
    const Rect first = f.view->candRect(1);
    ZVTextLayer *cell = f.view->candLayer(1);

    // The first layout ran without animation, so the cell starts from a settled place. Lengthening
    // candidate 0 moves cell 1 to the right while its own text stays the same.
    f.model.animation = true;
    f.model.list[0] = QStringLiteral("a much longer first candidate");
    f.layout();
    const Rect moved = f.view->candRect(1);
    ASSERT_NE(moved, first);
    EXPECT_EQ(cell->frame(), first) << "nothing moves before the current event is over";
    // After 16 the cell is between its two places, and after 316 in all it has arrived. Checking
    // both ends rules out a jump as well as a slide that stops short.
    clock->advance(16);
    EXPECT_NE(cell->frame(), first);
    EXPECT_NE(cell->frame(), moved);
    clock->advance(300);
    EXPECT_EQ(cell->frame(), moved);
}

} // namespace
