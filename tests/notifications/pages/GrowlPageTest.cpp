/*
 * Checks the editors for growl and humming states: choosing a state, editing it through the
 * controls, importing pictures, resetting, hiding the text and playing animations. StatePage adds
 * row selection, typing and coordinate conversion to the common editor fixture, and both page
 * types use it. Single edits run as a parameterised test: a table pairs a step function with the
 * key paths it may change, and observers on the three growl states record what really changed.
 * Tests read the result from the skin's nodes as well as from the page, because the stage may show
 * a corrected position that the skin does not hold. The picture cache, font panel and undo stack
 * are shared objects.
 */
#include "PageFixture.h"

#include "NotiGrowlViewController.h"
#include "NotiHummingViewController.h"
#include "SENotiTableView.h"
#include "ZVAttrStrKitView.h"
#include "ZVColorPickerView.h"
#include "ZVDragDropImageView.h"
#include "ZVDragDropView.h"
#include "ZVFontPanel.h"
#include "ZVPictureButton.h"
#include "ZVShowTextView.h"
#include "ZVStageScrollView.h"
#include "ZVStateArrayController.h"

#include "KeyValueObserving.h"
#include "TestClock.h"
#include "Value.h"
#include "WindowHost.h"

#include <QApplication>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Members of the base are reached through this-> because the base class depends on the template
// parameter and its names are not looked up otherwise.
template <typename Page>
class StatePage : public EditorPage<Page>
{
public:
    void TearDown() override
    {
        // The replacement for the open panel is static and would outlast the test, so it is
        // emptied before the page goes away.
        ZVDragDropImageView::setOpenPanelForTesting({});
        EditorPage<Page>::TearDown();
    }

