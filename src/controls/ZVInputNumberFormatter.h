#pragma once

#include <QValidator>

// Signed whole numbers as they are typed: digits with at most one "-", at the front. A
// character other than digits and "-" is refused with a beep; a misplaced "-" without one.
class ZVInputNumberFormatter : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    enum class Verdict { Accepted, Refused, RefusedWithBeep };
    static Verdict check(const QString &text);
    State validate(QString &input, int &pos) const override;
};
