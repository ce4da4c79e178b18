/*
 * Checks the page that edits one decorative picture of the skin, chosen by a notification carrying
 * an element entry. A test first chooses a picture, then works the alignment grid, the padding
 * steppers or the picture wells, and compares the layer, the page and the undo depth. Alignment
 * ties these together: the picked cell decides which steppers are enabled, which paddings are
 * zeroed and where the marker sits. Codes read as row then column, counted from the upper left, so
 * 11 is upper left, 12 upper middle, 22 the centre and 33 lower right.
 */
#include "AppearanceTestSupport.h"
#include "KeyValueCoding.h"
#include "NotificationCenter.h"
#include "ZVAppearanceNotifications.h"
#include "ZVCandViewNode.h"
#include "ZVCharViewController.h"
#include "ZVCustomTabBar.h"
#include "ZVDataControl.h"
#include "ZVDragDropImageView.h"
#include "ZVDragDropView.h"
#include "ZVFacadeViewLevelObj.h"
#include "ZVImageView.h"
#include "ZVPictureButton.h"
#include "ZVPositionBgView.h"
#include "ZVRelativePositionView.h"
#include "ZVYUp.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using appearancetest::enter;
using appearancetest::outlet;
using appearancetest::undoDepth;

// A click in the alignment grid at (x, y) of its own coordinates (y up).
void clickGrid(ZVPositionBgView *grid, double x, double y)
{
    // Qt counts y downwards from the top, so the height is used to flip it. In a grid 90 high, for
    // example, y = 80 would become 10 from the top, in the upper row.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(int(x), int(grid->height() - y)));
}