    void select(int row)
    {
        // Goes through the table's selection model, so the page learns of the choice as it would
        // from a click. ClearAndSelect drops the former row, leaving one state selected.
        this->page->tableView()->selectionModel()->setCurrentIndex(this->page->modeArrayController()->index(row),
                                                                   QItemSelectionModel::ClearAndSelect);
    }
    void type(QLineEdit *field, const QString &text)
    {
        // Selecting the old text first makes the typed characters replace it instead of being
        // added to it; Return then ends the edit.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Where a point of the notification view lies on the host, y down.
    QPointF onHost(Point inNotification)
    {
        // The argument has y up from the notification's bottom edge. With a stage 400 high and a
        // frame at y 220, a point at y 10 lands at 400 - 220 - 10 = 170 from the top.
        const Rect frame = this->page->notificationView()->frame();
        const double stageHeight = this->page->movableShowView()->bounds().size.height;
        return QPointF(frame.origin.x + inNotification.x, stageHeight - frame.origin.y - inNotification.y);
    }
};

using GrowlPage = StatePage<NotiGrowlViewController>;
using HummingPage = StatePage<NotiHummingViewController>;

TEST_F(GrowlPage, ListsTheStatesAndChoosingOneShowsItsEditorAndPreviewWithoutWritingTheSkin)
{
    EXPECT_EQ(page->stateList().size(), 3);
    EXPECT_EQ(page->currentState(), growl(0));
    select(2);
    // Slot 2 differs from the others in each value checked below: its picture names and colour, x
    // position 10 + 2 = 12 and font size 14 + 2 = 16.
    EXPECT_EQ(page->currentState(), growl(2));
    EXPECT_EQ(page->normalPicName(), QStringLiteral("growl2.png"));
    EXPECT_EQ(page->biggerPicName(), QStringLiteral("growl2@2x.png"));
    EXPECT_EQ(page->importView()->normalWell()->fileName(), QStringLiteral("growl2.png"));
    EXPECT_FALSE(page->movableShowScrollView()->isVisibleTo(page.get())) << "the wells stand in for the stage";

    showTab(2);
    EXPECT_EQ(page->upTextField()->text(), QStringLiteral("8"));
    EXPECT_EQ(page->leftTextField()->text(), QStringLiteral("12"));
    EXPECT_TRUE(page->movableShowScrollView()->isVisibleTo(page.get()));
    // The notification stands 120 points in from the stage's right and top edges.
    const Size stage = page->movableShowView()->bounds().size;
    // The picture is 120 x 60, so with the margin of 120 the origin lies 240 from the right edge
    // and 180 below the top.
    EXPECT_EQ(page->notificationView()->frame(), Rect(stage.width - 240, stage.height - 180, 120, 60));
    // The colour identifies the state, which proves that the preview belongs to slot 2 and not to
    // the one selected at first.
    EXPECT_EQ(page->notificationView()->renderedBackground().qimage().pixelColor(5, 5), pagefixture::stateColor(2));
    EXPECT_EQ(page->textView()->frame().origin.x, 12);

    showTab(1);
    EXPECT_EQ(page->fontButton()->text(), ZVFontPanel::fontStrFromFont(Font::systemFont(16)));
    EXPECT_EQ(undoCount(), 0) << "looking at a state writes nothing";
}

TEST_F(GrowlPage, APositionOutsideThePictureIsPulledInsideOnlyOnTheStage)
{
    // x 500 is right of the 120 point wide picture and y -40 is above it, so the text must end up
    // in the top right corner.
    growl(1)->setTextPos(Point{500, -40});
    ZVUndoStack::sharedInstance()->clear();
    select(1);
    showTab(2);
    const Size text = page->textView()->frame().size;
    // Frames have y up, so touching the top edge means an origin of 60 minus the text height.
    EXPECT_EQ(page->textView()->frame().origin, (Point{120 - text.width, 60 - text.height}));
    EXPECT_EQ(growl(1)->textPos(), (Point{500, -40})) << "the skin keeps what it says";
    EXPECT_EQ(page->leftTextField()->text(), QStringLiteral("500"));
    EXPECT_EQ(undoCount(), 0);
}

// One edit of the current state through the page's controls, and the key paths of the state it
// changes.
struct Edit
{
    // Also used as the test's name suffix, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char *what;
    // Order counts, since the list is compared with the changes in the order they arrive.
    QStringList keyPaths;
    // The parameter type also declares GrowlEdits, which is defined only further down and needs
    // Edit complete for its own base class.
    std::function<void(class GrowlEdits &)> run;
};

class GrowlEdits : public GrowlPage, public testing::WithParamInterface<Edit>
{
};

// The steps expect slot 1 to be selected and untouched: text at (11, 8), white 15 point text,
// animation codes 103 and 104. They check values and controls; the test that runs them checks
// which key paths changed.
struct EditSteps
{
    static void font(GrowlEdits &t)
    {
        t.showTab(1);
        QTest::mouseClick(t.page->fontButton(), Qt::LeftButton);
        // The choice is made on the panel's dialog after the button click, since that click makes
        // the text style of this page the one the panel changes.
        ZVFontPanel::sharedFontPanel()->dialog()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 21));
        EXPECT_EQ(TextAttributes::fontOf(t.growl(1)->textAttrDict()).pointSize(), 21);
        EXPECT_TRUE(t.page->fontButton()->text().endsWith(QStringLiteral("21pt")));
    }
    static void color(GrowlEdits &t)
    {
        t.showTab(1);
        t.page->colorPicker()->setColor(Color::calibratedRGB(1, 0, 0, 1));
        EXPECT_EQ(t.growl(1)->textAttrDict().value(TextAttributes::foregroundColor).value<Color>(),
                  Color::calibratedRGB(1, 0, 0, 1));
    }
    static void typedPosition(GrowlEdits &t)
    {
        t.showTab(2);
        // Only y is typed; x keeps its 11, so a single field must not overwrite the other
        // coordinate.
        t.type(t.page->upTextField(), QStringLiteral("20"));
        EXPECT_EQ(t.growl(1)->textPos(), (Point{11, 20}));
    }
    static void stepButton(GrowlEdits &t)
    {
        t.showTab(2);
        // Button 3 takes one point off x: 11 becomes 10 and y stays 8.
        QTest::mouseClick(t.page->stepButton(3), Qt::LeftButton);
        EXPECT_EQ(t.growl(1)->textPos(), (Point{10, 8}));
    }
    static void arrowKey(GrowlEdits &t)
    {
        t.showTab(2);
        // The up arrow adds one to the number in the field, even in the field for x: 11 becomes
        // 12.
        QTest::keyClick(t.page->leftTextField(), Qt::Key_Up);
        EXPECT_EQ(t.growl(1)->textPos(), (Point{12, 8}));
        EXPECT_EQ(t.page->leftTextField()->text(), QStringLiteral("12"));
    }
    static void lettersInAField(GrowlEdits &t)
    {
        t.showTab(2);
        // Text that is no number counts as 0 and is still written, while y stays as it was.
        t.type(t.page->leftTextField(), QStringLiteral("ab"));
        EXPECT_EQ(t.growl(1)->textPos(), (Point{0, 8}));
    }
    static void dragText(GrowlEdits &t)
    {
        t.showTab(2);
        const Point origin = t.page->textView()->frame().origin;
        const double h = t.page->textView()->frame().size.height;
        // Grab the text's middle and move it 7 right and 5 down.
        t.dragOnStage(t.onHost(Point{origin.x + 2, origin.y + h / 2}), QPointF(7, 5));
        // The start (11, 8) plus the move (7, 5) gives (18, 13); both have y down, so nothing is
        // flipped.
        EXPECT_EQ(t.growl(1)->textPos(), (Point{18, 13}));
        EXPECT_EQ(t.page->upTextField()->text(), QStringLiteral("13"));
    }
    static void animationStyle(GrowlEdits &t)
    {
        t.showTab(3);
        QTest::mouseClick(t.page->animTabBar()->tabButtons().at(3), Qt::LeftButton);
        // Growl codes start at 101 and go up in pairs: index 3 gives 101 + 2 * 3 = 107 in and 108
        // out.
        EXPECT_EQ(t.growl(1)->animIn(), 107);
        EXPECT_EQ(t.growl(1)->animOut(), 108);
        EXPECT_TRUE(t.page->movableShowView()->isAnimating());
    }
};

