/*
 * Exercises the entry controls: the text field with its typing filters, the number formatter, the
 * stepper, the trimming of transparent margins and the painted bezels. The filters are checked
 * first as plain functions, then through key events sent to a bound field, where the kept text
 * ends up in the model under two keys. The stepper tests use the buttons and the text's
 * editingFinished signal and compare what a delegate or an observer hears. The bezel test reads
 * single pixels from grabbed widgets.
 */
#include "BitmapContext.h"
#include "GraphicsContext.h"
#include "KVObject.h"
#include "KeyValueCoding.h"
#include "ZVControlColors.h"
#include "ZVControlPictures.h"
#include "ZVDataControl.h"
#include "ZVImageTrimming.h"
#include "ZVInputNumberFormatter.h"
#include "ZVPictureButton.h"
#include "ZVTextField.h"

#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TextFieldFilters, KeepWhatEachKindOfFieldAccepts)
{
    // type picks the filter in the loop below: 1 for integers, 2 for decimals, anything else for
    // free text. A limit of 0 sets no limit.
    struct Case
    {
        int type;
        QString typed;
        qint64 limit;
        QString kept;
    };
    const QString sixty = QString(60, QLatin1Char('x'));
    // Six UTF-16 units but three visible characters, as the thumb and its skin tone take two units
    // each. Limit 2 therefore keeps five units, all but the b.
    const QString emoji = QStringLiteral("a\U0001F44D\U0001F3FDb"); // thumbs up with a skin tone
    // The integer filter skips letters, so "a1b2" gives "12", but stops at a misplaced minus, so
    // "--1" gives "-". The decimal filter keeps nothing of a text that starts with a point and
    // reduces two adjacent points to one, while separate points stay.
    const Case cases[] = {
        {1, QStringLiteral("12-3"), 0, QStringLiteral("12")},
        {1, QStringLiteral("-5"), 0, QStringLiteral("-5")},
        {1, QStringLiteral("a1b2"), 0, QStringLiteral("12")},
        {1, QStringLiteral("--1"), 0, QStringLiteral("-")},
        {1, QStringLiteral("12345"), 3, QStringLiteral("123")},
        {2, QStringLiteral(".5"), 0, QStringLiteral("")},
        {2, QStringLiteral("1..2"), 0, QStringLiteral("1.2")},
        {2, QStringLiteral("1.2.3"), 0, QStringLiteral("1.2.3")},
        {2, QStringLiteral("1.5x"), 0, QStringLiteral("1.5")},
        {2, QString(25, QLatin1Char('1')), 20, QString(20, QLatin1Char('1'))},
        {0, sixty, 50, sixty.left(50)},
        {0, emoji, 2, emoji.left(emoji.size() - 1)},
        {0, emoji, 0, emoji},
    };
    for (const Case &c : cases) {
        QString kept;
        if (c.type == 1)
            kept = ZVTextField::filteredInteger(c.typed, c.limit);
        else if (c.type == 2)
            kept = ZVTextField::filteredDecimal(c.typed, c.limit);
        else
            kept = ZVTextField::filteredFreeText(c.typed, c.limit);
        EXPECT_EQ(kept, c.kept) << c.type << " " << c.typed.toStdString();
    }
}

// Offers a number and a text key, so one edit can be followed into both. The 4, not the empty
// label, is what the field has to show right after binding.
class Shadow : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 radius READ radius WRITE setRadius)
    Q_PROPERTY(QString label READ label WRITE setLabel)
public:
    qint64 radius() const { return m_radius; }
    void setRadius(qint64 v) { assign("radius", m_radius, v); }
    QString label() const { return m_label; }
    void setLabel(const QString &v) { assign("label", m_label, v); }

private:
    qint64 m_radius = 4;
    QString m_label;
};

