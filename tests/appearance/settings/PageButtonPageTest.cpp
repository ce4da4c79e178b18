/*
 * Checks the pages for the page-up and page-down buttons, whose layers hold a picture for each of
 * the states normal, hover, active and disabled. Tests import pictures, use the alignment grid and
 * paddings, and switch the default pictures on and off, comparing model, display and undo depth.
 * The page remembers picture names apart from the model: switching to the defaults empties the
 * model's names, and switching back refills them from that memory. Opening another skin has to
 * clear the memory. A separate test at the end checks the drawing of a small dashed view that
 * needs no skin.
 */
#include "AppearanceTestSupport.h"
#include "KeyValueCoding.h"
#include "NotificationCenter.h"
#include "ZVAppearanceNotifications.h"
#include "ZVCandPositionShowView.h"
#include "ZVCandViewNode.h"
#include "ZVCustomTabBar.h"
#include "ZVDataControl.h"
#include "ZVDragDropImageView.h"
#include "ZVDragDropView.h"
#include "ZVPageDownViewController.h"
#include "ZVPageUpViewController.h"
#include "ZVPictureButton.h"
#include "ZVPositionBgView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using appearancetest::outlet;
using appearancetest::undoDepth;

// The order is the order of the layer's pictures: index 0 is normal, 1 hover, 2 active, 3
// disabled. The same index is passed to state(), stateNode() and pictureName(), so reordering this
// list would pair wells with the wrong pictures.
const char *const kWells[] = {"normalImgSettingView", "hoverImgSettingView", "activeImgSettingView",
                              "noEnableImgSettingView"};
// Runs parallel to kWells: caption i belongs to well i.
const char *const kCaptions[] = {"pageNormalLable", "pageHoverLable", "pageActiveLable", "pageNoableLable"};

// The description of the default test skin with the page-up layer changed.
QVariantMap withPageUp(const std::function<void(QVariantMap &)> &change)
{
    // Hands the page-up part of the default description to change, which edits it in place; the
    // result can go straight to skin.open().
    return appearancetest::SkinFixture::defaultDescriptionWith(QStringLiteral("PageUpInfo"), change);
}

class PageButtonPage : public ::testing::Test
{
public:
    void SetUp() override { skin.open(); }
    QSharedPointer<ZVImageLayerNode> layer() const { return skin.candViewNode()->pageUpNode(); }
    // Uses at(), which needs an index that exists. For a layer with fewer pictures, ask the page's
    // stateNode instead, which answers null.
    QSharedPointer<ZVImageNode> state(int i) const { return layer()->imageNodes().at(i); }
    ZVPageUpViewController &page()
    {
        // Built on first use, so a test can open a different skin first or, by calling page()
        // early, keep one page across a change of skin.
        if (!m_page) {
            m_page = std::make_unique<ZVPageUpViewController>();
            m_page->resize(802, 260);
        }
        return *m_page;
    }
    ZVDragDropView *wells(int i) { return outlet<ZVDragDropView>(&page(), kWells[i]); }
    QCheckBox *checkBox() { return outlet<QCheckBox>(&page(), "checkBoxBtn"); }
    // Without a point, mouseClick aims at the centre of the widget; this one aims near the left
    // edge.
    void clickCheckBox() { QTest::mouseClick(checkBox(), Qt::LeftButton, {}, QPoint(8, 12)); }
    // Every state's 1x, "@2x" and drawn names, joined.
    QString names() const
    {
        // Four states with three names each make twelve entries and eleven commas, so one string
        // comparison covers the whole layer.
        QStringList all;
        for (int i = 0; i < 4; ++i)
            all << state(i)->seNormalImageName() << state(i)->seRetinaImageName() << state(i)->imgName();
        return all.join(QLatin1Char(','));
    }

    appearancetest::SkinFixture skin;

private:
    // Comes after skin so that the page is destroyed before the fixture's skin.
    std::unique_ptr<ZVPageUpViewController> m_page;
};

TEST_F(PageButtonPage, ShowsTheFourStatesOfTheLayer)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page().stateNode(i), state(i));
        EXPECT_EQ(wells(i)->normalWell()->fileName(), QStringLiteral("up_%1.png").arg(i));
        EXPECT_EQ(wells(i)->biggerWell()->fileName(), QStringLiteral("up_%1@2x.png").arg(i));
        EXPECT_FALSE(wells(i)->normalWell()->dragInImg().isNull());
        // With true the page gives the "@2x" name, with false the 1x name.
        EXPECT_EQ(page().pictureName(i, true), QStringLiteral("up_%1@2x.png").arg(i));
    }
    EXPECT_FALSE(checkBox()->isChecked());
    EXPECT_FALSE(page().checkBoxState());
    EXPECT_EQ(outlet<ZVDataControl>(&page(), "topPadding")->intValue(), 4);
    // Code 13 is the upper-right cell, so the top stepper is enabled and the left one is not.
    EXPECT_EQ(outlet<ZVDataControl>(&page(), "topPadding")->addBtn()->isEnabled(), true); // aligned 13
    EXPECT_EQ(outlet<ZVDataControl>(&page(), "leftPadding")->addBtn()->isEnabled(), false);
}