// Notification states are not recorded for undo: an edit changes its key paths of the current
// state, marks the skin modified and leaves the undo stack as it was.
TEST_P(GrowlEdits, WriteTheirKeyPathsOfTheCurrentStateAndMarkTheSkinModified)
{
    const Edit &edit = GetParam();
    // Selection comes before the mark is cleared and before the observers exist, so neither can
    // pick up anything from choosing the state.
    select(1);
    ZVUndoStack::sharedInstance()->setNeedSave(false);
    QStringList changed;
    // Declared after the list of changes and so destroyed before it, because the callbacks keep a
    // reference to that list.
    std::vector<KVObservation> observations;
    for (const QString &keyPath : {QStringLiteral("textAttrDict"), QStringLiteral("textPos"), QStringLiteral("animIn"),
                                   QStringLiteral("animOut"), QStringLiteral("imgNode.seNormalImageName"),
                                   QStringLiteral("imgNode.seRetinaImageName")}) {
        // Watching the three slots, and not just the selected one, shows edits that reach the
        // wrong state.
        for (int slot = 0; slot < 3; ++slot) {
            // Slot and key path are captured by value, since the loop variables are gone when the
            // callback runs.
            observations.push_back(kvo::observe(growl(slot).data(), keyPath, KVONew | KVOOld, [&, slot, keyPath](const KVChange &c) {
                // Writing an equal value is no change, and a key path already listed is not added
                // again. Slot 1 adds the bare path; slots 0 and 2 add a prefixed one, which
                // matches no entry of the table.
                if (!value::isEqual(c.newValue, c.oldValue) && !changed.contains(keyPath))
                    changed.append(slot == 1 ? keyPath : QStringLiteral("another state's ") + keyPath);
            }));
        }
    }

    edit.run(*this);
    EXPECT_EQ(changed, edit.keyPaths);
    EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave());
    EXPECT_EQ(undoCount(), 0);
}

// The animation row lists two key paths because one click sets both codes, the incoming one first.
const Edit kEdits[] = {
    {"font", {QStringLiteral("textAttrDict")}, EditSteps::font},
    {"color", {QStringLiteral("textAttrDict")}, EditSteps::color},
    {"typedPosition", {QStringLiteral("textPos")}, EditSteps::typedPosition},
    {"stepButton", {QStringLiteral("textPos")}, EditSteps::stepButton},
    {"arrowKey", {QStringLiteral("textPos")}, EditSteps::arrowKey},
    {"lettersInAField", {QStringLiteral("textPos")}, EditSteps::lettersInAField},
    {"dragText", {QStringLiteral("textPos")}, EditSteps::dragText},
    {"animationStyle", {QStringLiteral("animIn"), QStringLiteral("animOut")}, EditSteps::animationStyle},
};