class DecorationPage : public ::testing::Test
{
public:
    void SetUp() override { skin.open(); }
    // The same index i is used by choose, so layer(i) is the model object the page should be bound
    // to after choose(i).
    QSharedPointer<ZVImageLayerNode> layer(int i) const { return skin.candViewNode()->charNodesArr().at(i); }
    ZVCharViewController &page()
    {
        if (!m_page) {
            m_page = std::make_unique<ZVCharViewController>();
            m_page->resize(802, 260);
        }
        return *m_page;
    }
    // The element list chooses decorative picture i.
    void choose(int i)
    {
        // The page has to exist before the notification is posted, or nothing would be there to
        // receive the choice.
        page();
        // The last argument is the index into the layers. The entry is a local passed by address,
        // so its pointer is good only until this function returns.
        ZVFacadeViewLevelObj entry(4 + i, QStringLiteral("特征图%1").arg(i), ZVElementDecoration, i);
        NotificationCenter::defaultCenter().post(appearancenotification::kSkinCharChange, &entry);
    }
    template <typename T>
    T *control(const char *name) { return outlet<T>(&page(), name); }
    // Stepper enabled states: top, left, bottom, right.
    QString enabledSteppers()
    {
        // Gives one digit per side, in the order of the names below: "1100" means top and left are
        // enabled. The add button stands for the whole stepper.
        QString out;
        for (const char *name : {"topPadding", "leftPadding", "bottomPadding", "rightPadding"})
            out += control<ZVDataControl>(name)->addBtn()->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    // The marker's frame origin from the grid's.
    Point markerOffset()
    {
        // Frames are taken with y pointing up, so a larger y is nearer the top: (8, 68) is the
        // upper-left cell and (50, 38) the centre. Subtracting the grid's origin keeps the result
        // independent of the place of the grid on the page.
        const Rect grid = yup::frameOf(control<ZVPositionBgView>("positionBgView"));
        const Rect marker = yup::frameOf(control<ZVImageView>("positionView"));
        return Point{marker.origin.x - grid.origin.x, marker.origin.y - grid.origin.y};
    }

    appearancetest::SkinFixture skin;

private:
    // Destroyed before skin, as members go in reverse order of declaration.
    std::unique_ptr<ZVCharViewController> m_page;
};

TEST_F(DecorationPage, ACanvasMadePictureShowsCentredWithNoStepper)
{
    choose(0); // aligned 22 with paddings 20
    EXPECT_EQ(page().imageNode(), layer(0));
    // A centred picture is anchored to no side, so no stepper is enabled; the stored paddings of
    // 20 are still displayed.
    EXPECT_EQ(enabledSteppers(), QStringLiteral("0000"));
    EXPECT_EQ(markerOffset(), (Point{50, 38}));
    EXPECT_EQ(control<ZVDataControl>("topPadding")->intValue(), 20);
    EXPECT_FALSE(control<QLabel>("upLable")->isEnabled());
    EXPECT_EQ(control<ZVDragDropView>("bgImagesettingview")->normalWell()->fileName(), QStringLiteral("deco.png"));
}

TEST_F(DecorationPage, ACellClickAlignsZeroesTheAnchoredSidesAndEnablesTheirSteppers)
{
    choose(0);
    auto *grid = control<ZVPositionBgView>("positionBgView");
    const qsizetype depth = undoDepth();
    clickGrid(grid, 10, 80); // the upper-left cell
    EXPECT_EQ(layer(0)->align(), 11);
    EXPECT_EQ(layer(0)->padding()->topPadding(), 0);
    EXPECT_EQ(layer(0)->padding()->leftPadding(), 0);
    // The sides that are not anchored keep their old padding of 20; just top and left were zeroed.
    EXPECT_EQ(layer(0)->padding()->bottomPadding(), 20);
    EXPECT_EQ(layer(0)->padding()->rightPadding(), 20);
    EXPECT_EQ(enabledSteppers(), QStringLiteral("1100"));
    EXPECT_EQ(markerOffset(), (Point{8, 68}));
    EXPECT_EQ(control<ZVDataControl>("topPadding")->intValue(), 0);
    EXPECT_EQ(undoDepth(), depth + 3); // top, left, then the alignment
    // A different point, (20, 70) and not (10, 80), but inside the same cell. Without the check
    // for an unchanged cell this would push further undo steps.
    clickGrid(grid, 20, 70);           // the same cell again writes nothing
    EXPECT_EQ(undoDepth(), depth + 3);

    // Steps come back in reverse order, so the first undo restores the alignment, and with it the
    // steppers and the marker. The paddings need the two undos after that.
    appearancetest::undo();
    EXPECT_EQ(layer(0)->align(), 22);
    EXPECT_EQ(enabledSteppers(), QStringLiteral("0000"));
    EXPECT_EQ(markerOffset(), (Point{50, 38}));
    appearancetest::undo();
    appearancetest::undo();
    EXPECT_EQ(layer(0)->padding()->topPadding(), 20);
    EXPECT_EQ(control<ZVDataControl>("topPadding")->intValue(), 20);
}

TEST_F(DecorationPage, AnUnknownCodeIsShownCentredAndNotWritten)
{
    // Set before the picture is chosen, so the page meets the odd code while loading. Showing it
    // as centred must not turn into a write of 22.
    layer(1)->setAlign(7);
    choose(1);
    EXPECT_EQ(enabledSteppers(), QStringLiteral("0000"));
    EXPECT_EQ(markerOffset(), (Point{50, 38}));
    EXPECT_EQ(layer(1)->align(), 7);
    // 41 would be a fourth row, which the grid does not have, so the call must leave the stored 7
    // alone.
    page().positionSettings()->setNodeAlign(41);
    EXPECT_EQ(layer(1)->align(), 7);
    // An unknown code does not block later edits: a real click replaces 7 with 33 and enables
    // bottom and right.
    clickGrid(control<ZVPositionBgView>("positionBgView"), 110, 10); // lower right
    EXPECT_EQ(layer(1)->align(), 33);
    EXPECT_EQ(enabledSteppers(), QStringLiteral("0011"));
}

TEST_F(DecorationPage, EachControlWritesTheChosenPicture)
{
    // One row for each control. The limits are covered here too: -5000 is expected to be stored as
    // -1000, and 5000 as 1000.
    struct Case {
        const char *what;
        std::function<void(DecorationPage &)> edit;
        const char *keyPath; // from the layer
        QVariant expected;
    };
    const Case cases[] = {
        {"bottom padding", [](DecorationPage &t) { enter(t.control<ZVDataControl>("bottomPadding"), 31); },
         "padding.bottomPadding", qint64(31)},
        {"left padding held to -1000", [](DecorationPage &t) { enter(t.control<ZVDataControl>("leftPadding"), -5000); },
         "padding.leftPadding", qint64(-1000)},
        {"top padding held to 1000", [](DecorationPage &t) { enter(t.control<ZVDataControl>("topPadding"), 5000); },
         "padding.topPadding", qint64(1000)},
        {"right padding", [](DecorationPage &t) { enter(t.control<ZVDataControl>("rightPadding"), 3); },
         "padding.rightPadding", qint64(3)},
        {"grid cell", [](DecorationPage &t) { clickGrid(t.control<ZVPositionBgView>("positionBgView"), 60, 80); },
         "align", 12},
    };
    // With code 11 the bottom and right steppers are disabled, yet values entered in their
    // controls are still expected to reach the model.
    choose(1); // aligned 11: top and left enabled
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant before = kvc::valueForKeyPath(layer(1).data(), QLatin1String(c.keyPath));
        const qsizetype depth = undoDepth();
        c.edit(*this);
        EXPECT_TRUE(value::isEqual(kvc::valueForKeyPath(layer(1).data(), QLatin1String(c.keyPath)), c.expected))
            << value::describe(kvc::valueForKeyPath(layer(1).data(), QLatin1String(c.keyPath))).toStdString();
        EXPECT_GT(undoDepth(), depth);
        // Loops because the number of steps differs by control: a grid click can write paddings
        // and the alignment as separate steps.
        while (undoDepth() > depth)
            appearancetest::undo();
        EXPECT_TRUE(value::isEqual(kvc::valueForKeyPath(layer(1).data(), QLatin1String(c.keyPath)), before));
    }
    // An imported picture becomes the layer's picture, drawn, and undoes in one step.
    const qsizetype depth = undoDepth();
    auto *wells = control<ZVDragDropView>("bgImagesettingview");
    appearancetest::importPicture(wells, false, skin.outsidePicture(QStringLiteral("star.png"), 12, 12));
    const auto picture = layer(1)->imageNodes().first();
    // The new name is not spelled out; it is enough that it is no longer the old one and that the
    // drawn name follows it.
    EXPECT_NE(picture->seNormalImageName(), QStringLiteral("deco2.png"));
    EXPECT_EQ(picture->imgName(), picture->seNormalImageName());
    // One undo must restore the stored name, the drawn name and the picture in the well together.
    appearancetest::undo();
    EXPECT_EQ(undoDepth(), depth);
    EXPECT_EQ(picture->imgName(), QStringLiteral("deco2.png"));
    EXPECT_EQ(wells->normalWell()->fileName(), QStringLiteral("deco2.png"));
}

