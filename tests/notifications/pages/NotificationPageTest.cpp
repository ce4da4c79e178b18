/*
 * Tests the page that holds the growl, humming and banner editors behind three tabs. One test
 * switches tabs and checks which editor is visible; the other opens a settings tab in each editor,
 * grabs the whole page as an image and counts pixels in chosen rectangles. The state colours come
 * from the fixture, so a coloured area tells which state was drawn there. Rectangles are converted
 * to the page's coordinates first, because the image covers the page and not the single editor.
 */
#include "PageFixture.h"

#include "../NotiScreenshot.h"

#include "NotiBannerViewController.h"
#include "NotiGrowlViewController.h"
#include "NotiHummingViewController.h"
#include "NotificationViewController.h"
#include "ZVCustomTabBar.h"
#include "ZVCustomTabButton.h"
#include "ZVFontPanel.h"
#include "ZVStageScrollView.h"
#include "SENotiTableView.h"
#include "WindowHost.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

class NotificationPage : public ShownPage<NotificationViewController>
{
public:
    void showTab(int index) { QTest::mouseClick(page->switchTabBar()->tabButtons().at(index), Qt::LeftButton); }
    // Returns the one visible editor. A second visible one sets the result back to null, so two
    // editors shown together fail the comparison.
    QWidget *shown() const
    {
        QWidget *found = nullptr;
        // The casts give the list a single element type, which the loop needs as the three classes
        // differ.
        for (QWidget *editor : {static_cast<QWidget *>(page->growlViewController()),
                                static_cast<QWidget *>(page->hummingViewController()),
                                static_cast<QWidget *>(page->bannerViewController())}) {
            // Asks for visibility relative to the page, so the answer depends on the chosen tab
            // and not on the window's own state.
            if (editor->isVisibleTo(page.get()))
                found = found ? nullptr : editor;
        }
        return found;
    }
};

TEST_F(NotificationPage, ItsThreeTabsShowOneEditorEach)
{
    EXPECT_EQ(page->switchTabBar()->tabCount(), 3);
    EXPECT_EQ(shown(), page->growlViewController());
    showTab(1);
    EXPECT_EQ(shown(), page->hummingViewController());
    showTab(2);
    EXPECT_EQ(shown(), page->bannerViewController());
    showTab(0);
    EXPECT_EQ(shown(), page->growlViewController());
    EXPECT_EQ(page->activeImageOfTabButton(page->switchTabBar(), 2).size(), (Size{268, 25}));
    // Indexes start at 0, so 3 is one past the last tab and yields a null image.
    EXPECT_TRUE(page->normalImageOfTabButton(page->switchTabBar(), 3).isNull());
}

using notishot::pixelsOf;
using notishot::textPixels;

// Supplies the screenshot folder set by the build, which must be a string literal for
// QStringLiteral to accept it.
QImage grabbed(QWidget *page, const QString &name)
{
    return notishot::grabbed(page, QStringLiteral(SCREENSHOT_DIR), name);
}

// Takes a frame in stage coordinates, y up, and returns where it lies on the grabbed page.
QRect onPage(QWidget *page, ZVStageScrollView *stage, const Rect &frame)
{
    return notishot::onWidget(page, stage, frame);
}

// Each editor as a person sees it on the page: the state list's thumbnails, the stage with the
// notification and its sample text, and the values of the settings tabs.
TEST_F(NotificationPage, EveryEditorShowsTheSkinOnScreen)
{
    NotiGrowlViewController *growlPage = page->growlViewController();
    // The growl stage is hidden while the picture wells are open, so the position tab has to be
    // chosen before the grab.
    QTest::mouseClick(growlPage->settingTabBar()->tabButtons().at(2), Qt::LeftButton);
    QImage shot = grabbed(page.get(), QStringLiteral("notifications-growl.png"));
    // The list's geometry is moved by the editor's own place on the page to match the image.
    const QRect list = growlPage->tableView()->geometry().translated(growlPage->mapTo(page.get(), QPoint(0, 0)));
    for (int row = 0; row < 3; ++row) {
        // Rows are 80 high. The band leaves out 5 at the top and bottom and the first 60 on the
        // left: row 1 covers 85 to 155 below the list's top.
        const QRect band(list.left() + 60, list.top() + 80 * row + 5, list.width() - 60, 70);
        EXPECT_GT(pixelsOf(shot, band, pagefixture::stateColor(row)), 3000) << "thumbnail of row " << row;
        EXPECT_GT(textPixels(shot, band), 20) << "sample text of row " << row;
    }
    const QRect notification = onPage(page.get(), growlPage->movableShowScrollView(),
                                      growlPage->notificationView()->frame());
    // More than half of the picture, 3600 of 7200 pixels, must have the state's colour; the rest
    // leaves room for the sample text.
    EXPECT_GT(pixelsOf(shot, notification, pagefixture::stateColor(0)), 120 * 60 / 2);
    EXPECT_GT(textPixels(shot, notification), 20);
    EXPECT_EQ(growlPage->upTextField()->text(), QStringLiteral("8"));
    EXPECT_EQ(growlPage->leftTextField()->text(), QStringLiteral("10"));

    showTab(1);
    NotiHummingViewController *hummingPage = page->hummingViewController();
    QTest::mouseClick(hummingPage->settingTabBar()->tabButtons().at(2), Qt::LeftButton);
    shot = grabbed(page.get(), QStringLiteral("notifications-humming.png"));
    const QRect beside = onPage(page.get(), hummingPage->movableShowScrollView(),
                                hummingPage->notificationView()->frame());
    // The humming picture is smaller, so half of it is 60 * 40 / 2 = 1200 pixels.
    EXPECT_GT(pixelsOf(shot, beside, pagefixture::stateColor(0)), 60 * 40 / 2);
    EXPECT_EQ(hummingPage->cursorUpTextField()->text(), QStringLiteral("3"));

    showTab(2);
    NotiBannerViewController *bannerPage = page->bannerViewController();
    QTest::mouseClick(bannerPage->settingTabBar()->tabButtons().at(1), Qt::LeftButton);
    shot = grabbed(page.get(), QStringLiteral("notifications-banner.png"));
    const QRect banner = onPage(page.get(), bannerPage->movableShowScrollView(), bannerPage->notificationView()->frame());
    // The colour is the one the fixture fills banner.png with; half of 300 x 70 is 10500 pixels.
    EXPECT_GT(pixelsOf(shot, banner, QColor(90, 60, 30)), 300 * 70 / 2);
    EXPECT_GT(textPixels(shot, banner), 50) << "the sample title and content";
    EXPECT_EQ(bannerPage->titleFontButton()->text(), ZVFontPanel::fontStrFromFont(Font::systemFont(15)));
    EXPECT_EQ(bannerPage->contentFontButton()->text(), ZVFontPanel::fontStrFromFont(Font::systemFont(12)));
}

} // namespace