TEST_F(PageButtonPage, EachControlWritesItsValueAsOneUndoStep)
{
    // Unlike a table of expected values, each row has two readers: model looks at the layer and
    // shown at the control. The loop requires both to change with the edit and both to return
    // after undoing.
    struct Case {
        const char *what;
        std::function<void(PageButtonPage &)> edit;
        std::function<QVariant(PageButtonPage &)> model;
        std::function<QVariant(PageButtonPage &)> shown;
    };
    // Returns a function for state i. The inner lambda takes i by value, because the parameter is
    // gone by the time the table is used.
    auto importInto = [](int i) {
        return [i](PageButtonPage &t) {
            appearancetest::importPicture(t.wells(i), false,
                                          t.skin.outsidePicture(QStringLiteral("s%1.png").arg(i), 20, 20));
        };
    };
    auto nameOf = [](int i) { return [i](PageButtonPage &t) { return QVariant(t.state(i)->seNormalImageName()); }; };
    auto wellOf = [](int i) { return [i](PageButtonPage &t) { return QVariant(t.wells(i)->normalWell()->fileName()); }; };
    const Case cases[] = {
        {"normal picture", importInto(0), nameOf(0), wellOf(0)},
        {"hover picture", importInto(1), nameOf(1), wellOf(1)},
        {"active picture", importInto(2), nameOf(2), wellOf(2)},
        {"disabled picture", importInto(3), nameOf(3), wellOf(3)},
        {"default pictures", [](PageButtonPage &t) { t.clickCheckBox(); },
         [](PageButtonPage &t) { return QVariant(t.layer()->isDefaultImg()); },
         [](PageButtonPage &t) { return QVariant(t.checkBox()->isChecked()); }},
        {"grid cell",
         [](PageButtonPage &t) {
             auto *grid = outlet<ZVPositionBgView>(&t.page(), "positionBgView");
             // The point is given straight in Qt's coordinates, where y grows downwards, so y = 80
             // is near the bottom.
             QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(10, 80)); // lower left
         },
         [](PageButtonPage &t) { return QVariant(t.layer()->align()); },
         [](PageButtonPage &t) {
             // The starting code 13 leaves the bottom stepper disabled and the lower-left cell
             // enables it, so this reading changes with the click.
             return QVariant(outlet<ZVDataControl>(&t.page(), "bottomPadding")->addBtn()->isEnabled());
         }},
        {"top padding",
         [](PageButtonPage &t) {
             appearancetest::enter(outlet<ZVDataControl>(&t.page(), "topPadding"), 12);
         },
         [](PageButtonPage &t) { return QVariant(t.layer()->padding()->topPadding()); },
         [](PageButtonPage &t) { return QVariant(outlet<ZVDataControl>(&t.page(), "topPadding")->intValue()); }},
    };
    // The page is made before the loop so that its own set-up cannot be mistaken for the effect of
    // the first edit.
    page();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant before = c.model(*this);
        const QVariant shownBefore = c.shown(*this);
        const qsizetype depth = undoDepth();
        c.edit(*this);
        // Checks for a difference and not a fixed value, since the name given to an imported
        // picture is not fixed by the test. An edit that did nothing would fail here and not slip
        // through the undo checks.
        EXPECT_FALSE(value::isEqual(c.model(*this), before));
        EXPECT_FALSE(value::isEqual(c.shown(*this), shownBefore));
        while (undoDepth() > depth)
            appearancetest::undo(); // the grid click is three steps: two paddings and the code
        EXPECT_TRUE(value::isEqual(c.model(*this), before)) << value::describe(c.model(*this)).toStdString();
        EXPECT_TRUE(value::isEqual(c.shown(*this), shownBefore)) << value::describe(c.shown(*this)).toStdString();
    }
}

