/*
 * Checks the shadow settings page against a live shadow node in both directions: user gestures on
 * the page must reach the node, and changes to the node must reach the controls. The fixture opens
 * a skin, takes the shadow node of its background and hands it to the page before a test body
 * runs. Tests then act through the controls, found by name, and compare three things: the node's
 * values, what the controls show and the depth of the shared undo stack. The expected numbers
 * build on the node's starting values, radius 6, offset (2, -3) and opacity 50 %, so changing the
 * sample skin's shadow means changing them here too.
 */
#include "AppearanceTestSupport.h"
#include "KeyValueCoding.h"
#include "ZVBGLayerNode.h"
#include "ZVCandViewNode.h"
#include "ZVColorPickerView.h"
#include "ZVPictureButton.h"
#include "ZVShadowAdjustViewController.h"
#include "ZVShadowDragAdjustView.h"
#include "ZVSlider.h"
#include "ZVTextField.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using appearancetest::drag;
using appearancetest::inControl;
using appearancetest::undoDepth;

// One edit as the user makes it: the whole text typed (or pasted) into a number field.
void type(ZVTextField *field, const QString &text)
{
    // The inner widget has to be a QLineEdit; any other type makes the cast null and the next line
    // dereferences it.
    auto *line = qobject_cast<QLineEdit *>(field->textField());
    line->setText(text);
    // QLineEdit::setText does not emit textEdited, the signal for user typing, so the field's
    // change handler is called by hand. The text arrives in one piece, which makes it one edit,
    // not one per character.
    field->controlTextDidChange();
}

// The page's controls, found by their names.
struct Outlets
{
    // Lookup happens at construction, so an instance can be built on the spot from a page alone.
    // The edit lambdas below rely on this, since they receive the page and not the fixture.
    explicit Outlets(const QWidget &page)
        : radius(appearancetest::outlet<ZVTextField>(&page, "radius")),
          xField(appearancetest::outlet<ZVTextField>(&page, "xField")),
          yField(appearancetest::outlet<ZVTextField>(&page, "yField")),
          alphaField(appearancetest::outlet<ZVTextField>(&page, "alphaField")),
          colorPicker(appearancetest::outlet<ZVColorPickerView>(&page, "colorPicker")),
          dragAdjuster(appearancetest::outlet<ZVShadowDragAdjustView>(&page, "dragAdjuster")),
          slider(appearancetest::outlet<ZVSlider>(&page, "slider")),
          shadowCheck(appearancetest::outlet<QCheckBox>(&page, "shadowCheck")),
          xLabel(appearancetest::outlet<QLabel>(&page, "xLabel"))
    {
    }
    // Borrowed pointers to the page's own widgets; they dangle once the page is destroyed.
    ZVTextField *radius, *xField, *yField, *alphaField;
    ZVColorPickerView *colorPicker;
    ZVShadowDragAdjustView *dragAdjuster;
    ZVSlider *slider;
    QCheckBox *shadowCheck;
    QLabel *xLabel;
};

class ShadowPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skin must be open before its node tree is walked on the next line, and the node must
        // exist before the page is given it.
        skin.open();
        node = skin.candViewNode()->bgNode()->shadowNode();
        page.setShadowNode(node);
        page.resize(802, 230);
    }
    appearancetest::SkinFixture skin;
    QSharedPointer<ZVShadowNode> node;
    ZVShadowAdjustViewController page;
    // Initialised from page, so it must stay declared after it: members are constructed in
    // declaration order.
    Outlets outlets{page};
    Outlets &ui() { return outlets; }
};

