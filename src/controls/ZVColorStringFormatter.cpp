/*
 * Judges text by its length and characters alone, so half-typed colours pass; whether the text
 * names a colour is settled when the picker parses it.
 */
#include "ZVColorStringFormatter.h"

#include <QApplication>

bool ZVColorStringFormatter::isPartialStringValid(const QString &text)
{
    if (text.isEmpty())
        return true;
    // The longest decimal form, "255,255,255,255", has 15 characters and just fits.
    if (text.size() >= 16)
        return false;
    for (QChar c : text) {
        if (!QStringLiteral("abcdefABCDEF1234567890#,").contains(c))
            return false;
    }
    return true;
}

QValidator::State ZVColorStringFormatter::validate(QString &input, int &) const
{
    if (isPartialStringValid(input))
        return Acceptable;
    QApplication::beep();
    return Invalid;
}