TEST_F(PageButtonPage, TheDefaultSwitchEmptiesAndRestoresTheNamesAsOneStepEach)
{
    // The page has to see the original names before the switch is used, because it can restore
    // just what it has remembered.
    page();
    const QString original = names();
    const qsizetype depth = undoDepth();
    clickCheckBox();
    EXPECT_TRUE(layer()->isDefaultImg());
    EXPECT_EQ(names(), QStringLiteral(",,,,,,,,,,,")); // every name and every drawn name empty
    EXPECT_TRUE(page().checkBoxState());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outlet<QLabel>(&page(), kCaptions[i])->palette().color(QPalette::WindowText), QColor(82, 84, 84));
        // The wells refuse input while the defaults are in use, yet they keep their pictures, so
        // the user still sees what switching back will restore.
        EXPECT_TRUE(wells(i)->normalWell()->disable());
        EXPECT_FALSE(wells(i)->normalWell()->dragInImg().isNull()); // the wells keep showing them
        // The model's name is empty at this point, so this answer comes from the page's own
        // memory.
        EXPECT_EQ(page().pictureName(i, false), QStringLiteral("up_%1.png").arg(i));
    }
    clickCheckBox();
    EXPECT_FALSE(layer()->isDefaultImg());
    // The joined string must match in all twelve places, the drawn names included, so restoring
    // just the stored names would not do.
    EXPECT_EQ(names(), original);
    EXPECT_FALSE(wells(0)->normalWell()->disable());

    // Undoing: one step each; the model's names come back, the remembered ones never left.
    appearancetest::undo();
    // The first undo takes back the second click, so the layer is again in the default state with
    // its names emptied, and the box is checked to match.
    EXPECT_EQ(names(), QStringLiteral(",,,,,,,,,,,"));
    EXPECT_TRUE(checkBox()->isChecked());
    EXPECT_EQ(page().pictureName(2, true), QStringLiteral("up_2@2x.png"));
    appearancetest::undo();
    EXPECT_EQ(names(), original);
    EXPECT_FALSE(checkBox()->isChecked());
    // Two undos for two clicks bring the depth back to the start, although each click changes a
    // flag and a dozen names.
    EXPECT_EQ(undoDepth(), depth);
}