TEST_F(ShadowPage, ShowsTheNodesValues)
{
    EXPECT_EQ(ui().radius->intValue(), 6);
    EXPECT_EQ(ui().xField->intValue(), 2);
    EXPECT_EQ(ui().yField->intValue(), -3);
    EXPECT_EQ(ui().alphaField->intValue(), 50);
    EXPECT_EQ(ui().slider->value(), 50);
    EXPECT_EQ(ui().colorPicker->color(), node->color());
    EXPECT_EQ(ui().dragAdjuster->centerPoint(), (Point{2, -3}));
    EXPECT_EQ(ui().dragAdjuster->outerRadius(), 17); // the ring is the radius plus 11
    EXPECT_TRUE(ui().shadowCheck->isChecked());
    EXPECT_TRUE(ui().dragAdjuster->enable());
}

TEST_F(ShadowPage, ShowingANodeWritesNothingToIt)
{
    // Values beyond what the page's own edits allow are shown as they are.
    auto wide = QSharedPointer<ZVShadowNode>::create();
    wide->setAvailable(true);
    wide->setRadius(60);
    wide->setOffset(Point{100.5, -80});
    wide->setColor(Color::calibratedRGB(0.2, 0.4, 0.6, 0.333));
    // Counting starts after the setters above, so only assignments caused by showing the node are
    // seen. The undo depth is sampled at the same point for the same reason.
    appearancetest::AssignmentCounter writes(wide.data(), {"available", "radius", "offset", "color"});
    const qsizetype depth = undoDepth();
    page.setShadowNode(wide);
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(undoDepth(), depth);
    EXPECT_EQ(ui().radius->intValue(), 60);
    // The radius plus 11 would be 71, but the ring stops at 70 while the field and the node keep
    // 60. The display is limited without the model being touched.
    EXPECT_EQ(ui().dragAdjuster->outerRadius(), 70);
    // The field shows whole numbers, so 100.5 reads as 100, and opacity 0.333 reads as 33 below.
    // The cross keeps the fraction.
    EXPECT_EQ(ui().xField->intValue(), 100);
    EXPECT_EQ(ui().yField->intValue(), -80);
    EXPECT_EQ(ui().alphaField->intValue(), 33);
    EXPECT_EQ(ui().dragAdjuster->centerPoint(), (Point{100.5, -80}));
    EXPECT_EQ(wide->radius(), 60);
    EXPECT_EQ(wide->offset(), (Point{100.5, -80}));

    // The first edit of the user is limited and written.
    type(ui().xField, QStringLiteral("10"));
    // Only the edited coordinate is limited: y stays at -80, although a y typed by the user would
    // be held to -60.
    EXPECT_EQ(wide->offset(), (Point{10, -80}));
}

// One way of editing a value, with the node property it should change. The expected value is
// compared with the node, and the shown value is compared before the edit and after undo, so an
// undo that restores the node but leaves the control stale is caught.
struct EditCase
{
    const char *what;
    std::function<void(ZVShadowAdjustViewController &)> edit;
    const char *keyPath;
    QVariant expected;
    // What the page's controls show of that value.
    std::function<QVariant(ZVShadowAdjustViewController &)> shown;
};