TEST(TextField, PublishesEveryFilteredEdit)
{
    Shadow shadow;
    ZVTextField field;
    field.setType(1);
    field.setProperty("_bind_intValue", QStringLiteral("radius"));
    field.setProperty("_bind_txtValue", QStringLiteral("label"));
    field.setOwner(&shadow);
    field.startBind();
    EXPECT_EQ(field.text(), QStringLiteral("4"));

    auto *line = qobject_cast<QLineEdit *>(field.textField());
    ASSERT_NE(line, nullptr);
    line->clear();
    // Typed or pasted at once: a "-" after the first position ends the number.
    QKeyEvent paste(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("12-3"));
    QApplication::sendEvent(line, &paste);
    EXPECT_EQ(field.text(), QStringLiteral("12"));
    EXPECT_EQ(shadow.radius(), 12);
    EXPECT_EQ(shadow.label(), QStringLiteral("12"));

    // The buttons step the value and publish it.
    QTest::mouseClick(field.plusBtn(), Qt::LeftButton);
    EXPECT_EQ(shadow.radius(), 13);
    EXPECT_EQ(field.text(), QStringLiteral("13"));

    // A model value shows in the field.
    shadow.setRadius(-3);
    EXPECT_EQ(field.text(), QStringLiteral("-3"));
}

TEST(TextField, FreeTextKeepsComposedCharactersUpToTheLimit)
{
    ZVTextField field;
    field.setLimLen(2);
    auto *line = qobject_cast<QLineEdit *>(field.textField());
    line->clear();
    // Chinese text arrives as key events carrying the text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("皮肤文件"));
    QApplication::sendEvent(line, &press);
    EXPECT_EQ(field.txtValue(), QStringLiteral("皮肤"));
    EXPECT_EQ(field.text(), QStringLiteral("皮肤"));
}

TEST(TextField, ButtonsOnceRemovedStayAway)
{
    ZVTextField field;
    field.resize(80, 20);
    field.setHasBtn(false);
    EXPECT_EQ(field.plusBtn(), nullptr);
    EXPECT_EQ(field.textField()->geometry(), field.rect());
    field.setHasBtn(true);
    EXPECT_EQ(field.plusBtn(), nullptr);
    EXPECT_EQ(field.textField()->geometry(), field.rect());
}

TEST(TextField, SwallowsControlLettersThatAreNoEditingCommand)
{
    // Key events that the editor and the field do not accept climb to the parent, so keys counts
    // what the field lets through. Pressing Control itself is not counted, because QTest sends it
    // as an event of its own before the letter.
    struct Parent : QWidget
    {
        int keys = 0;
        void keyPressEvent(QKeyEvent *e) override
        {
            if (e->key() != Qt::Key_Control)
                ++keys;
        }
    } parent;
    auto *field = new ZVTextField(&parent);
    field->setType(3);
    auto *line = qobject_cast<QLineEdit *>(field->textField());
    line->setText(QStringLiteral("abc"));
    QTest::keyClick(line, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(parent.keys, 0);
    EXPECT_EQ(line->text(), QStringLiteral("abc"));
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText(), QStringLiteral("abc"));
    // A key without Control goes on as usual.
    QTest::keyClick(line, Qt::Key_F5);
    EXPECT_EQ(parent.keys, 1);
}

TEST(TextField, MultiLineFieldWrapsAndPublishes)
{
    ZVTextField field;
    field.setTxtValue(QStringLiteral("kept"));
    field.setSingleLine(false);
    EXPECT_EQ(qobject_cast<QLineEdit *>(field.textField()), nullptr);
    EXPECT_EQ(field.text(), QStringLiteral("kept"));
    field.setLimLen(3);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(field.textField(), &press);
    // The x goes in front, as the cursor stands at the start, and the limit of 3 keeps the first
    // three characters of the result.
    EXPECT_EQ(field.txtValue(), QStringLiteral("xke"));
}