TEST_F(PageButtonPage, AnotherSkinsNamesAreForgotten)
{
    // Makes the page remember the "up_" names of the first skin; without this there would be
    // nothing to forget.
    page();
    // A skin whose page-up layer uses the default pictures.
    skin.open(withPageUp([](QVariantMap &layer) {
        QVariantList components;
        for (int i = 0; i < 4; ++i)
            components.append(QVariantMap{{QStringLiteral("ImgName"), QString(QLatin1String(""))}});
        layer.insert(QStringLiteral("Component"), components);
    }));
    // The flag follows from the new description and no click was made, so the box must have been
    // updated by the change of skin.
    EXPECT_TRUE(layer()->isDefaultImg());
    EXPECT_TRUE(checkBox()->isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(page().pictureName(i, false).isNull());
    // Switching off normally refills the names from memory, which is the moment when leftovers of
    // the first skin could get into this one.
    clickCheckBox(); // off: nothing of the previous skin comes into this one
    EXPECT_FALSE(layer()->isDefaultImg());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(state(i)->seNormalImageName().startsWith(QLatin1String("up_")));
}

TEST_F(PageButtonPage, ALayerWithFewerPicturesLeavesTheMissingStatesInert)
{
    // No page exists yet, so it is built directly on a layer with two pictures.
    skin.open(withPageUp([](QVariantMap &layer) {
        layer.insert(QStringLiteral("Component"), QVariantList{QVariantMap{{QStringLiteral("ImgName"), QStringLiteral("up_0.png")}},
                                                               QVariantMap{{QStringLiteral("ImgName"), QStringLiteral("up_1.png")}}});
    }));
    // An ASSERT and not an EXPECT: the lines below use state(1), and the test should stop here if
    // the layer does not have the expected size.
    ASSERT_EQ(layer()->imageNodes().size(), 2);
    EXPECT_EQ(page().stateNode(1), state(1));
    // Asks the page and not state(2), because the layer's list has no element 2.
    EXPECT_TRUE(page().stateNode(2).isNull());
    EXPECT_TRUE(page().stateNode(3).isNull());
    EXPECT_TRUE(wells(3)->normalWell()->disable());
    EXPECT_FALSE(wells(1)->normalWell()->disable());
    // On and off again: emptying and restoring both have to pass over the two missing states and
    // still bring back the names that exist.
    clickCheckBox();
    clickCheckBox();
    EXPECT_EQ(state(1)->seNormalImageName(), QStringLiteral("up_1.png"));
}

TEST_F(PageButtonPage, TheDrawnTwinRuleDiffersBetweenTheTwoPages)
{
    // Only the "@2x" name, and the picture drawn is its 1x form.
    for (const auto &button : {skin.candViewNode()->pageUpNode(), skin.candViewNode()->pageDownNode()}) {
        const auto picture = button->imageNodes().at(0);
        picture->setSeNormalImageName(QString());
        picture->setImgName(QString(picture->seRetinaImageName()).replace(QStringLiteral("@2x"), QString()));
    }
    const auto up = skin.candViewNode()->pageUpNode()->imageNodes().at(0);
    const auto down = skin.candViewNode()->pageDownNode()->imageNodes().at(0);
    // Both pages are made here and not through the fixture, so that the same starting state can be
    // given to each rule.
    ZVPageUpViewController upPage;
    ZVPageDownViewController downPage;
    upPage.updateImageName(up);
    downPage.updateImageName(down);
    // The page-up rule accepts the 1x twin of the "@2x" name as a valid drawn name, even though no
    // 1x name is stored, and leaves it.
    EXPECT_EQ(up->imgName(), QStringLiteral("up_0.png"));
    // The page-down rule does not accept the twin and falls back to the name that is stored, the
    // "@2x" one.
    EXPECT_EQ(down->imgName(), QStringLiteral("down_0@2x.png"));

    // Both names and a drawn name that is neither: the 1x name on an ordinary screen.
    up->setSeNormalImageName(QStringLiteral("up_0.png"));
    // A name unrelated to both stored ones, so the twin rule cannot apply and the choice falls to
    // the screen.
    up->setImgName(QStringLiteral("elsewhere.png"));
    upPage.updateImageName(up);
    EXPECT_EQ(up->imgName(), QStringLiteral("up_0.png"));
}

TEST_F(PageButtonPage, TheImportTabSwitchOnlyWhileShown)
{
    auto *tabs = outlet<ZVCustomTabBar>(&page(), "settingTabBar");
    // Moves away from the import tab, index 0, so that a jump back to it can be seen.
    tabs->selectButtonAtIndex(1);
    page().setHidden(true);
    NotificationCenter::defaultCenter().post(appearancenotification::kSkinReceiveImage);
    // While hidden the page ignores the notification and stays on tab 1. Otherwise an image meant
    // for another page would change this one's tab.
    EXPECT_EQ(page().shownTab(), 1);
    page().setHidden(false);
    NotificationCenter::defaultCenter().post(appearancenotification::kSkinReceiveImage);
    EXPECT_EQ(page().shownTab(), 0);
}

TEST_F(PageButtonPage, ScreenshotOfTheFourStates)
{
    page().show();
    const QImage shot = appearancetest::snapshot(&page());
    appearancetest::saveSnapshot(shot, QStringLiteral("page-up-page"));
    EXPECT_EQ(shot.pixel(3, 3), qRgb(29, 30, 34));
    for (int i = 0; i < 4; ++i) {
        // Each state's 1x picture (20 x 20, blue) in its well.
        const QRect well = wells(i)->normalWell()->geometry().translated(wells(i)->geometry().topLeft()).translated(0, 25);
        bool blue = false;
        // Searches the well for the exact colour, since the place of the picture inside it is not
        // assumed, and stops at the first match.
        for (int y = well.top(); y < well.bottom() && !blue; ++y) {
            for (int x = well.left(); x < well.right() && !blue; ++x)
                blue = shot.pixel(x, y) == qRgb(60, 60, 200);
        }
        EXPECT_TRUE(blue) << kWells[i];
    }
    // A page of its own for the other button. It is checked through the file name in its first
    // well, and its picture is saved for viewing.
    ZVPageDownViewController down;
    down.resize(802, 260);
    down.show();
    appearancetest::saveSnapshot(appearancetest::snapshot(&down), QStringLiteral("page-down-page"));
    EXPECT_EQ(outlet<ZVDragDropView>(&down, "normalImgSettingView")->normalWell()->fileName(), QStringLiteral("down_0.png"));
}

// A plain TEST, since the view is drawn on its own and needs neither skin nor page.
TEST(CandPositionShowView, DrawsADashedBoxWithItsHint)
{
    ZVCandPositionShowView view;
    view.resize(113, 86);
    const QImage shot = view.grab().toImage();
    appearancetest::saveSnapshot(shot, QStringLiteral("position-show-view"));
    // Row 70 lies below the rows searched for the hint, so the plain background is expected here.
    EXPECT_EQ(shot.pixel(40, 70), qRgb(45, 48, 50));
    int outline = 0, gaps = 0;
    // Samples 90 pixels along the top row, leaving out the corners. A red value between 80 and 130
    // counts as outline and the rest as gap.
    for (int x = 10; x < 100; ++x) {
        const QRgb p = shot.pixel(x, 0);
        (qRed(p) > 80 && qRed(p) < 130 ? outline : gaps)++;
    }
    // A solid line would give about 90 outline pixels and no gaps, and a missing line the reverse,
    // so both counts must pass 20.
    EXPECT_GT(outline, 20); // dashes, not a solid line
    EXPECT_GT(gaps, 20);
    int white = 0;
    // Rows 30 to 55 form the middle band where the hint is drawn. Counting bright pixels shows
    // that text is there without depending on the shapes of its letters.
    for (int y = 30; y < 56; ++y) {
        for (int x = 5; x < 108; ++x)
            white += qRed(shot.pixel(x, y)) > 200;
    }
    EXPECT_GT(white, 20);
}

} // namespace
