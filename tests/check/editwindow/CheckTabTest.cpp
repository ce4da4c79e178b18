/*
 * Takes pictures of the edit window's check page and counts pixels in them, to prove that the font
 * check and the edge check really paint their candidate windows. Set-up opens the window on tab 2
 * and keeps the page found there. Each test then saves a picture, finds where a scrolled view lies
 * in it with onWidget, and compares the colours there with a known one. The limits are shares of
 * the area, so small changes in the drawing don't matter.
 */
#include "EditWindowPageTest.h"

#include "../../notifications/NotiScreenshot.h"

#include "CheckViewController.h"
#include "ClipView.h"
#include "ScrollHost.h"
#include "WindowHost.h"
#include "ZVCheckEdgeViewController.h"
#include "ZVCheckFontViewController.h"
#include "ZVCustomTabBar.h"
#include "ZVCustomTabButton.h"

#include <QTest>
#include "ZVScalableView.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVCheckTipLabel.h"
#include "ZVToolBoxView.h"


namespace {

// Where a view of a scroll view's document lies in a picture of `widget`.
QRect onWidget(QWidget *widget, ScrollHost *scroll, const View *view)
{
    // In the clip view's bounds, which start at the visible origin.
    Rect inClip = scroll->clipView()->convertRectFromView(view->bounds(), view);
    const Point visible = scroll->clipView()->visibleOrigin();
    // A view at x 120 in a document scrolled to x 100 shows at 120 - 100 = 20 from the clip view's
    // left edge.
    inClip.origin = Point{inClip.origin.x - visible.x, inClip.origin.y - visible.y};
    const QPoint origin = scroll->host()->mapTo(widget, QPoint(0, 0));
    const double height = scroll->clipView()->bounds().size.height;
    // Documents count y upwards, pictures downwards. In a clip view 300 high, a view 50 high at y
    // 40 has its top at 300 - 40 - 50 = 210.
    return QRect(origin.x() + int(inClip.origin.x), origin.y() + int(height - inClip.origin.y - inClip.size.height),
                 int(inClip.size.width), int(inClip.size.height));
}

// A person opens a skin made from the built-in default skin and chooses "检查".
class CheckTab : public EditWindowPageTest
{
protected:
    void SetUp() override
    {
        EditWindowPageTest::SetUp();
        page = qobject_cast<CheckViewController *>(openOnTab(2));
        // A failed assertion here keeps the test body from running, so the tests use `page`
        // without a check of their own.
        ASSERT_TRUE(page);
    }
    QImage shot(const QString &name) const { return EditWindowPageTest::shot(QStringLiteral(SCREENSHOT_DIR), name); }

    CheckViewController *page = nullptr;
};

TEST_F(CheckTab, TheFontCheckShowsTheFourWindowsOfTheOpenSkin)
{
    EXPECT_EQ(controller->selectTag(), 2);
    ZVCheckFontViewController *font = page->fontViewController();
    ASSERT_TRUE(font->isVisible()) << "the font check is the first tab";
    const QImage picture = shot(QStringLiteral("edit-window-font-check.png"));
    const QRect label(font->tipLabel()->mapTo(controller->window(), QPoint(0, 0)), font->tipLabel()->size());
    EXPECT_GT(notishot::pixelsOf(picture, label, QColor(66, 66, 66)), 30) << "the scale's name";
    for (int row = 0; row < 4; ++row) {
        const auto *view = font->candiView(false, ZVCheckFontViewController::Row(row));
        // Cut to the part inside the scroll view, because a row can be partly scrolled out and
        // other widgets would then be counted.
        const QRect area = onWidget(controller->window(), font->normalScrollView(), view)
                               .intersected(font->normalScrollView()->geometry().translated(
                                   font->mapTo(controller->window(), QPoint(0, 0))));
        // A row wholly out of sight has no pixels to count and is passed over.
        if (area.isEmpty())
            continue;
        // Counts the pixels that are not this grey: in an area of 400 by 60, more than 6000 of the
        // 24000 must differ.
        EXPECT_GT(notishot::pixelsOf(picture, area, QColor(131, 131, 131), false), area.width() * area.height() / 4)
            << "window " << row << " is drawn";
    }
}

TEST_F(CheckTab, TheEdgeCheckShowsTheWindowInFrontOfTheToolBoxColour)
{
    QTest::mouseClick(page->switchTabBar()->tabButtons().at(1), Qt::LeftButton);
    ZVCheckEdgeViewController *edge = page->edgeViewController();
    ASSERT_TRUE(edge->isVisible());
    const QImage picture = shot(QStringLiteral("edit-window-edge-check.png"));
    const QRect window = onWidget(controller->window(), edge->normalScrollView(), edge->normalCandiView());
    ASSERT_FALSE(window.isEmpty());
    // The tool box changes its colour as time passes, so the colour is asked for right after the
    // picture instead of being fixed here.
    const QColor backdrop = edge->toolBoxView()->currentSelectedColorView()->color().toQColor();
    EXPECT_GT(notishot::pixelsOf(picture, window, backdrop, false), window.width() * window.height() / 3)
        << "the candidate window is drawn";
    // A strip 20 pixels wide, clear of the window's edge: for a window from x 100 to 299 it covers
    // 319 to 338.
    const QRect beside(window.right() + 20, window.top(), 20, window.height());
    EXPECT_GT(notishot::pixelsOf(picture, beside, backdrop), beside.width() * beside.height() * 9 / 10)
        << "the backdrop shows around it";
}

} // namespace