TEST_F(ShadowPage, EachControlWritesItsValueAsOneUndoStep)
{
    // Copied before any edit, with opacity 0.5; the opacity cases expect this colour with only its
    // alpha changed to 0.8.
    const Color half = node->color();
    const EditCase cases[] = {
        {"radius field", [](auto &p) { type(Outlets(p).radius, QStringLiteral("20")); }, "radius", qint64(20),
         [](auto &p) { return QVariant(Outlets(p).radius->intValue()); }},
        {"x field", [](auto &p) { type(Outlets(p).xField, QStringLiteral("30")); }, "offset",
         QVariant::fromValue(Point{30, -3}), [](auto &p) { return QVariant(Outlets(p).xField->intValue()); }},
        {"y field", [](auto &p) { type(Outlets(p).yField, QStringLiteral("-20")); }, "offset",
         QVariant::fromValue(Point{2, -20}), [](auto &p) { return QVariant(Outlets(p).yField->intValue()); }},
        {"opacity field", [](auto &p) { type(Outlets(p).alphaField, QStringLiteral("80")); }, "color",
         QVariant::fromValue(half.withAlpha(0.8)), [](auto &p) { return QVariant(Outlets(p).alphaField->intValue()); }},
        {"colour picker", [](auto &p) { Outlets(p).colorPicker->handleStringColor(QStringLiteral("#80336699")); },
         "color", QVariant::fromValue(Color::calibratedRGB(0.2, 0.4, 0.6, 0.5)),
         [](auto &p) { return QVariant::fromValue(Outlets(p).colorPicker->color()); }},
        {"cross in the drag control",
         [](auto &p) {
             auto *c = Outlets(p).dragAdjuster;
             // The press lands on the cross, which sits at the node's offset (2, -3). The last
             // point, (12, 7), becomes the new offset.
             drag(c, inControl(c, Point{2, -3}), {inControl(c, Point{8, 0}), inControl(c, Point{12, 7})});
         },
         "offset", QVariant::fromValue(Point{12, 7}),
         [](auto &p) { return QVariant::fromValue(Outlets(p).dragAdjuster->centerPoint()); }},
        {"ring in the drag control",
         [](auto &p) {
             auto *c = Outlets(p).dragAdjuster;
             // The ring has radius 17 around x = 2, so it is grabbed at x = 19. Ending at x = 27
             // makes the ring 25, and 25 - 11 gives a shadow radius of 14.
             drag(c, inControl(c, Point{19, -3}), {inControl(c, Point{24, -3}), inControl(c, Point{27, -3})});
         },
         "radius", qint64(14), [](auto &p) { return QVariant(Outlets(p).dragAdjuster->outerRadius() - 11); }},
        {"opacity slider",
         [](auto &p) {
             auto *s = Outlets(p).slider; // the knob's middle: 7 + value x (width - 14) / 100
             // The factor 0.86 is (100 - 14) / 100, so this assumes a slider 100 wide. Rounding
             // matters: 80 maps to 75.8 and is pressed at pixel 76, while truncating to 75 would
             // correspond to about 79.
             auto at = [](int value) { return QPoint(int(std::lround(7 + value * 0.86)), 10); };
             drag(s, at(50), {at(60), at(70), at(80)});
         },
         "color", QVariant::fromValue(half.withAlpha(0.8)), [](auto &p) { return QVariant(Outlets(p).slider->value()); }},
        {"check box", [](auto &p) { QTest::mouseClick(Outlets(p).shadowCheck, Qt::LeftButton, {}, QPoint(8, 12)); }, "available", false,
         [](auto &p) { return QVariant(Outlets(p).radius->enable()); }},
    };
    // Each case is undone before the next begins, so all of them start from the node's original
    // values and their order does not matter.
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant before = kvc::valueForKeyPath(node.data(), QLatin1String(c.keyPath));
        const QVariant shownBefore = c.shown(page);
        const qsizetype depth = undoDepth();
        c.edit(page);
        EXPECT_TRUE(value::isEqual(kvc::valueForKeyPath(node.data(), QLatin1String(c.keyPath)), c.expected))
            << value::describe(kvc::valueForKeyPath(node.data(), QLatin1String(c.keyPath))).toStdString();
        // The depth may grow by more than one, because a gesture can put markers on the stack as
        // well. That the edit is a single step follows from one undo bringing the depth back.
        EXPECT_GT(undoDepth(), depth);
        appearancetest::undo();
        EXPECT_EQ(undoDepth(), depth);
        EXPECT_TRUE(value::isEqual(kvc::valueForKeyPath(node.data(), QLatin1String(c.keyPath)), before));
        EXPECT_TRUE(value::isEqual(c.shown(page), shownBefore)) << value::describe(c.shown(page)).toStdString();
    }
}

