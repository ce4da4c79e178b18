/*
 * Styles the editors' widgets through fonts and palettes, and turns the text of a position field
 * into a number and back. ArrowKeyFilter builds on that: it reads the field, works out the next
 * value and hands it to its callback, which has to update the field itself. The style functions
 * need a real widget, while the field and step-button functions accept null.
 */
#include "ZVNotiPageSupport.h"

#include "NumberText.h"
#include "TextAttributes.h"
#include "ZVButtonHelper.h"
#include "ZVControlPictures.h"
#include "ZVPictureButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace notipage {

namespace {

QFont pixelFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// The ground of the pages' text buttons.
const Color kButtonColor = Color::deviceRGB(68 / 255.0, 71 / 255.0, 81 / 255.0);

} // namespace

void setStepButton(ZVPictureButton *button, bool plus, bool enabled)
{
    if (!button)
        return;
    const QString name = plus ? (enabled ? QStringLiteral("noti_add_normal") : QStringLiteral("noti_add_noalble"))
                              : (enabled ? QStringLiteral("noti_minus_normal") : QStringLiteral("noti_minus_noable"));
    button->setImage(controlpictures::imageNamed(name));
    button->setEnabled(enabled);
}

int fieldValue(const QLineEdit *field)
{
    return field ? numtext::intValue(field->text()) : 0;
}

void showFieldValue(QLineEdit *field, int value)
{
    if (field)
        field->setText(QString::number(value));
}

std::optional<Color> storedColor(const QVariantMap &attributes)
{
    // A missing key gives an invalid QVariant, which cannot convert, so it ends as nullopt just
    // like a value of another type.
    const QVariant color = attributes.value(TextAttributes::foregroundColor);
    if (!color.canConvert<Color>())
        return std::nullopt;
    return color.value<Color>();
}

void styleLabel(QLabel *label)
{
    label->setFont(pixelFont(12));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(200, 202, 208));
    label->setPalette(palette);
}

void styleField(QLineEdit *field)
{
    field->setFont(pixelFont(12));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(34, 36, 40));
    palette.setColor(QPalette::Text, Qt::white);
    field->setPalette(palette);
}

void styleTextButton(QAbstractButton *button)
{
    button->setFont(pixelFont(12));
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setFlat(true);
    // A flat button normally leaves its ground unpainted, so the palette's Button colour shows
    // only with auto-fill on.
    button->setAutoFillBackground(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, kButtonColor.toQColor());
    button->setPalette(palette);
    buttonhelper::setTextColor(button, Color::white());
}

void stylePage(QWidget *page)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(45, 47, 52));
    page->setPalette(palette);
}

ArrowKeyFilter::ArrowKeyFilter(Step step, QObject *parent) : QObject(parent), m_step(std::move(step)) {}

void ArrowKeyFilter::watch(QLineEdit *field)
{
    if (field)
        field->installEventFilter(this);
}

bool ArrowKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false passes the event on, so typing and the other keys still reach the field.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field)
        return false;
    // With "7" in the field, Up passes 8 and Down passes 6; text without a number counts as 0 and
    // gives 1 or -1. No range is applied here, so any limit is up to the callback.
    m_step(field, fieldValue(field) + (key == Qt::Key_Up ? 1 : -1));
    return true;
}

} // namespace notipage
