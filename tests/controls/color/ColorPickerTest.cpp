/*
 * Checks the text forms of a colour and the picker that edits a model's colour through them. The
 * first tests call the colorhelper functions directly to print, read and draw colours. The picker
 * tests bind a picker to a small key-value object, feed it texts, presets and dialog colours, and
 * compare the field's text with the model's colour. Steps within a test build on each other,
 * because the bound colour and the shared dialog keep their state.
 */
#include "KVObject.h"
#include "ZVColorHelper.h"
#include "ZVColorPickerView.h"
#include "ZVImageView.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

Color rgba(double r, double g, double b, double a = 1.0) { return Color::calibratedRGB(r, g, b, a); }

TEST(ColorTextForms, PrintAlphaFirst)
{
    EXPECT_EQ(colorhelper::hexstringValue(rgba(1, 0, 0)), QStringLiteral("#ffff0000"));
    EXPECT_EQ(colorhelper::decimalstringValue(rgba(1, 0, 0)), QStringLiteral("255,255,0,0"));
    // Truncated in hexadecimal, ties to even in decimal (0.5 x 255 = 127.5).
    EXPECT_EQ(colorhelper::hexstringValue(rgba(0.5, 0.5, 0.5)), QStringLiteral("#ff7f7f7f"));
    EXPECT_EQ(colorhelper::decimalstringValue(rgba(0.5, 0.5, 0.5)), QStringLiteral("255,128,128,128"));
    EXPECT_EQ(colorhelper::hexstringValue(Color::deviceRGB(0, 0, 1)), QStringLiteral("#ff0000ff"));
    // Only RGB colours have a text form.
    EXPECT_TRUE(colorhelper::hexstringValue(Color::grey(0.5)).isNull());
    // A colour in sRGB gets no text either, while the calibrated and device RGB colours above do.
    // The result has to be a null string, which is stricter than an empty one.
    EXPECT_TRUE(colorhelper::decimalstringValue(Color::sRGB(1, 1, 1)).isNull());
}

