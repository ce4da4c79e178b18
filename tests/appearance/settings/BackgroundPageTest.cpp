/*
 * Exercises the background settings page on a skin opened by a fixture, in both directions: an
 * edit through a control must reach the layer node and be undoable, and a change to the node must
 * show in the controls. The fixture opens the skin first and makes the page on first use, so a
 * test can alter the skin beforehand. Unless a test sets something else, the picture is 40 x 30
 * with the stretch centre (10, 5, 15, 20), and the edge values are worked out from those. The
 * closing test draws each tab and reads pixels back.
 */
#include "AppearanceTestSupport.h"
#include "NotificationCenter.h"
#include "ZV9StretchView.h"
#include "ZVAppearanceNotifications.h"
#include "ZVBGLayerNode.h"
#include "ZVBgViewController.h"
#include "ZVCandViewNode.h"
#include "ZVComboBox.h"
#include "ZVCustomTabBar.h"
#include "ZVDataControl.h"
#include "ZVDragDropImageView.h"
#include "ZVDragDropView.h"
#include "ZVImageCache.h"
#include "ZVShadowAdjustViewController.h"
#include "ZVTextField.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

using appearancetest::enter;
using appearancetest::outlet;
using appearancetest::undoDepth;

// Finds the page's controls by name once and keeps plain pointers to them, so it is of use only
// while that page lives.
struct Outlets
{
    explicit Outlets(const QWidget &page)
        : wells(outlet<ZVDragDropView>(&page, "importImgSettingView")),
          stretch(outlet<ZV9StretchView>(&page, "custom9stretchView")),
          left(outlet<ZVDataControl>(&page, "horizontalLeft")), right(outlet<ZVDataControl>(&page, "horizontalRight")),
          lower(outlet<ZVDataControl>(&page, "verticalDown")), upper(outlet<ZVDataControl>(&page, "verticalUp")),
          offsetX(outlet<ZVDataControl>(&page, "leftPadding")), offsetY(outlet<ZVDataControl>(&page, "topPadding")),
          typeV(outlet<ZVComboBox>(&page, "typeV")), typeH(outlet<ZVComboBox>(&page, "typeH")),
          tabs(outlet<ZVCustomTabBar>(&page, "settingTabBar"))
    {
    }
    ZVDragDropView *wells;
    ZV9StretchView *stretch;
    ZVDataControl *left, *right, *lower, *upper, *offsetX, *offsetY;
    ZVComboBox *typeV, *typeH;
    ZVCustomTabBar *tabs;
};

class BackgroundPage : public ::testing::Test
{
protected:
    void SetUp() override { skin.open(); }
    // Asked from the skin at each call: when a test opens another skin, this gives the new layer,
    // not the one the page started with.
    QSharedPointer<ZVBGLayerNode> layer() const { return skin.candViewNode()->bgNode(); }
    QSharedPointer<ZVImageNode> picture() const { return layer()->imgNode(); }
    // The page, made once the skin is open, as the Appearance page makes it.
    ZVBgViewController &page()
    {
        // Made on first use, so that a test can open a different skin or change the picture before
        // the page reads them.
        if (!m_page) {
            m_page = std::make_unique<ZVBgViewController>();
            m_page->resize(802, 260);
            m_outlets = std::make_unique<Outlets>(*m_page);
        }
        return *m_page;
    }
    Outlets &ui()
    {
        // The controls can be looked up only after the page exists, so asking for them makes the
        // page too.
        page();
        return *m_outlets;
    }

    // Declared before the page, and so destroyed after it: the skin is still there while the page
    // is torn down.
    appearancetest::SkinFixture skin;

private:
    std::unique_ptr<ZVBgViewController> m_page;
    std::unique_ptr<Outlets> m_outlets;
};

TEST_F(BackgroundPage, ShowsTheBackgroundLayer)
{
    EXPECT_EQ(page().imageName(), QStringLiteral("bg.png"));
    EXPECT_EQ(page().image().size(), (Size{40, 30}));
    EXPECT_EQ(ui().stretch->image(), page().image());
    EXPECT_EQ(ui().stretch->stretchRect(), Rect(10, 5, 15, 20));
    // The left and lower controls show the centre's origin, the right and upper ones the margin
    // that remains: 40 - 10 - 15 = 15 and 30 - 5 - 20 = 5.
    EXPECT_EQ(ui().left->intValue(), 10);
    EXPECT_EQ(ui().right->intValue(), 15);
    EXPECT_EQ(ui().lower->intValue(), 5);
    EXPECT_EQ(ui().upper->intValue(), 5);
    EXPECT_EQ(ui().offsetX->intValue(), 3);
    EXPECT_EQ(ui().offsetY->intValue(), 4);
    EXPECT_EQ(ui().typeV->currentIndex(), 1);
    EXPECT_EQ(ui().typeH->currentIndex(), 0);
    EXPECT_EQ(ui().wells->normalWell()->fileName(), QStringLiteral("bg.png"));
    EXPECT_FALSE(ui().wells->normalWell()->dragInImg().isNull());
    EXPECT_TRUE(ui().wells->biggerWell()->dragInImg().isNull());
    // The shadow page has to edit the very node of this layer, not one of its own.
    EXPECT_EQ(page().shadowPage()->shadowNode(), layer()->shadowNode());
}

