/*
 * Checks when the check page builds its two tabs again. Showing the page rebuilds the current tab
 * at once and marks the other as stale; a stale tab is built when it is chosen. The tests change
 * the skin's candidate font behind the page's back and read the window widths, which change only
 * when a tab is rebuilt.
 */
#include "CheckFixture.h"

#include "CheckViewController.h"
#include "ZVCheckEdgeViewController.h"
#include "ZVCheckFontViewController.h"
#include "ZVCustomTabButton.h"
#include "ZVSkinEditorCandiView.h"

#include <QTest>

namespace {

class CheckPage : public OpenDefaultSkin
{
protected:
    void SetUp() override
    {
        OpenDefaultSkin::SetUp();
        page = std::make_unique<CheckViewController>();
        page->show();
    }
    void TearDown() override
    {
        // The page goes first, while the open skin and the screen scale it was built with are
        // still in place.
        page.reset();
        OpenDefaultSkin::TearDown();
    }
    void showTab(int index) { QTest::mouseClick(page->switchTabBar()->tabButtons().at(index), Qt::LeftButton); }
    // The widths of two windows that follow the skin's candidate font: the font check's long
    // sentence and the edge check's normal window.
    double fontWindowWidth() const
    {
        return page->fontViewController()->candiView(false, ZVCheckFontViewController::LongSentence)->frame().size.width;
    }
    double edgeWindowWidth() const { return page->edgeViewController()->normalCandiView()->frame().size.width; }

    std::unique_ptr<CheckViewController> page;
};

TEST_F(CheckPage, EachShowingRebuildsTheCurrentTabAndTheOtherWhenItIsChosen)
{
    EXPECT_EQ(page->activeImageOfTabButton(page->switchTabBar(), 1).size(), (Size{401, 25}));
    page->showViewController();
    EXPECT_TRUE(page->fontViewController()->isVisible());
    EXPECT_FALSE(page->edgeViewController()->isVisible());
    EXPECT_FALSE(page->shouldReloadFont());
    EXPECT_TRUE(page->shouldReloadEdge());
    // The width at the skin's own font size, against which the later font widths are compared.
    const double small = fontWindowWidth();
    ASSERT_GT(small, 0);

    // An edit elsewhere reaches a check only when it is built again.
    setCandidateFontSize(40);
    showTab(1);
    EXPECT_TRUE(page->edgeViewController()->isVisible());
    const double large = edgeWindowWidth();
    EXPECT_GT(large, 0) << "the edge check was stale and is built now";
    showTab(0);
    EXPECT_EQ(fontWindowWidth(), small) << "the font check was not stale";
    // Marks the edge check as stale once more, so the next choice of tab 1 builds it again.
    page->showViewController();
    EXPECT_GT(fontWindowWidth(), small) << "showing the page again rebuilds the current tab";
    EXPECT_TRUE(page->shouldReloadEdge());

    showTab(1);
    setCandidateFontSize(16);
    page->showViewController();
    EXPECT_LT(edgeWindowWidth(), large);
    setCandidateFontSize(40);
    page->showViewController();
    // Size 40 gave `large` before, so the same size must give exactly that width again.
    EXPECT_EQ(edgeWindowWidth(), large) << "twice without changing tabs rebuilds it each time";
    EXPECT_EQ(page->currentTabIndex(), 1);
}

} // namespace