TEST_F(DecorationPage, AnotherChoiceRebindsThePage)
{
    // Picture 0 is chosen first so that the page has an old binding to give up.
    choose(0);
    choose(1);
    EXPECT_EQ(page().imageNode(), layer(1));
    EXPECT_EQ(control<ZVDataControl>("rightPadding")->intValue(), 7);
    EXPECT_EQ(control<ZVDataControl>("bottomPadding")->intValue(), 9);
    EXPECT_EQ(enabledSteppers(), QStringLiteral("1100"));
    EXPECT_EQ(markerOffset(), (Point{8, 68}));
    EXPECT_EQ(control<ZVDragDropView>("bgImagesettingview")->normalWell()->fileName(), QStringLiteral("deco2.png"));
    enter(control<ZVDataControl>("topPadding"), 4);
    EXPECT_EQ(layer(1)->padding()->topPadding(), 4);
    // The value 4 went to picture 1; picture 0 keeps its 20, so the control no longer writes to
    // the earlier layer.
    EXPECT_EQ(layer(0)->padding()->topPadding(), 20);
    // Changes of the old layer no longer reach the page.
    layer(0)->padding()->setRightPadding(99);
    EXPECT_EQ(control<ZVDataControl>("rightPadding")->intValue(), 7);
    // An entry whose index names no layer leaves the page as it was.
    ZVFacadeViewLevelObj stale(9, QStringLiteral("特征图5"), ZVElementDecoration, 5);
    // Index 5 has no layer here. The page must check the index before using it and stay bound to
    // picture 1.
    NotificationCenter::defaultCenter().post(appearancenotification::kSkinCharChange, &stale);
    EXPECT_EQ(page().imageNode(), layer(1));
}