struct EditCase
{
    const char *what;
    std::function<void(Outlets &)> edit;
    const char *keyPath; // from the background layer
    QVariant expected;
    // Reads the control itself, to prove that an undo restores what is displayed as well as the
    // model.
    std::function<QVariant(Outlets &)> shown;
};

TEST_F(BackgroundPage, EachControlWritesItsValueAsOneUndoStep)
{
    // Moving one edge leaves the opposite one in place. A left edge of 12 keeps the centre's right
    // side at 25, so the width becomes 13; a right margin of 5 gives 40 - 10 - 5 = 25. A lower
    // edge of 0 makes the height 25, and an upper margin of 8 makes it 30 - 5 - 8 = 17.
    const EditCase cases[] = {
        {"stretch editor", [](Outlets &o) { o.stretch->setStretchRect(Rect(12, 5, 13, 20)); }, "imgNode.stretchCenter",
         QVariant::fromValue(Rect(12, 5, 13, 20)), [](Outlets &o) { return QVariant::fromValue(o.stretch->stretchRect()); }},
        {"left edge", [](Outlets &o) { enter(o.left, 12); }, "imgNode.stretchCenter",
         QVariant::fromValue(Rect(12, 5, 13, 20)), [](Outlets &o) { return QVariant(o.left->intValue()); }},
        {"right edge", [](Outlets &o) { enter(o.right, 5); }, "imgNode.stretchCenter",
         QVariant::fromValue(Rect(10, 5, 25, 20)), [](Outlets &o) { return QVariant(o.right->intValue()); }},
        {"lower edge", [](Outlets &o) { enter(o.lower, 0); }, "imgNode.stretchCenter",
         QVariant::fromValue(Rect(10, 0, 15, 25)), [](Outlets &o) { return QVariant(o.lower->intValue()); }},
        {"upper edge", [](Outlets &o) { enter(o.upper, 8); }, "imgNode.stretchCenter",
         QVariant::fromValue(Rect(10, 5, 15, 17)), [](Outlets &o) { return QVariant(o.upper->intValue()); }},
        {"cursor offset x", [](Outlets &o) { enter(o.offsetX, 9); }, "cursorOffset", QVariant::fromValue(Point{9, 4}),
         [](Outlets &o) { return QVariant(o.offsetX->intValue()); }},
        {"cursor offset y", [](Outlets &o) { enter(o.offsetY, -7); }, "cursorOffset", QVariant::fromValue(Point{3, -7}),
         [](Outlets &o) { return QVariant(o.offsetY->intValue()); }},
        {"horizontal stretch type",
         [](Outlets &o) {
             // Qt emits activated for a user's choice and not for setCurrentIndex, so the test
             // emits it to stand for the user.
             o.typeH->setCurrentIndex(1);
             emit o.typeH->activated(1);
         },
         "imgNode.stretchTypeH", 1, [](Outlets &o) { return QVariant(o.typeH->currentIndex()); }},
        {"vertical stretch type",
         [](Outlets &o) {
             // The page starts with this box at 1, so choosing 0 is a real change that can be
             // undone.
             o.typeV->setCurrentIndex(0);
             emit o.typeV->activated(0);
         },
         "imgNode.stretchTypeV", 0, [](Outlets &o) { return QVariant(o.typeV->currentIndex()); }},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the edit for comparison after the undo. Since every case is undone, the
        // next one starts from the same skin.
        const QVariant before = kvc::valueForKeyPath(layer().data(), QLatin1String(c.keyPath));
        const QVariant shownBefore = c.shown(ui());
        const qsizetype depth = undoDepth();
        c.edit(ui());
        EXPECT_TRUE(value::isEqual(kvc::valueForKeyPath(layer().data(), QLatin1String(c.keyPath)), c.expected))
            << value::describe(kvc::valueForKeyPath(layer().data(), QLatin1String(c.keyPath))).toStdString();
        // Exactly one step: a control that wrote twice, or wrote again while refreshing its
        // display, would add more.
        EXPECT_EQ(undoDepth(), depth + 1);
        appearancetest::undo();
        EXPECT_TRUE(value::isEqual(kvc::valueForKeyPath(layer().data(), QLatin1String(c.keyPath)), before));
        EXPECT_TRUE(value::isEqual(c.shown(ui()), shownBefore)) << value::describe(c.shown(ui())).toStdString();
    }
}