TEST(ColorTextForms, ReadHexadecimalAndDecimalTexts)
{
    struct Case
    {
        QString text;
        std::optional<Color> color;
    };
    // The readers differ in precision: hexadecimal 80 is 128/255 = 0.50196 and reads as 0.5, while
    // decimal 128 stays 128/255. Decimal parts may be fractional (127.5/255 = 0.5), but each lies
    // in 0 to 255 and there are three or four, alpha first when four.
    const Case cases[] = {
        {QStringLiteral("ff0000"), rgba(1, 0, 0)},
        {QStringLiteral("#FF0000"), rgba(1, 0, 0)},
        {QStringLiteral("#80ff0000"), rgba(1, 0, 0, 0.5)},   // 128/255 rounded to two decimals
        {QStringLiteral("#ff808080"), rgba(0.5, 0.5, 0.5)},
        {QStringLiteral("#fff"), std::nullopt},
        {QStringLiteral("#ff00zz"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("255,0,0"), rgba(1, 0, 0)},
        {QStringLiteral("128,255,0,0"), rgba(1, 0, 0, 128 / 255.0)},
        {QStringLiteral("0,127.5,0"), rgba(0, 0.5, 0)},
        {QStringLiteral("256,0,0"), std::nullopt},
        {QStringLiteral("-1,0,0"), std::nullopt},
        {QStringLiteral("255,0"), std::nullopt},
        {QStringLiteral("1,2,3,4,5"), std::nullopt},
        {QStringLiteral("12a,0,0"), std::nullopt},
    };
    for (const Case &c : cases) {
        std::optional<Color> read = colorhelper::colorFromHexColorString(c.text);
        // Decimal is tried only after hexadecimal fails, so a case without a colour shows that
        // both readers refuse the text.
        if (!read)
            read = colorhelper::colorFromDecimalColorString(c.text);
        // Ends the test on a mismatch, so the dereference of c.color below never meets an empty
        // optional.
        ASSERT_EQ(read.has_value(), c.color.has_value()) << c.text.toStdString();
        if (read) {
            EXPECT_EQ(*read, *c.color) << c.text.toStdString();
        }
    }
}

TEST(ColorTextForms, SwatchesAreFilledPictures)
{
    const Image swatch = colorhelper::imageWithSize(rgba(1, 0, 0, 0.5), Size{20, 10});
    EXPECT_EQ(swatch.size(), (Size{20, 10}));
    const QColor middle = swatch.qimage().pixelColor(swatch.pixelsWide() / 2, swatch.pixelsHigh() / 2);
    EXPECT_EQ(middle.red(), 255);
    EXPECT_NEAR(middle.alpha(), 128, 1);

    const Image bordered = colorhelper::boderImageWithSize(rgba(0, 0, 0), Size{20, 10});
    EXPECT_EQ(bordered.qimage().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(bordered.qimage().pixelColor(bordered.pixelsWide() / 2, bordered.pixelsHigh() / 2), QColor(Qt::black));
}

class Style : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(Color color READ color WRITE setColor)
public:
    Color color() const { return m_color; }
    // Goes through assign under the property's name; a bound picker is expected to follow such a
    // change without a new startBind.
    void setColor(const Color &c) { assign("color", m_color, c); }

private:
    Color m_color = Color::calibratedRGB(0, 0, 1);
};

struct BoundPicker
{
    BoundPicker()
    {
        // Key and owner are both in place before startBind is called.
        picker.setProperty("_bind_color", QStringLiteral("color"));
        picker.setOwner(&style);
        picker.startBind();
    }
    // Declared before the picker, so the model is built first and destroyed last, after the picker
    // that has it as owner.
    Style style;
    ZVColorPickerView picker;
};

TEST(ColorPicker, ShowsTheModelColourAndWritesAppliedTexts)
{
    BoundPicker bound;
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#ff0000ff"));
    EXPECT_FALSE(bound.picker.swatch()->image().isNull());

    // Six digits without "#": the field shows "#ff0000" first, then the full form.
    QSignalSpy shown(bound.picker.inputTextField(), &QLineEdit::textChanged);
    bound.picker.handleStringColor(QStringLiteral("ff0000"));
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.first().first().toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#ffff0000"));
    EXPECT_EQ(bound.style.color(), rgba(1, 0, 0));

    // A decimal text shows back in hexadecimal; #80ff0000 comes back as #7fff0000.
    bound.picker.handleStringColor(QStringLiteral("128,255,0,0"));
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#80ff0000"));
    // Hexadecimal input rounds the alpha 128/255 to 0.50, and printing cuts 0.5 x 255 = 127.5 to
    // 127, which is 7f. The decimal input above kept 128/255 and so printed 80.
    bound.picker.handleStringColor(QStringLiteral("#80ff0000"));
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#7fff0000"));

    // Neither form: the current colour's text comes back and nothing changes.
    const Color before = bound.style.color();
    bound.picker.inputTextField()->setText(QStringLiteral("12,34"));
    emit bound.picker.inputTextField()->editingFinished();
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#7fff0000"));
    EXPECT_EQ(bound.style.color(), before);

    // A model colour updates swatch and text.
    bound.style.setColor(rgba(0, 1, 0));
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#ff00ff00"));
}

TEST(ColorPicker, AppliesPresetsAndDialogColours)
{
    BoundPicker bound;
    bound.picker.selectColorItem(1); // 影黑
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#3f000000"));
    // The text cannot tell 63/255 from 0.25, since 0.25 x 255 = 63.75 is cut to 63 = 3f as well,
    // so the model's colour is compared too.
    EXPECT_EQ(bound.style.color(), rgba(0, 0, 0, 63 / 255.0));

    // The menu holds the seven presets, a separator and "更多".
    ASSERT_EQ(bound.picker.menu()->actions().size(), 9);
    EXPECT_TRUE(bound.picker.menu()->actions().at(7)->isSeparator());

    // "更多" opens the dialog, and only the dialog's colours change anything.
    bound.picker.menu()->actions().at(8)->trigger();
    QColorDialog *panel = ZVColorPickerView::sharedColorPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(bound.style.color(), rgba(0, 0, 0, 63 / 255.0));
    panel->setCurrentColor(QColor(255, 0, 0));
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#ffff0000"));

    // A colour without an RGB form is ignored.
    bound.picker.colorUpdate(Color::grey(0.2));
    EXPECT_EQ(bound.picker.inputTextField()->text(), QStringLiteral("#ffff0000"));

    // The dialog follows the picker that opened it last.
    BoundPicker other;
    // Entry 8 is "更多", so this opens the shared dialog again, now for the other picker; the first
    // one keeps its red.
    other.picker.selectColorItem(8);
    panel->setCurrentColor(QColor(0, 0, 255));
    EXPECT_EQ(other.style.color(), rgba(0, 0, 1));
    EXPECT_EQ(bound.style.color(), rgba(1, 0, 0));
    panel->hide();
}

TEST(ColorPicker, RefusesForeignCharactersAndLongTexts)
{
    ZVColorPickerView picker;
    picker.setEnabled(true);
    QLineEdit *field = picker.inputTextField();
    field->clear();
    QTest::keyClicks(field, QStringLiteral("#-ff"));
    EXPECT_EQ(field->text(), QStringLiteral("#ff"));
    field->clear();
    // Sixteen characters are typed and the last one, f, is refused: the field takes fifteen.
    QTest::keyClicks(field, QStringLiteral("0123456789abcdef"));
    EXPECT_EQ(field->text(), QStringLiteral("0123456789abcde"));
}

TEST(ColorPicker, EnabledSwitchesTheSubControlsAndIsReported)
{
    ZVColorPickerView picker;
    EXPECT_FALSE(picker.enabled());
    EXPECT_TRUE(picker.inputTextField()->isEnabled());
    int reports = 0;
    const KVObservation observation =
        kvo::observe(&picker, QStringLiteral("enabled"), KVONew, [&](const KVChange &) { ++reports; });
    // enabled() is already false here, yet the assignment still disables the field and is reported
    // once: an unchanged value is not skipped.
    picker.setEnabled(false);
    EXPECT_FALSE(picker.inputTextField()->isEnabled());
    EXPECT_EQ(reports, 1);
}

} // namespace

#include "ColorPickerTest.moc"
