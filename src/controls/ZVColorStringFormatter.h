#pragma once

#include <QValidator>

// What may be typed into the colour picker's text: nothing, or fewer than 16 characters of
// hexadecimal digits, "#" and ","; any other edit is refused with a beep.
class ZVColorStringFormatter : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    static bool isPartialStringValid(const QString &text);
    State validate(QString &input, int &pos) const override;
};