TEST_F(BackgroundPage, AnImportedPictureIsDrawnAndUndoneInOneStep)
{
    page();
    // Read after the page is made, so that only the import counts.
    const qsizetype depth = undoDepth();
    // The false chooses the 1x well, so the normal name is the one that changes.
    appearancetest::importPicture(ui().wells, false, skin.outsidePicture(QStringLiteral("wide.png"), 50, 40));
    const QString imported = picture()->seNormalImageName();
    EXPECT_TRUE(imported.endsWith(QLatin1String(".png")));
    EXPECT_NE(imported, QStringLiteral("bg.png"));
    EXPECT_EQ(picture()->imgName(), imported);
    EXPECT_EQ(page().image().size(), (Size{50, 40}));
    EXPECT_EQ(picture()->stretchCenter(), Rect(10, 5, 15, 20)); // still inside the new picture
    // The depth only has to grow here; the single undo that follows must bring it back to where it
    // was.
    EXPECT_GT(undoDepth(), depth);
    appearancetest::undo();
    EXPECT_EQ(undoDepth(), depth);
    // One undo has to restore the stored name, the drawn name, the page's picture and the well's
    // label together, or the page would show one picture and name another.
    EXPECT_EQ(picture()->seNormalImageName(), QStringLiteral("bg.png"));
    EXPECT_EQ(picture()->imgName(), QStringLiteral("bg.png"));
    EXPECT_EQ(page().image().size(), (Size{40, 30}));
    EXPECT_EQ(ui().wells->normalWell()->fileName(), QStringLiteral("bg.png"));
}

TEST_F(BackgroundPage, ModelChangesReachTheControls)
{
    page();
    picture()->setStretchCenter(Rect(2, 3, 30, 20));
    EXPECT_EQ(ui().stretch->stretchRect(), Rect(2, 3, 30, 20));
    // The remaining margins are recomputed from the new centre: 40 - 2 - 30 = 8 on the right and
    // 30 - 3 - 20 = 7 above.
    EXPECT_EQ(ui().right->intValue(), 8);
    EXPECT_EQ(ui().upper->intValue(), 7);
    layer()->setCursorOffset(Point{-12, 30.7});
    EXPECT_EQ(ui().offsetX->intValue(), -12);
    // The controls show whole numbers, so 30.7 is cut to 30.
    EXPECT_EQ(ui().offsetY->intValue(), 30);
    picture()->setStretchTypeH(1);
    EXPECT_EQ(ui().typeH->currentIndex(), 1);
}

TEST_F(BackgroundPage, StretchCentreIsHeldInsideThePicture)
{
    struct Case {
        Rect given;
        Rect held;
    };
    // On the 40 x 30 picture a width of 500 from x = 10 is cut to 30. An origin beyond the picture
    // goes back to 0 with its size kept. A negative origin or width becomes 0, and a height of 40
    // from y = 2 is cut to 28.
    const Case cases[] = {
        {Rect(10, 10, 500, 5), Rect(10, 10, 30, 5)},
        {Rect(50, 40, 5, 5), Rect(0, 0, 5, 5)},
        {Rect(-3, 2, -4, 40), Rect(0, 2, 0, 28)},
        {Rect(0, 0, 40, 30), Rect(0, 0, 40, 30)},
    };
    for (const Case &c : cases) {
        page().setStretchRect(c.given);
        EXPECT_EQ(picture()->stretchCenter(), c.held) << describe(c.given).toStdString();
    }
}