TEST_F(DecorationPage, TheBuiltInPictureStaysOutOfTheWells)
{
    const auto picture = layer(0)->imageNodes().first();
    // The built-in names are put into the model before the page loads the picture, so the wells
    // are tested on their first fill.
    picture->setSeNormalImageName(ZVCharViewController::kDefaultNormalName);
    picture->setSeRetinaImageName(ZVCharViewController::kDefaultRetinaName);
    picture->setImgName(ZVCharViewController::kDefaultRetinaName);
    choose(0);
    auto *wells = control<ZVDragDropView>("bgImagesettingview");
    EXPECT_TRUE(wells->normalWell()->dragInImg().isNull());
    EXPECT_TRUE(wells->biggerWell()->dragInImg().isNull());
    // The drawn name is one of the two stored names, so the update has no reason to replace it.
    page().updateImageName();
    EXPECT_EQ(picture->imgName(), ZVCharViewController::kDefaultRetinaName); // the drawn one stays
    picture->setImgName(QStringLiteral("other.png"));
    // "other.png" matches neither stored name, so the update has to choose again. The expected 1x
    // name holds for an ordinary screen.
    page().updateImageName();
    EXPECT_EQ(picture->imgName(), ZVCharViewController::kDefaultNormalName); // chosen by the screen
}

TEST_F(DecorationPage, ScreenshotsOfBothTabs)
{
    // Picture 1 has code 11, which puts the marker in the upper-left cell sampled below.
    choose(1);
    page().show();
    auto *tabs = control<ZVCustomTabBar>("settingTabBar");
    const QImage importTab = appearancetest::snapshot(&page());
    appearancetest::saveSnapshot(importTab, QStringLiteral("decoration-page-import"));
    EXPECT_EQ(importTab.pixel(3, 3), qRgb(29, 30, 34));
    // The page is 802 wide with two tabs, so x = 405 lies just past the middle at 401, inside the
    // second tab.
    EXPECT_NE(importTab.pixel(405, 3), qRgb(29, 30, 34)); // the pattern tab
    tabs->selectButtonAtIndex(1);
    const QImage positionTab = appearancetest::snapshot(&page());
    appearancetest::saveSnapshot(positionTab, QStringLiteral("decoration-page-position"));
    // The grid picture and the marker in the upper-left cell.
    const QRect grid = control<ZVPositionBgView>("positionBgView")->geometry().translated(0, 25);
    // This point is in the middle of the grid, away from the marker, and so shows the bare grid
    // picture.
    EXPECT_EQ(positionTab.pixel(grid.left() + 60, grid.top() + 45), qRgb(50, 52, 57));
    const QRgb marker = positionTab.pixel(grid.left() + 18, grid.top() + 15);
    // Tests for a clearly blue pixel and not an exact colour, so small differences in drawing do
    // not matter.
    EXPECT_GT(qBlue(marker), qRed(marker) + 100);
    EXPECT_EQ(control<ZVDataControl>("rightPadding")->showText()->text(), QStringLiteral("7"));
}

} // namespace
