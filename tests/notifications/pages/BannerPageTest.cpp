/*
 * Drives the banner editor the way a user does, with clicks on tabs and buttons, a drag and key
 * presses, then compares the skin's banner node with what the controls and the stage show. The
 * page and the skin come from the fixture, so each test starts from the same banner: title at (20,
 * 10), animation codes 201 and 202. Edits land directly in the node that banner() returns. The
 * font panel and the undo stack are shared objects, so a test that checks the save mark clears it
 * first.
 */
#include "PageFixture.h"

#include "ImageCompare.h"

#include "NotiBannerViewController.h"
#include "ZVAttrStrKitView.h"
#include "ZVColorPickerView.h"
#include "ZVCustomTabButton.h"
#include "ZVDragDropImageView.h"
#include "ZVDragDropView.h"
#include "ZVFontPanel.h"
#include "ZVStageScrollView.h"

#include "WindowHost.h"

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using BannerPage = EditorPage<NotiBannerViewController>;

TEST_F(BannerPage, ShowsTheBannerWithItsTitleBlockAndWritesNothingByLooking)
{
    // Both coordinates lie outside the 300 x 70 picture: -30 is above its top edge, and from 280.5
    // only 19.5 points remain to the right edge.
    banner()->setTitlePos(Point{280.5, -30});
    // Clears the mark after the setup edit, so the last check sees only what showing the tabs
    // does.
    ZVUndoStack::sharedInstance()->setNeedSave(false);
    for (int tab = 0; tab < 3; ++tab)
        showTab(tab);
    const Size stage = page->movableShowView()->bounds().size;
    // The banner stands 120 points in from the stage's right and top edges: 300 + 120 = 420 and 70
    // + 120 = 190.
    EXPECT_EQ(page->notificationView()->frame(), Rect(stage.width - 420, stage.height - 190, 300, 70));
    const Size block = page->textView()->frame().size;
    EXPECT_EQ(page->textView()->frame().origin, (Point{300 - block.width, 70 - block.height}))
        << "pulled inside the picture on the stage only";
    EXPECT_EQ(page->upTextField()->text(), QStringLiteral("-30"));
    EXPECT_EQ(banner()->titlePos(), (Point{280.5, -30}));
    EXPECT_FALSE(ZVUndoStack::sharedInstance()->needSave());
}

TEST_F(BannerPage, TheStageShowsTheBannerAsTheComposedPreviewPictureDrawsIt)
{
    const Image composed = ZVNotiUtil::getShowImageByBannerNode(banner());
    const Image onStage = page->notificationView()->capture(page->notificationView()->bounds(), 1);
    EXPECT_EQ(imagecompare::firstDifference(onStage.qimage(), composed.qimage()), QString());
}

TEST_F(BannerPage, TheContentFontButtonSendsThePanelsChoiceToTheContentOnly)
{
    showTab(1);
    // Taken before any edit, this copy serves twice: the content font must leave it unchanged, and
    // the reset must bring it back.
    const QVariantMap title = banner()->titleAttrDict();
    QTest::mouseClick(page->contentFontButton(), Qt::LeftButton);
    ZVFontPanel::sharedFontPanel()->dialog()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 19));
    EXPECT_EQ(TextAttributes::fontOf(banner()->contentAttrDict()).pointSize(), 19);
    EXPECT_EQ(banner()->titleAttrDict(), title);
    EXPECT_TRUE(page->contentFontButton()->text().endsWith(QStringLiteral("19pt")));

    page->titleColorPicker()->setColor(Color::calibratedRGB(0, 1, 0, 1));
    EXPECT_EQ(banner()->titleAttrDict().value(TextAttributes::foregroundColor).value<Color>(),
              Color::calibratedRGB(0, 1, 0, 1));

    // One reset restores both styles, the green title and the 19 point content, and puts the font
    // target back to 0.
    QTest::mouseClick(page->fontResetButton(), Qt::LeftButton);
    EXPECT_EQ(banner()->titleAttrDict(), title);
    EXPECT_EQ(banner()->contentAttrDict(), pagefixture::textStyle(Color::calibratedRGB(0.8, 0.8, 0.8, 1), 12));
    EXPECT_EQ(page->fontTarget(), 0);
}