TEST_F(BackgroundPage, EdgeSteppersMoveOneEdgeOrRefuse)
{
    struct Case {
        const char *stepper;
        qint64 value;
        Rect centre;
        qint64 shown;
    };
    // On the 40 x 30 picture with the centre (10, 5, 15, 20).
    const Case cases[] = {
        {"horizontalLeft", 30, Rect(25, 5, 0, 20), 25},  {"horizontalLeft", 12, Rect(12, 5, 13, 20), 12},
        {"horizontalLeft", -1, Rect(10, 5, 15, 20), 0},  {"horizontalRight", 40, Rect(10, 5, 0, 20), 30},
        {"verticalDown", 40, Rect(10, 25, 15, 0), 25},   {"verticalUp", 26, Rect(10, 5, 15, 0), 25},
    };
    for (const Case &c : cases) {
        // Put back for each case, because the limits depend on the centre the edit starts from.
        picture()->setStretchCenter(Rect(10, 5, 15, 20));
        auto *stepper = outlet<ZVDataControl>(&page(), c.stepper);
        enter(stepper, c.value);
        EXPECT_EQ(picture()->stretchCenter(), c.centre) << c.stepper << " " << c.value;
        EXPECT_EQ(stepper->intValue(), c.shown) << c.stepper << " " << c.value;
    }
    // The cursor offset is held to -1000..1000.
    enter(ui().offsetX, 5000);
    enter(ui().offsetY, -5000);
    EXPECT_EQ(layer()->cursorOffset(), (Point{1000, -1000}));
    // The control shows the held value, not the 5000 that was entered.
    EXPECT_EQ(ui().offsetX->intValue(), 1000);
}

TEST_F(BackgroundPage, PictureNamesAndTheBuiltInDefault)
{
    // The built-in background, 60 x 34 here, as the application's resources hold it.
    skin.writeResource(ZVBgViewController::kDefaultNormalName, 60, 34);

    // A custom 1x picture with the default "@2x" name drops the default.
    picture()->setSeRetinaImageName(ZVBgViewController::kDefaultRetinaName);
    // The "@2x" name is set before the page is made, so the page starts from a skin that already
    // has both names.
    page();
    page().setNormalPic(ZVImageCache::imageFromName(QStringLiteral("bg.png")).copy());
    EXPECT_TRUE(picture()->seRetinaImageName().isEmpty());
    // Only the default "@2x" name goes; the 1x picture keeps its own name and is the one drawn.
    EXPECT_EQ(picture()->imgName(), QStringLiteral("bg.png"));

    // Clearing the only name puts the built-in default back, and with it its centre.
    appearancetest::clearWell(ui().wells, false);
    EXPECT_EQ(picture()->seNormalImageName(), ZVBgViewController::kDefaultNormalName);
    EXPECT_EQ(picture()->imgName(), ZVBgViewController::kDefaultNormalName);
    EXPECT_EQ(page().image().size(), (Size{60, 34}));
    // On the 60 x 34 picture this leaves 7 on the left and right, 5 below and 7 above.
    EXPECT_EQ(picture()->stretchCenter(), Rect(7, 5, 46, 22));
    // The default is drawn by the page, but the well stays empty, since it holds only a picture
    // the user put in.
    EXPECT_TRUE(ui().wells->normalWell()->dragInImg().isNull());

    // Neither name: both defaults, drawn by the screen's scale, centre clamped to the picture.
    picture()->setSeNormalImageName(QString());
    picture()->setSeRetinaImageName(QString());
    picture()->setImgName(QString());
    // The names were emptied on the node directly; this call is what fills both in again and
    // chooses the one to draw.
    page().updateImageName();
    EXPECT_EQ(picture()->seNormalImageName(), ZVBgViewController::kDefaultNormalName);
    EXPECT_EQ(picture()->seRetinaImageName(), ZVBgViewController::kDefaultRetinaName);
    EXPECT_EQ(picture()->imgName(), ZVBgViewController::kDefaultNormalName);
    EXPECT_EQ(picture()->stretchCenter(), Rect(7, 5, 46, 22));
}

TEST_F(BackgroundPage, AMissingPictureLeavesTheStretchCentreAlone)
{
    // Replaces the skin opened in SetUp before any page exists, so the page meets the missing
    // picture while it is being built.
    skin.open(appearancetest::SkinFixture::defaultDescriptionWith(QStringLiteral("TrunkImageInfo"), [](QVariantMap &trunk) {
        QVariantMap image = trunk.value(QStringLiteral("ImgNode")).toMap();
        image.insert(QStringLiteral("ImgName"), QStringLiteral("gone.png"));
        trunk.insert(QStringLiteral("ImgNode"), image);
    }));
    // Watches from before the page is made, so that a write during its construction is counted as
    // well.
    appearancetest::AssignmentCounter writes(picture().data(), {"stretchCenter"});
    const qsizetype depth = undoDepth();
    page();
    EXPECT_TRUE(page().image().isNull());
    // Held against a picture without size, the centre would shrink to nothing and the skin would
    // lose it just by being looked at; the page must leave it alone and record no undo step.
    EXPECT_EQ(picture()->stretchCenter(), Rect(10, 5, 15, 20));
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(undoDepth(), depth);
    enter(ui().left, 3); // nothing to hold an edge against
    EXPECT_EQ(picture()->stretchCenter(), Rect(10, 5, 15, 20));
}