INSTANTIATE_TEST_SUITE_P(Controls, GrowlEdits, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<Edit> &info) { return std::string(info.param.what); });

TEST_F(GrowlPage, AnImportedPictureShowsAtOnceAndItsNameGoesIntoTheState)
{
    // A new 1x picture that matches the state's "@2x" one.
    const QString fresh = picture(QStringLiteral("fresh-source.png"), 120, 60, QColor(250, 200, 0));
    // Stands in for the file dialog: the click on the well gets this path at once instead of
    // waiting for a user.
    ZVDragDropImageView::setOpenPanelForTesting([fresh] { return fresh; });
    QTest::mouseClick(page->importView()->normalWell(), Qt::LeftButton);

    // The page picks the stored name itself, so the test reads it back and requires only that it
    // is not the old one.
    const QString name = page->importView()->normalWell()->fileName();
    EXPECT_NE(name, QStringLiteral("growl0.png"));
    EXPECT_EQ(growl(0)->imgNode()->seNormalImageName(), name);
    EXPECT_EQ(ZVNotiImageCache::sharedCache().growlImage(0).qimage().pixelColor(0, 0), QColor(250, 200, 0))
        << "the picture shows before its file reaches the skin folder";
    showTab(2);
    EXPECT_EQ(page->notificationView()->renderedBackground().qimage().pixelColor(5, 5), QColor(250, 200, 0));
    EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave());
}

TEST_F(GrowlPage, ApplyToAllGivesEveryStateThePicturesOfTheCurrentOne)
{
    // Importing first gives slot 0 a picture held in the cache, so both the names and the cached
    // images have something to pass on.
    const QString fresh = picture(QStringLiteral("fresh-source.png"), 120, 60, QColor(250, 200, 0));
    ZVDragDropImageView::setOpenPanelForTesting([fresh] { return fresh; });
    QTest::mouseClick(page->importView()->normalWell(), Qt::LeftButton);
    const QString name = growl(0)->imgNode()->seNormalImageName();

    QTest::mouseClick(page->shareBGButton(), Qt::LeftButton);
    for (int slot = 1; slot < 3; ++slot) {
        EXPECT_EQ(growl(slot)->imgNode()->seNormalImageName(), name) << slot;
        // The imported 1x picture replaced only the normal name, so the twin handed to the others
        // is still slot 0's original.
        EXPECT_EQ(growl(slot)->imgNode()->seRetinaImageName(), QStringLiteral("growl0@2x.png")) << slot;
        EXPECT_EQ(ZVNotiImageCache::sharedCache().growlImage(slot), ZVNotiImageCache::sharedCache().growlImage(0));
    }
    // Slot 1 still has its own x of 10 + 1 = 11: pictures are shared, layout is not.
    EXPECT_EQ(growl(1)->textPos(), (Point{11, 8})) << "positions are not pulled into the new picture";
    EXPECT_EQ(page->currentState(), growl(0));
    showTab(2);
    EXPECT_EQ(page->notificationView()->renderedBackground().qimage().pixelColor(5, 5), QColor(250, 200, 0))
        << "the preview shows the selected state";

    // With nothing imported for the current state the others lose theirs.
    select(2);
    // Removes the cached picture of slot 2 while its names stay, so the button now passes on an
    // empty image.
    ZVNotiImageCache::sharedCache().setGrowlImage(Image(), 2);
    QTest::mouseClick(page->shareBGButton(), Qt::LeftButton);
    EXPECT_TRUE(ZVNotiImageCache::sharedCache().growlImage(0).isNull());
    EXPECT_TRUE(ZVNotiImageCache::sharedCache().growlImage(1).isNull());
}

TEST_F(GrowlPage, AStateOnTheBuiltInPictureLeavesTheWellsEmpty)
{
    // The name is changed before the row is selected, so the page meets it when it first loads
    // this state.
    growl(1)->imgNode()->setSeNormalImageName(QStringLiteral("growl_def.png"));
    select(1);
    EXPECT_TRUE(page->normalPicName().isEmpty());
    EXPECT_TRUE(page->importView()->normalWell()->dragInImg().isNull());
    EXPECT_TRUE(page->importView()->biggerWell()->dragInImg().isNull());
}

