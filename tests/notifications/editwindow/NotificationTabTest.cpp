/*
 * Drives the notification page of the edit window by mouse clicks and checks each of its three
 * editors against the open skin. The fixture opens the page, a test picks an editor and a settings
 * tab, and a screenshot is then searched for pixels of the preview. Text fields and font buttons
 * are compared with values read from the skin itself, so the tests hold no copy of its numbers.
 */
#include "EditWindowPageTest.h"

#include "../NotiScreenshot.h"

#include "NotiBannerViewController.h"
#include "NotiGrowlViewController.h"
#include "NotiHummingViewController.h"
#include "NotificationViewController.h"
#include "SENotiTableView.h"
#include "ZVCustomTabBar.h"
#include "ZVCustomTabButton.h"
#include "ZVFontPanel.h"
#include "ZVHummingStateNode.h"

#include "TextAttributes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The default skin's sample texts are light grey on dark panels.
constexpr int kTextLightness = 140;

// A person opens a skin made from the built-in default skin and chooses "通知".
class NotificationTab : public EditWindowPageTest
{
protected:
    void SetUp() override
    {
        EditWindowPageTest::SetUp();
        // The cast gives null when the tab holds another kind of page; the assertion then fails in
        // SetUp and the test body is not run.
        page = qobject_cast<NotificationViewController *>(openOnTab(1));
        ASSERT_TRUE(page);
    }
    // The growl editor is already visible when the page opens, so only the humming (1) and banner
    // (2) tests need this click.
    void showEditor(int tab) { QTest::mouseClick(page->switchTabBar()->tabButtons().at(tab), Qt::LeftButton); }
    void showSettings(ZVNotiEditorPage *editor, int tab)
    {
        QTest::mouseClick(editor->settingTabBar()->tabButtons().at(tab), Qt::LeftButton);
    }
    QImage shot(const QString &name) const { return EditWindowPageTest::shot(QStringLiteral(SCREENSHOT_DIR), name); }
    QRect notificationOnScreen(ZVNotiEditorPage *editor) const
    {
        // The stage counts y upwards and the screenshot downwards; onWidget turns the frame over
        // and moves it into window coordinates.
        return notishot::onWidget(controller->window(), editor->movableShowScrollView(),
                                  editor->notificationView()->frame());
    }
    // The pointer shares no ownership, so use it only while the skin stays open.
    ZVSkinData *skin() const { return delegate()->skinObject()->skinData().data(); }

    NotificationViewController *page = nullptr;
};

TEST_F(NotificationTab, TheGrowlEditorListsTheStatesAndPreviewsTheFirst)
{
    EXPECT_EQ(controller->selectTag(), 1);
    NotiGrowlViewController *growl = page->growlViewController();
    ASSERT_TRUE(growl->isVisible());
    ASSERT_EQ(growl->stateList().size(), 6) << "the default skin's six growl states";
    showSettings(growl, 2);
    const QImage picture = shot(QStringLiteral("edit-window-growl.png"));

    // Every row of the list shows its thumbnail beside its label.
    const QRect list(growl->tableView()->mapTo(controller->window(), QPoint(0, 0)), growl->tableView()->size());
    for (int row = 0; row < 6; ++row) {
        // Rows are 80 high and the area leaves 10 free above and below: row 2 is searched from 170
        // to 229 below the top of the list. It starts 80 from the left, past the label, and ends
        // 10 before the right edge.
        const QRect thumbnail(list.left() + 80, list.top() + 80 * row + 10, list.width() - 90, 60);
        // With matching false this counts pixels more than 40 away from the given colour in some
        // channel, so a row showing only that colour would count 0.
        EXPECT_GT(notishot::pixelsOf(picture, thumbnail, QColor(196, 198, 203), false), 1000) << "row " << row;
    }
    const QRect notification = notificationOnScreen(growl);
    EXPECT_GT(notishot::pixelsOf(picture, notification, QColor(255, 255, 255), false), 2000);
    EXPECT_GT(notishot::textPixels(picture, notification, kTextLightness), 20) << "the sample text";
    const Point position = skin()->growlState(0)->textPos();
    // The fields show whole numbers with the fraction cut off, so a position of 12.8 reads 12. The
    // upper field holds y and the left one x.
    EXPECT_EQ(growl->upTextField()->text(), QString::number(int(position.y)));
    EXPECT_EQ(growl->leftTextField()->text(), QString::number(int(position.x)));
}

TEST_F(NotificationTab, TheHummingEditorStandsTheNotificationBesideTheCursor)
{
    showEditor(1);
    NotiHummingViewController *humming = page->hummingViewController();
    ASSERT_TRUE(humming->isVisible());
    showSettings(humming, 2);
    const QImage picture = shot(QStringLiteral("edit-window-humming.png"));
    EXPECT_GT(notishot::textPixels(picture, notificationOnScreen(humming), kTextLightness), 10);
    const Point offset = skin()->hummingState(0)->cursorOffset();
    EXPECT_EQ(humming->cursorUpTextField()->text(), QString::number(int(offset.y)));
    // The offset is floored before 114 is added: an offset of 5.5 puts the notification at 119.
    EXPECT_EQ(humming->notificationView()->frame().origin.x, std::floor(std::floor(offset.x) + 114));
}

TEST_F(NotificationTab, TheBannerEditorShowsTitleAndContentWithTheirFonts)
{
    showEditor(2);
    NotiBannerViewController *banner = page->bannerViewController();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->isEnabled());
    showSettings(banner, 1);
    const QImage picture = shot(QStringLiteral("edit-window-banner.png"));
    EXPECT_GT(notishot::textPixels(picture, notificationOnScreen(banner), kTextLightness), 50) << "the sample title and content";
    // The expected title is built from the font in the skin's own attributes, so a button showing
    // another font or size fails.
    EXPECT_EQ(banner->titleFontButton()->text(),
              ZVFontPanel::fontStrFromFont(TextAttributes::fontOf(skin()->bannerNode()->titleAttrDict())));
    EXPECT_EQ(banner->contentFontButton()->text(),
              ZVFontPanel::fontStrFromFont(TextAttributes::fontOf(skin()->bannerNode()->contentAttrDict())));
}

} // namespace