TEST(NumberFormatter, AcceptsSignedWholeNumbersOnly)
{
    using V = ZVInputNumberFormatter::Verdict;
    // The empty text and a lone "-" pass, since typing a negative number goes through both. A
    // misplaced minus is refused silently, a letter or a decimal point with a beep.
    const std::pair<QString, V> cases[] = {
        {QStringLiteral(""), V::Accepted},        {QStringLiteral("123"), V::Accepted},
        {QStringLiteral("-12"), V::Accepted},     {QStringLiteral("-"), V::Accepted},
        {QStringLiteral("1-2"), V::Refused},      {QStringLiteral("--1"), V::Refused},
        {QStringLiteral("1a"), V::RefusedWithBeep}, {QStringLiteral("1.5"), V::RefusedWithBeep},
    };
    for (const auto &[text, verdict] : cases)
        EXPECT_EQ(ZVInputNumberFormatter::check(text), verdict) << text.toStdString();
}

// Keeps the reported values in order, so a test can check their number as well as their contents.
// The tests declare it before the stepper, so it outlives the control that points to it.
struct Recorder : ZVDataControlDelegate
{
    QList<qint64> values;
    void setPading(ZVDataControl *, qint64 value) override { values.append(value); }
};

TEST(Stepper, FromAnInterfaceFileStepsInFloatModeAndReportsNothing)
{
    Recorder recorder;
    ZVDataControl stepper;
    stepper.setDelegate(&recorder);
    // Called by hand, as no interface file is loaded here. The stepper then works in float mode,
    // where a step prints six decimals, unlike the one built with a rect further down, which
    // starts in integer mode.
    stepper.awakeFromNib();
    EXPECT_EQ(stepper.showText()->text(), QStringLiteral("0"));
    QTest::mouseClick(stepper.addBtn(), Qt::LeftButton);
    EXPECT_EQ(stepper.showText()->text(), QStringLiteral("1.000000"));
    EXPECT_FLOAT_EQ(stepper.floatValue(), 1.0f);
    EXPECT_TRUE(recorder.values.isEmpty());
}

TEST(Stepper, InIntegerModeStepsFromTheShownTextAndReportsEveryCommit)
{
    Recorder recorder;
    ZVDataControl stepper;
    stepper.setDelegate(&recorder);
    stepper.setIntValue(5);

    // Typed but not committed: the step starts from the typed number.
    stepper.showText()->setText(QStringLiteral("40"));
    QTest::mouseClick(stepper.addBtn(), Qt::LeftButton);
    EXPECT_EQ(stepper.intValue(), 41);
    QTest::mouseClick(stepper.minusBtn(), Qt::LeftButton);
    EXPECT_EQ(stepper.intValue(), 40);

    // Text that is no number commits as 0; no limits.
    stepper.showText()->setText(QStringLiteral("abc"));
    emit stepper.showText()->editingFinished();
    EXPECT_EQ(stepper.showText()->text(), QStringLiteral("0"));
    stepper.showText()->setText(QStringLiteral("-2000"));
    emit stepper.showText()->editingFinished();
    // The list starts with 41, so setIntValue(5) was not reported to the delegate; button steps
    // and committed texts were.
    EXPECT_EQ((recorder.values), (QList<qint64>{41, 40, 0, -2000}));

    // A step past the 32-bit range stays at its end.
    stepper.setIntValue(2147483647);
    stepper.add();
    EXPECT_EQ(stepper.intValue(), 2147483647);
}

TEST(Stepper, DisabledButtonsShowTheirDisabledPictures)
{
    ZVDataControl stepper(QRect(0, 0, 80, 22), nullptr);
    EXPECT_TRUE(stepper.isIntMode());
    const Image enabledPlus = stepper.addBtn()->image();
    stepper.setControlEnabled(false);
    EXPECT_FALSE(stepper.showText()->isEnabled());
    EXPECT_EQ(stepper.addBtn()->image(), controlpictures::imageNamed(QStringLiteral("noti_add_noalble")));
    EXPECT_EQ(stepper.minusBtn()->image(), controlpictures::imageNamed(QStringLiteral("noti_minus_noable")));
    stepper.setControlEnabled(true);
    EXPECT_EQ(stepper.addBtn()->image(), enabledPlus);
}