TEST_F(BannerPage, DraggingTheTextBlockStoresItsTopLeftCornerFromThePicturesTopLeft)
{
    showTab(2);
    const Rect banner = page->notificationView()->frame();
    const Rect block = page->textView()->frame();
    const double stageHeight = page->movableShowView()->bounds().size.height;
    // Grab the block 2 points in from its top-left corner and move it by (-8, -3).
    const QPointF grab(banner.origin.x + block.origin.x + 2,
                       stageHeight - banner.origin.y - (block.origin.y + block.size.height) + 2);
    // The title starts at (20, 10) counted down from the picture's top, so the move gives (20 - 8,
    // 10 - 3) = (12, 7). View frames count y upwards, hence the subtraction from the stage height
    // for the grab point.
    dragOnStage(grab, QPointF(-8, -3));
    EXPECT_EQ(this->banner()->titlePos(), (Point{12, 7}));
    EXPECT_EQ(page->leftTextField()->text(), QStringLiteral("12"));
    EXPECT_EQ(page->upTextField()->text(), QStringLiteral("7"));

    QTest::keyClick(page->upTextField(), Qt::Key_Down);
    EXPECT_EQ(this->banner()->titlePos(), (Point{12, 6}));
    QTest::mouseClick(page->positionResetButton(), Qt::LeftButton);
    EXPECT_EQ(this->banner()->titlePos(), (Point{20, 10}));
}

TEST_F(BannerPage, ABannerOnTheBuiltInPictureLeavesTheWellsEmpty)
{
    banner()->bgImg()->setSeNormalImageName(QStringLiteral("banner_def.png"));
    // The copy gives the skin a different node object that already holds the new picture name.
    skinObject->skinData()->setBannerNode(banner()->copy());
    showTab(0);
    EXPECT_TRUE(page->normalPicName().isEmpty());
    EXPECT_TRUE(page->importView()->normalWell()->dragInImg().isNull());
    EXPECT_TRUE(page->importView()->biggerWell()->dragInImg().isNull());
}

TEST_F(BannerPage, AnimationStylesWriteTheBannerCodes)
{
    showTab(3);
    EXPECT_EQ(page->movableShowView()->animationPair(), (ZVNotiUtil::AnimationPair{201, 202}));
    // Codes go up in pairs from 201: the tab at index 4 gives 201 + 2 * 4 = 209 on the way in and
    // 210 out.
    QTest::mouseClick(page->animTabBar()->tabButtons().at(4), Qt::LeftButton);
    EXPECT_EQ(banner()->animIn(), 209);
    EXPECT_EQ(banner()->animOut(), 210);
    EXPECT_EQ(page->movableShowView()->animationPair(), (ZVNotiUtil::AnimationPair{209, 210}));
}

TEST_F(BannerPage, ASkinWithoutABannerDisablesTheEditor)
{
    showTab(3);
    skinObject->skinData()->setBannerNode(nullptr);
    EXPECT_FALSE(page->isEnabled());
    EXPECT_FALSE(page->movableShowView()->isAnimating());
    EXPECT_TRUE(page->notificationView()->isHidden());
    // These calls carry no expectation of their own; they have to return normally while there is
    // no banner to read or write.
    page->reset(page->fontResetButton());
    page->fontChangeBtnClick(page->titleFontButton());
    page->changeFont(ZVFontPanel::sharedFontPanel());
    for (int tab = 0; tab < 4; ++tab)
        page->didSelect(page->settingTabBar(), tab);
    page->didSelect(page->animTabBar(), 2);

    // A banner from a fresh reading must bring the editor back without the page being built again.
    skinObject->skinData()->setBannerNode(makeSkinData()->bannerNode());
    EXPECT_TRUE(page->isEnabled());
    EXPECT_FALSE(page->notificationView()->isHidden());
}

} // namespace
