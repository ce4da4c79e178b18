/*
 * Judges the whole text on each call and turns the verdict into a validator state, beeping for a
 * foreign character.
 */
#include "ZVInputNumberFormatter.h"

#include <QApplication>

ZVInputNumberFormatter::Verdict ZVInputNumberFormatter::check(const QString &text)
{
    if (text.isEmpty())
        return Verdict::Accepted;
    for (QChar c : text) {
        if (!QStringLiteral("1234567890-").contains(c))
            return Verdict::RefusedWithBeep;
    }
    // "-5" has its only dash at 0 and passes, as does a lone "-"; "5-" and "--5" are refused.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0 || (dash == 0 && text.indexOf(QLatin1Char('-'), 1) < 0))
        return Verdict::Accepted;
    return Verdict::Refused;
}

QValidator::State ZVInputNumberFormatter::validate(QString &input, int &) const
{
    switch (check(input)) {
    case Verdict::Accepted:
        return Acceptable;
    case Verdict::RefusedWithBeep:
        QApplication::beep();
        break;
    case Verdict::Refused:
        break;
    }
    return Invalid;
}
