/*
 * Steps and edits a number whose working copy is the text in the line edit. add() and minus()
 * parse that text, change it, write it back and store the value; leaving the field or pressing
 * Return does the same through controlTextDidEndEditing(). m_isInt selects which of the two stored
 * values takes part, and only integer mode reaches the delegate.
 */
#include "ZVDataControl.h"

#include "CFormat.h"
#include "KeyValueObserving.h"
#include "NumberText.h"
#include "ZVControlColors.h"
#include "ZVControlPictures.h"
#include "ZVPictureButton.h"
#include "ZVYUp.h"

#include <QLineEdit>
#include <QPainter>

#include <limits>

namespace {

constexpr double kButtonWidth = 18;

} // namespace

ZVDataControl::ZVDataControl(QWidget *parent) : QWidget(parent)
{
    build();
}

ZVDataControl::ZVDataControl(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    // The children must exist before the geometry changes, since a resize lays them out.
    build();
    setGeometry(frame);
    m_isInt = true;
}

void ZVDataControl::build()
{
    m_showText = new QLineEdit(this);
    m_showText->setFrame(false);
    m_showText->setAlignment(Qt::AlignCenter);
    controlcolors::makeDark(m_showText);
    connect(m_showText, &QLineEdit::editingFinished, this, &ZVDataControl::controlTextDidEndEditing);

    m_addBtn = new ZVPictureButton(this);
    m_minusBtn = new ZVPictureButton(this);
    connect(m_addBtn, &QAbstractButton::clicked, this, &ZVDataControl::add);
    connect(m_minusBtn, &QAbstractButton::clicked, this, &ZVDataControl::minus);
    setButtonImages(controlpictures::imageNamed(QStringLiteral("noti_add_normal")),
                    controlpictures::imageNamed(QStringLiteral("noti_minus_normal")));
    resize(70, 22);
    // Qt holds back the resize event of a widget that is not shown yet, so the first layout is
    // done by hand.
    layoutSubviews();
}

void ZVDataControl::setButtonImages(const Image &add, const Image &minus)
{
    m_addImage = add;
    m_minusImage = minus;
    // While disabled, the pictures are only stored; setControlEnabled(true) puts them on the
    // buttons.
    if (isEnabled()) {
        m_addBtn->setImage(add);
        m_minusBtn->setImage(minus);
    }
}

void ZVDataControl::awakeFromNib()
{
    // Shows the integer but does not leave float mode: a step from the "0" shown here gives
    // "1.000000".
    showInteger(m_intValue);
}

void ZVDataControl::showInteger(qint64 value)
{
    m_showText->setText(cformat("%ld", value));
}

void ZVDataControl::showFloat(float value)
{
    m_showText->setText(cformat("%f", value));
}

// Does not call the delegate, so a page can clamp a value inside setPading() and set it back here
// without a loop.
void ZVDataControl::setIntValue(qint64 value)
{
    kvo::assign(this, "intValue", m_intValue, value);
    m_isInt = true;
    showInteger(value);
}

void ZVDataControl::setFloatValue(float value)
{
    m_floatValue = value;
    m_isInt = false;
    showFloat(value);
}

void ZVDataControl::add()
{
    if (m_isInt) {
        // The shown text is read as a 32-bit number; a step beyond that range stays at its end.
        const qint64 stepped = qint64(numtext::intValue(m_showText->text())) + 1;
        const int value = int(std::min<qint64>(stepped, std::numeric_limits<int>::max()));
        m_showText->setText(cformat("%d", value));
        kvo::assign(this, "intValue", m_intValue, qint64(value));
    } else {
        m_floatValue = numtext::floatValue(m_showText->text()) + 1.0f;
        showFloat(m_floatValue);
    }
    setDelegatPading();
}

void ZVDataControl::minus()
{
    if (m_isInt) {
        // The mirror case: -2147483648 - 1 is formed in 64 bits and cut back to -2147483648.
        const qint64 stepped = qint64(numtext::intValue(m_showText->text())) - 1;
        const int value = int(std::max<qint64>(stepped, std::numeric_limits<int>::min()));
        m_showText->setText(cformat("%d", value));
        kvo::assign(this, "intValue", m_intValue, qint64(value));
    } else {
        m_floatValue = numtext::floatValue(m_showText->text()) - 1.0f;
        showFloat(m_floatValue);
    }
    setDelegatPading();
}

void ZVDataControl::controlTextDidEndEditing()
{
    if (m_isInt) {
        kvo::assign(this, "intValue", m_intValue, qint64(numtext::integerValue(m_showText->text())));
        // Rewrites the field from the stored number, so the text and the value agree after
        // whatever was typed.
        showInteger(m_intValue);
    } else {
        m_floatValue = numtext::floatValue(m_showText->text());
        showFloat(m_floatValue);
    }
    setDelegatPading();
}

// Passes m_intValue, so callers must store the new value first. In float mode the delegate hears
// nothing.
void ZVDataControl::setDelegatPading()
{
    if (m_isInt && m_delegate && m_delegate->answersSetPading())
        m_delegate->setPading(this, m_intValue);
}

void ZVDataControl::setControlEnabled(bool enabled)
{
    setEnabled(enabled);
    // The pictures are swapped by hand because the disabled state uses different images; the
    // enabled pair comes from setButtonImages().
    m_addBtn->setImage(enabled ? m_addImage : controlpictures::imageNamed(QStringLiteral("noti_add_noalble")));
    m_minusBtn->setImage(enabled ? m_minusImage : controlpictures::imageNamed(QStringLiteral("noti_minus_noable")));
    update();
}

void ZVDataControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void ZVDataControl::layoutSubviews()
{
    // y up: the text on the left, + over - on the right.
    const double W = width();
    const double H = height();
    // At the built size of 70 x 22 the text gets 52 x 22, and the buttons 18 x 11 each at x 52,
    // with + at y 11 and - at y 0.
    yup::setFrame(m_showText, Rect(0, 0, W - kButtonWidth, H));
    yup::setFrame(m_addBtn, Rect(W - kButtonWidth, H / 2, kButtonWidth, H / 2));
    yup::setFrame(m_minusBtn, Rect(W - kButtonWidth, 0, kButtonWidth, H / 2));
}

void ZVDataControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    const double W = width();
    const double H = height();
    controlcolors::drawFieldBezel(gc, Size{W, H}, Rect(0, 1, W, H - 1), isEnabled());
    // Enabled, a line runs along the buttons' left edge from y 2 to H - 1. Disabled, a bar 1 wide
    // follows the text's right edge and reaches past its top and bottom; the widget clips the
    // excess.
    if (isEnabled()) {
        const Rect m = yup::frameOf(m_minusBtn);
        gc.setStrokeColor(controlcolors::bezelSeparator());
        gc.strokeLine(Point{m.origin.x, m.origin.y + 2}, Point{m.origin.x, H - 1});
    } else {
        const Rect t = yup::frameOf(m_showText);
        gc.setFillColor(controlcolors::bezelSeparator());
        gc.fillRect(Rect(maxX(t), t.origin.y - 1, 1, t.size.height + 2));
    }
}