TEST_F(GrowlPage, ResetsTakeTheStyleAndPositionAsFirstLoaded)
{
    select(1);
    showTab(1);
    page->colorPicker()->setColor(Color::calibratedRGB(1, 0, 0, 1));
    QTest::mouseClick(page->fontButton(), Qt::LeftButton);
    ZVFontPanel::sharedFontPanel()->dialog()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 30));
    QTest::mouseClick(page->fontResetButton(), Qt::LeftButton);
    // Slot 1 was loaded with white text of 14 + 1 = 15 points; one click undoes both the colour
    // and the font.
    EXPECT_EQ(growl(1)->textAttrDict(), pagefixture::textStyle(Color::calibratedRGB(1, 1, 1, 1), 15));

    showTab(2);
    type(page->upTextField(), QStringLiteral("40"));
    QTest::mouseClick(page->positionResetButton(), Qt::LeftButton);
    // Only y was edited, to 40, yet the position is compared whole: (11, 8) is the first reading
    // of slot 1.
    EXPECT_EQ(growl(1)->textPos(), (Point{11, 8}));
    EXPECT_EQ(page->upTextField()->text(), QStringLiteral("8"));

    // A state the skin did not have when it was loaded has nothing to go back to.
    ZVUndoManager::sharedUndoManager()->defaultSkinData()->setGrowlArr(ZVSkinData().growlArr());
    type(page->upTextField(), QStringLiteral("40"));
    QTest::mouseClick(page->positionResetButton(), Qt::LeftButton);
    // The typed 40 survives the reset, since no earlier value is known.
    EXPECT_EQ(growl(1)->textPos(), (Point{11, 40}));
}

TEST_F(GrowlPage, ANewShorterListKeepsTheSelectionOnItsLastStateAndAnEmptyOneShowsNothing)
{
    select(2);
    showTab(2);
    // A new skin's array can be indexed but lists no state; filling its first two places makes a
    // list of two.
    QVariantList fewer = ZVSkinData().growlArr();
    fewer[0] = QVariant::fromValue(growl(0));
    fewer[1] = QVariant::fromValue(growl(1));
    skinObject->skinData()->setGrowlArr(fewer);
    EXPECT_EQ(page->stateList().size(), 2);
    // Row 2 no longer exists, so the selection falls back to the last row, 1, and the fields
    // reload from that state.
    EXPECT_EQ(page->selectIndex(), 1);
    EXPECT_EQ(page->currentState(), growl(1));
    EXPECT_EQ(page->upTextField()->text(), QStringLiteral("8"));

    skinObject->skinData()->setGrowlArr(ZVSkinData().growlArr());
    EXPECT_TRUE(page->stateList().isEmpty());
    EXPECT_FALSE(page->currentState());
    EXPECT_TRUE(page->notificationView()->isHidden());
    // With no current state, typing, reset and sharing have nothing to act on; reaching the end of
    // the test is the check.
    type(page->upTextField(), QStringLiteral("3"));
    QTest::mouseClick(page->positionResetButton(), Qt::LeftButton);
    QTest::mouseClick(page->shareBGButton(), Qt::LeftButton);
}

