/*
 * Checks the font check's four sample windows, which stand in one document for ordinary screens
 * and again in a twin for Retina ones. The first tests load the samples and compare frames,
 * labels, scroll positions and page buttons, changing the skin's font where the windows must
 * outgrow the page. The last test draws each sample a second time with the preview renderer and
 * compares the pictures, once for each scale. A change to the skin needs loadCandViews before the
 * windows show it.
 */
#include "CheckFixture.h"

#include "ClipView.h"
#include "ImageCompare.h"
#include "ScrollHost.h"
#include "SkinPreview.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandidatesView3.h"
#include "ZVCandTextView.h"
#include "ZVCheckFontViewController.h"
#include "ZVCheckLabelView.h"
#include "ZVCheckTipLabel.h"
#include "ZVSkinEditorCandiView.h"

#include <QAbstractButton>

namespace {

using Row = ZVCheckFontViewController::Row;
// From the top of the page to the bottom. With y up, Size18 has the largest y and LongSentence the
// smallest.
constexpr Row kRows[] = {Row::Size18, Row::Size24, Row::Size36, Row::LongSentence};

class FontCheck : public OpenDefaultSkin
{
protected:
    void SetUp() override
    {
        OpenDefaultSkin::SetUp();
        page = std::make_unique<ZVCheckFontViewController>();
        page->show();
        page->loadCandViews();
    }
    void TearDown() override
    {
        page.reset();
        OpenDefaultSkin::TearDown();
    }
    // The ordinary scale only; the first test shows that the Retina windows have the same frames.
    Rect frameOf(Row row) const { return page->candiView(false, row)->frame(); }