TEST_F(BackgroundPage, FollowsANewSkinAndTheImportTabSwitch)
{
    page();
    ui().tabs->selectButtonAtIndex(3);
    EXPECT_EQ(page().shownTab(), 3);
    // While hidden the page ignores the notification and keeps its tab; once shown again, the same
    // notification brings it to the first tab, the import one.
    page().setHidden(true);
    NotificationCenter::defaultCenter().post(appearancenotification::kSkinReceiveImage);
    EXPECT_EQ(page().shownTab(), 3);
    page().setHidden(false);
    NotificationCenter::defaultCenter().post(appearancenotification::kSkinReceiveImage);
    EXPECT_EQ(page().shownTab(), 0);

    // Opened while the page is alive, so the page must let go of the old nodes and take up the new
    // layer, its offset and its shadow.
    skin.open(appearancetest::SkinFixture::defaultDescriptionWith(
        QStringLiteral("TrunkImageInfo"), [](QVariantMap &trunk) { trunk.insert(QStringLiteral("CurOffset"), QStringLiteral("-8,11")); }));
    EXPECT_EQ(page().bgNode(), layer());
    EXPECT_EQ(ui().offsetX->intValue(), -8);
    EXPECT_EQ(ui().offsetY->intValue(), 11);
    EXPECT_EQ(page().shadowPage()->shadowNode(), layer()->shadowNode());
    // Edits reach the new skin only.
    enter(ui().offsetX, 1);
    // The y of 11 comes from the new skin, so the edit was joined to the new offset and not to the
    // old (3, 4).
    EXPECT_EQ(layer()->cursorOffset(), (Point{1, 11}));
}

} // namespace

namespace {

// Whether any pixel of the picture is close to `colour`.
bool shows(const QImage &shot, QRgb colour, const QRect &area)
{
    // QRect's bottom and right are the last row and column inside it, hence <=. The area has to
    // lie within the picture, as QImage::pixel needs valid coordinates.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            // Each channel may differ by 2, which allows for small rounding when a picture is
            // scaled or blended.
            if (std::abs(qRed(p) - qRed(colour)) <= 2 && std::abs(qGreen(p) - qGreen(colour)) <= 2
                && std::abs(qBlue(p) - qBlue(colour)) <= 2)
                return true;
        }
    }
    return false;
}

TEST_F(BackgroundPage, ScreenshotsOfEveryTab)
{
    page().show();
    for (const ZVCustomTabButton *tab : ui().tabs->tabButtons()) {
        EXPECT_FALSE(tab->normalImage().isNull());
        EXPECT_FALSE(tab->activeImage().isNull());
    }
    const char *names[] = {"background-page-import", "background-page-stretch", "background-page-shadow",
                           "background-page-position"};
    for (int tab = 0; tab < 4; ++tab) {
        // The tab has to be chosen before the snapshot, which shows only the state of that moment.
        ui().tabs->selectButtonAtIndex(tab);
        const QImage shot = appearancetest::snapshot(&page());
        appearancetest::saveSnapshot(shot, QLatin1String(names[tab]));
        // The chosen tab is drawn active (its face (29, 30, 34)), the others from their pictures.
        const QRect tabArea = ui().tabs->tabButtons().at(tab)->geometry();
        EXPECT_EQ(shot.pixel(tabArea.left() + 3, tabArea.top() + 3), qRgb(29, 30, 34)) << names[tab];
        // The neighbour is taken modulo 4, so the last tab is compared with the first; it must not
        // have the active face as well.
        EXPECT_NE(shot.pixel(ui().tabs->tabButtons().at((tab + 1) % 4)->geometry().topLeft() + QPoint(3, 12)),
                  qRgb(29, 30, 34));
    }
    // The loop ended on the last tab, so the import tab is chosen again before its well can be
    // looked for.
    ui().tabs->selectButtonAtIndex(0);
    QImage shot = appearancetest::snapshot(&page());
    // The well's geometry is relative to its parent, so it is moved down by 25 to give its place
    // in the snapshot of the whole page.
    EXPECT_TRUE(shows(shot, qRgb(200, 60, 60), ui().wells->geometry().translated(0, 25))) << "the 1x well's picture";
    ui().tabs->selectButtonAtIndex(1);
    shot = appearancetest::snapshot(&page());
    EXPECT_TRUE(shows(shot, qRgb(200, 60, 60), ui().stretch->geometry().translated(0, 25))) << "the stretch editor's";
    EXPECT_EQ(ui().left->showText()->text(), QStringLiteral("10"));
    EXPECT_EQ(ui().typeV->currentText(), QStringLiteral("平铺"));
}

} // namespace
