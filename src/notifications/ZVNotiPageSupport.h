#pragma once

#include "Color.h"
#include "Image.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;
class ZVPictureButton;

// Pieces the notification editors share: the look of their own labels,
// fields and buttons, and the position fields' keys.
namespace notipage {

// A step button of a position field: the plus or minus picture, dimmed while disabled.
void setStepButton(ZVPictureButton *button, bool plus, bool enabled);

// The value a position field's text stands for: its leading integer, 0 for no number.
int fieldValue(const QLineEdit *field);
// The field shows `value` as a whole number.
void showFieldValue(QLineEdit *field, int value);

// The colour a text style names; none when it names none.
std::optional<Color> storedColor(const QVariantMap &attributes);

// The look of the editors' own widgets (12-pixel text on the dark panels).
void styleLabel(QLabel *label);
void styleField(QLineEdit *field);
// A flat text button with white text on the pages' button ground.
void styleTextButton(QAbstractButton *button);
// The dark ground of an editor page.
void stylePage(QWidget *page);

// Up and Down in a watched position field step its value by one and are consumed; the
// callback gets the field and the new value.
class ArrowKeyFilter : public QObject
{
    Q_OBJECT

public:
    using Step = std::function<void(QLineEdit *field, int value)>;
    ArrowKeyFilter(Step step, QObject *parent);
    void watch(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Step m_step;
};

} // namespace notipage