// The node is changed directly, bypassing the page's setters, so the controls can only follow by
// observing it.
TEST_F(ShadowPage, ModelChangesReachTheControls)
{
    node->setRadius(12);
    EXPECT_EQ(ui().radius->intValue(), 12);
    EXPECT_EQ(ui().dragAdjuster->outerRadius(), 23);
    node->setOffset(Point{7, 8});
    EXPECT_EQ(ui().xField->intValue(), 7);
    EXPECT_EQ(ui().yField->intValue(), 8);
    EXPECT_EQ(ui().dragAdjuster->centerPoint(), (Point{7, 8}));
    const Color quarter = Color::calibratedRGB(0.5, 0.5, 0.5, 0.25);
    node->setColor(quarter);
    EXPECT_EQ(ui().alphaField->intValue(), 25);
    EXPECT_EQ(ui().colorPicker->color(), quarter);
    node->setAvailable(false);
    EXPECT_FALSE(ui().shadowCheck->isChecked());
    EXPECT_FALSE(ui().xField->enable());
    EXPECT_FALSE(ui().dragAdjuster->enable());
    EXPECT_FALSE(ui().slider->isEnabled());
}

// The limits are x within ±75, y within ±60 and radius 0 to 59, which is a ring of 11 to 70. Too
// large a radius is cut to 59, but a typed -5 is ignored and leaves 6, whereas dragging the ring
// inward to 5 stops it at 11 and gives radius 0.
TEST_F(ShadowPage, EditsAreHeldToThePagesLimits)
{
    struct Case {
        const char *what;
        std::function<void(ZVShadowAdjustViewController &)> edit;
        Point offset;
        qint64 radius;
        qint64 ring;
    };
    // Takes a pointer to member rather than a widget, so the field is looked up on the page when
    // the edit runs. The text pointer is captured as it is, which is fine for string literals.
    auto field = [](ZVTextField *Outlets::*which, const char *text) {
        return [which, text](ZVShadowAdjustViewController &p) { type(Outlets(p).*which, QLatin1String(text)); };
    };
    auto ring = [](double reach) {
        return [reach](ZVShadowAdjustViewController &p) {
            auto *c = Outlets(p).dragAdjuster; // the ring of radius 17 around (2, -3)
            // The ring is pressed at 2 + 17 = 19 and released at the given distance from its
            // centre, so a reach of 80 ends at x = 82, still inside the control.
            drag(c, inControl(c, Point{19, -3}), {inControl(c, Point{2 + reach, -3})});
        };
    };
    using U = Outlets;
    const Case cases[] = {
        {"x 100", field(&U::xField, "100"), {75, -3}, 6, 17},
        {"x -100", field(&U::xField, "-100"), {-75, -3}, 6, 17},
        {"x 75", field(&U::xField, "75"), {75, -3}, 6, 17},
        {"y 70", field(&U::yField, "70"), {2, 60}, 6, 17},
        {"y -70", field(&U::yField, "-70"), {2, -60}, 6, 17},
        {"radius 100", field(&U::radius, "100"), {2, -3}, 59, 70},
        {"radius -5", field(&U::radius, "-5"), {2, -3}, 6, 17},
        {"ring beyond 70", ring(80), {2, -3}, 59, 70},
        {"ring below 11", ring(5), {2, -3}, 0, 11},
        {"cross to x 80",
         [](ZVShadowAdjustViewController &p) {
             auto *c = Outlets(p).dragAdjuster;
             drag(c, inControl(c, Point{2, -3}), {inControl(c, Point{40, -3}), inControl(c, Point{80, -3})});
         },
         {75, -3}, 6, 17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype depth = undoDepth();
        c.edit(page);
        EXPECT_EQ(node->offset(), c.offset);
        EXPECT_EQ(node->radius(), c.radius);
        EXPECT_EQ(ui().dragAdjuster->outerRadius(), c.ring);
        // The cross must show the limited offset, not the place where the mouse was released.
        EXPECT_EQ(ui().dragAdjuster->centerPoint(), c.offset);
        EXPECT_EQ(ui().xField->intValue(), qint64(c.offset.x));
        // Restores the starting values for the next case. A loop is used because the number of
        // steps is not what this test checks, and an edit that recorded nothing needs no undo.
        while (undoDepth() > depth)
            appearancetest::undo();
    }

    // Opacity outside 0..100 changes nothing.
    const Color before = node->color();
    // Unlike the offsets, an opacity out of range is rejected, not cut to the nearest limit: 150
    // does not become 100.
    page.setAlpha(150);
    page.setAlpha(-1);
    EXPECT_EQ(node->color(), before);
    EXPECT_EQ(ui().alphaField->intValue(), 50);
}

TEST_F(ShadowPage, UncheckingDimsEveryControl)
{
    // The click aims at the left end, where the indicator is, since a QCheckBox reacts only within
    // its indicator and label area.
    QTest::mouseClick(ui().shadowCheck, Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_FALSE(node->available());
    for (ZVTextField *f : {ui().radius, ui().xField, ui().yField, ui().alphaField})
        EXPECT_FALSE(f->enable());
    EXPECT_FALSE(ui().colorPicker->enabled());
    EXPECT_FALSE(ui().slider->isEnabled());
    EXPECT_FALSE(ui().dragAdjuster->enable());
    // The label has no enabled state tested here; its dimming is read from the text colour in its
    // palette.
    EXPECT_EQ(ui().xLabel->palette().color(QPalette::WindowText), QColor(82, 84, 84));
}

} // namespace

namespace {

TEST_F(ShadowPage, ScreenshotShowsItsPicturesAndValues)
{
    // On the dark panel of its host pages.
    QWidget panel;
    panel.resize(802, 230);
    QPalette dark = panel.palette();
    dark.setColor(QPalette::Window, QColor(35, 37, 38));
    panel.setPalette(dark);
    panel.setAutoFillBackground(true);
    // From here until the page is detached at the end, the panel would delete it on destruction,
    // although it is a member of the fixture. Keep to EXPECT in between: a failing ASSERT would
    // return before the detaching.
    page.setParent(&panel);
    page.move(0, 0);
    // setParent hides a widget, so the page has to be shown again to appear in the picture.
    page.show();
    const QImage shot = appearancetest::snapshot(&panel);
    appearancetest::saveSnapshot(shot, QStringLiteral("shadow-page"));

    // A picture that failed to load would not disturb any of the value checks, so the images are
    // tested on their own.
    for (const Image &picture : {ui().dragAdjuster->bgImg(), ui().slider->knobImage(), ui().slider->backgroundImage(),
                                 ui().radius->plusBtn()->alternateImage(), ui().xField->minusBtn()->image()})
        EXPECT_FALSE(picture.isNull());
    // The drag control's grid backdrop, the ring's outline and the cross at the offset (2, -3).
    const QPoint control = ui().dragAdjuster->geometry().topLeft();
    EXPECT_EQ(shot.pixel(control + QPoint(5, 5)), qRgb(38, 40, 44));
    // The control's origin is its middle, (90, 75) in pixels, and y points up, so the offset (2,
    // -3) lies at (92, 78).
    const QPoint cross = control + QPoint(90 + 2, 75 + 3);
    const QRgb crossPixel = shot.pixel(cross + QPoint(5, 0));
    // Five pixels right of the centre is on the cross's horizontal arm. A margin is used instead
    // of an exact colour because antialiasing may blend the line with the backdrop, whose blue
    // exceeds its red by only 6.
    EXPECT_GT(qBlue(crossPixel), qRed(crossPixel) + 60) << std::hex << crossPixel;
    // The fields show the node's values.
    EXPECT_EQ(qobject_cast<QLineEdit *>(ui().radius->textField())->text(), QStringLiteral("6"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(ui().yField->textField())->text(), QStringLiteral("-3"));
    // Alpha comes first in the text: 0.5 × 255 = 127.5, cut to 127, is 7f.
    EXPECT_EQ(ui().colorPicker->inputTextField()->text(), QStringLiteral("#7f000000"));
    page.setParent(nullptr); // the fixture owns it
}

} // namespace