TEST_F(GrowlPage, HidingTheTextShowsTheBarePicturesAndDisablesTheTextControls)
{
    QTest::mouseClick(page->showTextCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(skinObject->growlTextHidden());
    EXPECT_FALSE(page->showTextCheckBox()->isSelected());
    // With the text hidden, the composed preview equals the plain picture.
    EXPECT_EQ(ZVNotiUtil::getShowImageByNode(growl(0)), ZVNotiUtil::getImageByNode(growl(0)));
    showTab(1);
    EXPECT_FALSE(page->fontButton()->isEnabled());
    EXPECT_FALSE(page->colorPicker()->enabled());
    showTab(2);
    EXPECT_FALSE(page->upTextField()->isEnabled());
    EXPECT_FALSE(page->leftTextField()->isEnabled());
    // Buttons 0 to 3 move the text, so they are disabled along with the two fields.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(page->stepButton(i)->isEnabled()) << i;
    EXPECT_EQ(page->textView()->frame().size, (Size{0, 0}));

    QTest::mouseClick(page->showTextCheckBox(), Qt::LeftButton);
    EXPECT_FALSE(skinObject->growlTextHidden());
    EXPECT_TRUE(page->upTextField()->isEnabled());
}

TEST_F(GrowlPage, TheAnimationTabPlaysTheStatesOwnCodesWithoutRewritingThem)
{
    // 103 and 110 are no pair that a tab would write, so a page that rewrote the codes on display
    // would turn 110 into 104.
    growl(1)->setAnimIn(103);
    growl(1)->setAnimOut(110);
    ZVUndoStack::sharedInstance()->setNeedSave(false);
    select(1);
    showTab(3);
    // The incoming code alone picks the tab: (103 - 101) / 2 = 1.
    EXPECT_EQ(page->animTabBar()->currentButton(), page->animTabBar()->tabButtons().at(1));
    EXPECT_TRUE(page->movableShowView()->isAnimating());
    EXPECT_EQ(page->movableShowView()->animationPair(), (ZVNotiUtil::AnimationPair{103, 110}));
    EXPECT_EQ(growl(1)->animOut(), 110);
    EXPECT_FALSE(ZVUndoStack::sharedInstance()->needSave());

    showTab(0);
    EXPECT_FALSE(page->movableShowView()->isAnimating()) << "leaving the tab stops the loop";

    // Code 0 belongs to no style, so nothing plays and no button may stay lit from the state shown
    // before.
    growl(2)->setAnimIn(0);
    select(2);
    showTab(3);
    EXPECT_FALSE(page->movableShowView()->isAnimating());
    for (ZVCustomTabButton *button : page->animTabBar()->tabButtons())
        EXPECT_FALSE(button->isActive());
}

TEST_F(HummingPage, PlacesTheNotificationByTheStagesCursorAndDragsItThere)
{
    showTab(2);
    const Size stage = page->movableShowView()->bounds().size;
    // humming0 is 60 x 40 with the cursor offset (0, 3): its top-left corner 3 below (114, 156).
    EXPECT_EQ(page->notificationView()->frame(), Rect(114, stage.height - 156 - 40 - 3, 60, 40));
    EXPECT_EQ(page->movableShowView()->twoLinesPoint(), (Point{114, 156}));
    EXPECT_EQ(page->cursorUpTextField()->text(), QStringLiteral("3"));

    // A press on the picture away from the text drags the whole notification.
    dragOnStage(onHost(Point{55, 3}), QPointF(10, 20));
    EXPECT_EQ(humming(0)->cursorOffset(), (Point{10, 23}));
    EXPECT_EQ(page->cursorLeftTextField()->text(), QStringLiteral("10"));
    EXPECT_EQ(humming(0)->textPos(), (Point{6, 4}));

    type(page->cursorLeftTextField(), QStringLiteral("-4"));
    EXPECT_EQ(humming(0)->cursorOffset(), (Point{-4, 23}));
    // A negative offset is accepted and moves the picture left of the cursor: 114 - 4 = 110.
    EXPECT_EQ(page->notificationView()->frame().origin.x, 110);
}

TEST_F(HummingPage, HiddenTextLeavesTheCursorControlsEnabledAndResetsTakeBothPositions)
{
    QTest::mouseClick(page->showTextCheckBox(), Qt::LeftButton);
    showTab(2);
    EXPECT_FALSE(page->upTextField()->isEnabled());
    EXPECT_TRUE(page->cursorUpTextField()->isEnabled());
    EXPECT_TRUE(page->cursorLeftTextField()->isEnabled());
    // Buttons 4 to 7 move the picture against the cursor and do not depend on the text being
    // shown.
    for (int i = 4; i < 8; ++i)
        EXPECT_TRUE(page->stepButton(i)->isEnabled()) << i;

    QTest::mouseClick(page->stepButton(6), Qt::LeftButton);
    // Written to the node directly, because the text's own controls are disabled now; the reset
    // must still restore it.
    humming(0)->setTextPos(Point{30, 30});
    QTest::mouseClick(page->positionResetButton(), Qt::LeftButton);
    EXPECT_EQ(humming(0)->textPos(), (Point{6, 4}));
    EXPECT_EQ(humming(0)->cursorOffset(), (Point{0, 3}));
}

} // namespace