    std::unique_ptr<ZVCheckFontViewController> page;
};

TEST_F(FontCheck, StacksTheFourWindowsEightyPointsApartWithTheirLabels)
{
    // Built from the bottom up. If each window were 60 high, they would start at 30, 170, 310 and
    // 450, and the document would be 510 + 30 = 540 high.
    EXPECT_EQ(frameOf(Row::LongSentence).origin.y, 30);
    EXPECT_EQ(frameOf(Row::Size36).origin.y, maxY(frameOf(Row::LongSentence)) + 80);
    EXPECT_EQ(frameOf(Row::Size24).origin.y, maxY(frameOf(Row::Size36)) + 80);
    EXPECT_EQ(frameOf(Row::Size18).origin.y, maxY(frameOf(Row::Size24)) + 80);
    EXPECT_EQ(page->checkNormalView()->frame().size.height, maxY(frameOf(Row::Size18)) + 30);
    const double width36 = page->label(false, Row::Size36)->frame().size.width;
    // 65 is the label's left margin of 15 and a gap of 50: a label 40 wide puts its window at 105.
    EXPECT_EQ(frameOf(Row::LongSentence).origin.x, width36 + 65) << "the long sentence lines up with 36px";
    EXPECT_EQ(frameOf(Row::Size18).origin.x, page->label(false, Row::Size18)->frame().size.width + 65);
    for (Row row : kRows) {
        const Rect label = page->label(false, row)->frame();
        const Rect window = frameOf(row);
        EXPECT_EQ(label.origin.x, 15);
        // The label's middle lies on the window's middle. Halving can leave rounding errors, so
        // this comparison allows for them.
        EXPECT_DOUBLE_EQ(label.origin.y, window.origin.y + window.size.height / 2 - label.size.height / 2);
        EXPECT_EQ(page->candiView(true, row)->frame(), window) << "the Retina twin";
        EXPECT_EQ(page->label(true, row)->frame(), label);
    }
    EXPECT_EQ(page->label(false, Row::Size24)->text().string(), QStringLiteral("24px"));
    EXPECT_EQ(page->candiView(false, Row::Size36)->candisView()->fontSize(), 36);
    EXPECT_EQ(page->checkNormalView()->frame().size.width, page->originalWidth()) << "narrow windows leave the width";
}

TEST_F(FontCheck, ALongSentenceWiderThanThePageWidensTheDocument)
{
    setCandidateFontSize(60);
    page->loadCandViews();
    const double right = maxX(frameOf(Row::LongSentence));
    ASSERT_GT(right, page->originalWidth());
    // The wider of the two lowest windows decides, with 15 left free at the right.
    EXPECT_EQ(page->checkNormalView()->frame().size.width, std::max(right, maxX(frameOf(Row::Size36))) + 15);
}

TEST_F(FontCheck, BothScrollViewsShowTheTopAndTheLabelsFollowHorizontalScrolling)
{
    setCandidateFontSize(60);
    page->loadCandViews();
    for (ScrollHost *scroll : {page->normalScrollView(), page->retinaScrollView()}) {
        ClipView *clip = scroll->clipView();
        // The top of a document with y up is its height less the visible height: 900 - 400 = 500.
        // One that fits whole stays at 0. The ordinary document's height serves both, since the
        // twins are equally high.
        EXPECT_EQ(clip->visibleOrigin().y, std::max(0.0, page->checkNormalView()->frame().size.height - clip->bounds().size.height));
    }
    ClipView *clip = page->normalScrollView()->clipView();
    // The large font has made the document wider than the page, which gives room to scroll
    // sideways. At x 120 the labels stand at 135 and so keep their place on the screen.
    clip->scrollToPoint(Point{120, clip->visibleOrigin().y});
    for (Row row : kRows)
        EXPECT_EQ(page->label(false, row)->frame().origin.x, clip->visibleOrigin().x + 15);
    // Later subviews are drawn over earlier ones, so a window scrolled under its label does not
    // cover it.
    EXPECT_EQ(page->checkNormalView()->subviews().last(), page->label(false, Row::LongSentence))
        << "the labels stand above the windows";
    // Left of the document's start the labels stay at 15 and don't follow to -35.
    clip->scrollToPoint(Point{-50, clip->visibleOrigin().y});
    EXPECT_EQ(page->label(false, Row::Size18)->frame().origin.x, 15);
    EXPECT_EQ(page->label(true, Row::Size18)->frame().origin.x, 15) << "the other scale's labels stay";
}

TEST_F(FontCheck, ThePageButtonsFollowEachSample)
{
    // The state each sample wants for its two page buttons. Size24 has no page before it and
    // Size36 none after it; the other two can turn both ways.
    struct Case {
        Row row;
        int pageUp;
        int pageDown;
    } cases[] = {{Row::Size18, ZVAnimImageBtn::Active, ZVAnimImageBtn::Active},
                 {Row::Size24, ZVAnimImageBtn::Inactive, ZVAnimImageBtn::Active},
                 {Row::Size36, ZVAnimImageBtn::Active, ZVAnimImageBtn::Inactive},
                 {Row::LongSentence, ZVAnimImageBtn::Active, ZVAnimImageBtn::Active}};
    for (const Case &c : cases) {
        for (bool retina : {false, true}) {
            ZVSkinEditorCandiView *view = page->candiView(retina, c.row);
            EXPECT_EQ(view->pageUpBtn()->status(), c.pageUp) << c.row;
            EXPECT_EQ(view->pageDownBtn()->status(), c.pageDown) << c.row;
        }
    }
}

TEST_F(FontCheck, TheRetinaLabelIsMarkedSimulatedOnAnOrdinaryScreen)
{
    EXPECT_EQ(page->tipLabel()->text().string(), QStringLiteral("普通屏幕效果"));
    page->screenChanged(page->checkRetinaBtn());
    EXPECT_EQ(page->tipLabel()->text().string(), QStringLiteral("Retina屏幕效果（模拟）"));
    // The button for the scale on show is hidden, and only the way back is offered.
    EXPECT_TRUE(page->checkRetinaBtn()->isHidden());
    EXPECT_FALSE(page->checkNormalBtn()->isHidden());
}

// Each window is the input method's own drawing: the off-screen preview renderer loads the open
// skin's folder and draws its window with the same sample and font size, and the two pictures
// agree within 1 per channel, from the 1x pictures on an ordinary screen and from the "@2x"
// ones at two pixels per point on a Retina screen.
class FontCheckAndPreview : public FontCheck, public testing::WithParamInterface<bool>
{
};

TEST_P(FontCheckAndPreview, EveryWindowIsDrawnAsThePreviewRendererDrawsIt)
{
    const bool retina = GetParam();
    const double scale = retina ? 2 : 1;
    // The scale has to be set and the remembered one dropped before the page and the renderer are
    // made, or they could draw for the screen of an earlier test.
    setRetinaScreen(retina);
    ZVCandidatesView3::forgetScaleFactorForTesting();
    // The animations of both windows (the shadow, the running cloud request) run on one clock
    // from the same moment.
    std::unique_ptr<TestClock> clock = TestClock::install();
    // Replaces the page from set-up, which was made before the test clock and for an ordinary
    // screen.
    page = std::make_unique<ZVCheckFontViewController>();
    SkinPreview preview;
    preview.loadSkinAtPath(delegate()->sourceTmpPath());
    ZVCandidatesView3 *window = preview.candiView();
    for (Row row : kRows) {
        // Loaded again for every row, because the clock has moved on by 500 ms in the row before.
        // This way the sample's animations start together with the renderer's.
        page->loadCandViews();
        ZVSkinEditorCandiView *view = page->candiView(retina, row);
        // Sample and font size come from the page's own window, so that only the drawing can
        // differ. updateView comes after both, to lay the window out with them.
        window->setDataSource(view->dataSource().data());
        window->candisView()->setFontSize(view->candisView()->fontSize());
        window->updateView();
        clock->advance(500);
        const Image expected = window->capture();
        ASSERT_FALSE(expected.isNull()) << row;
        // Part pixels are rounded up: 300.3 points give 301 pixels at 1x and 601 at 2x.
        EXPECT_EQ(expected.qimage().width(), int(std::ceil(window->bounds().size.width * scale))) << row;

        // The renderer's window reaches beyond its background by the shadow's room; the
        // backgrounds tell where the two windows meet.
        const Rect previewBg = window->bgView()->frame();
        View *document = retina ? page->checkRetinaView() : page->checkNormalView();
        const Rect bg = document->convertRectFromView(view->bgView()->frame(), view);
        // With backgrounds of different sizes no offset could make the pictures meet, so the test
        // stops here.
        ASSERT_EQ(bg.size, previewBg.size) << row;
        // Shifts the renderer's whole window onto the document: backgrounds at (120, 230) there
        // and (20, 30) here give an area from (100, 200).
        const Rect area(minX(bg) - minX(previewBg), minY(bg) - minY(previewBg), window->bounds().size.width,
                        window->bounds().size.height);
        const Image shown = document->capture(area, scale);
        // An empty text means no difference; otherwise the text is printed with the failure.
        EXPECT_EQ(imagecompare::firstDifference(shown.qimage(), expected.qimage()).toStdString(), std::string())
            << "row " << row;
    }
}

// Names the two runs Normal and Retina in the test output in place of their index.
INSTANTIATE_TEST_SUITE_P(Scales, FontCheckAndPreview, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Retina" : "Normal"; });

} // namespace