TEST(Trimming, CutsTransparentMarginsAtEveryScale)
{
    // 20 x 10 points, opaque only in the 4 x 2 point block at (6, 3) from the top-left.
    for (double scale : {1.0, 2.0}) {
        const Image picture = Image::drawn(Size{20, 10}, scale, [](GraphicsContext &gc) {
            gc.setFillColor(Color::black());
            // The context's origin is at the lower left, so a block 3 points below the top and 2
            // high starts at y = 10 - 3 - 2 = 5.
            gc.fillRect(Rect(6, 10 - 3 - 2, 4, 2));
        });
        const Image trimmed = imagetrimming::imageByTrimmingTransparentPixels(picture);
        EXPECT_EQ(trimmed.size(), (Size{4, 2})) << scale;
        EXPECT_EQ(trimmed.pixelsWide(), int(4 * scale));
        EXPECT_EQ(trimmed.qimage().pixelColor(0, 0).alpha(), 255) << scale;
    }
    const Image clear = Image::drawn(Size{5, 5}, 1, [](GraphicsContext &) {});
    // With no opaque pixel there is nothing to cut to, and the picture comes back unchanged
    // instead of empty.
    EXPECT_EQ(imagetrimming::imageByTrimmingTransparentPixels(clear), clear);
}

TEST(FieldBezels, TextFieldsAndSteppersShareTheDarkBezel)
{
    // Each call grabs the widget anew, so a change of state shows in the next sample. y counts
    // from the top, in pixels of the grabbed image.
    const auto at = [](QWidget &w, int x, int yDown) { return w.grab().toImage().pixelColor(x, yDown); };
    // QColor's comparison includes the colour spec, so the expected colour is brought to RGB
    // first.
    const auto rgb = [](const Color &c) { return c.toQColor().toRgb(); };

    ZVTextField field;
    const int mid = field.height() / 2;
    EXPECT_EQ(at(field, 1, mid), rgb(controlcolors::bezelFace())) << "no ring while not enabled";
    field.setEnable(true);
    EXPECT_EQ(at(field, 1, mid), rgb(controlcolors::bezelRing()));
    EXPECT_EQ(at(field, 3, mid), rgb(controlcolors::bezelFace()));
    EXPECT_EQ(at(field, 35, field.height() - 1), rgb(controlcolors::bezelBody())) << "the body fills the bounds";

    ZVDataControl stepper;
    EXPECT_EQ(at(stepper, 1, stepper.height() / 2), rgb(controlcolors::bezelRing()));
    EXPECT_EQ(at(stepper, 35, stepper.height() - 1), rgb(controlcolors::bezelRim())) << "the body starts 1 point up";
    stepper.setControlEnabled(false);
    EXPECT_EQ(at(stepper, 1, stepper.height() / 2), rgb(controlcolors::bezelFace()));
}

} // namespace

#include "EntryControlsTest.moc"

TEST(Stepper, IntValueIsReachableByKeyAndEveryAssignmentIsReported)
{
    ZVDataControl stepper(QRect(0, 0, 80, 22), nullptr);
    QList<qint64> heard;
    KVObservation observation = kvo::observe(&stepper, QStringLiteral("intValue"), KVONew,
                                             [&heard](const KVChange &c) { heard.append(c.newValue.toLongLong()); });
    ASSERT_TRUE(kvc::setValueForKey(&stepper, QStringLiteral("intValue"), qint64(7)));
    EXPECT_EQ(stepper.showText()->text(), QStringLiteral("7"));
    stepper.add();
    stepper.showText()->setText(QStringLiteral("12"));
    emit stepper.showText()->editingFinished();
    stepper.setIntValue(12);
    // The second 12 comes from setIntValue(12) on a stepper that already holds 12: an observer
    // hears unchanged values too, and also the plain assignments that the delegate in the tests
    // above does not.
    EXPECT_EQ(heard, (QList<qint64>{7, 8, 12, 12}));
    EXPECT_EQ(kvc::valueForKey(&stepper, QStringLiteral("intValue")).toLongLong(), 12);
}
