#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

// Leading-number readers for texts in skin files, plists and query strings. Each skips leading
// white space, takes an optional sign and the longest leading decimal number and ignores the
// rest; a text without a number reads as 0. "inf", "nan" and hexadecimal are not numbers here,
// and the result never depends on the process locale.
namespace numtext {

// Digits, an optional fraction and an optional exponent, rounded once to a 32-bit float.
// Overflow gives an infinity of the sign, underflow zero (as strtof does).
float floatValue(QStringView text);
double doubleValue(QStringView text);
// Sign and digits only ("12.7" reads as 12, "1e3" as 1); saturates at the type's limits.
int intValue(QStringView text);
qint64 integerValue(QStringView text);
// True when, after white space, signs and zeros, the text begins with Y, y, T, t or 1-9.
bool boolValue(QStringView text);

// The same readers over a value: a string is read as above; a number converts (a real to an
// integer truncates toward zero and saturates); a flag is 0 or 1; anything else is 0 / false.
float floatValue(const QVariant &value);
double doubleValue(const QVariant &value);
int intValue(const QVariant &value);
qint64 integerValue(const QVariant &value);
bool boolValue(const QVariant &value);

// A QString converts to both of the above; these pick the text readers.
inline float floatValue(const QString &text) { return floatValue(QStringView(text)); }
inline double doubleValue(const QString &text) { return doubleValue(QStringView(text)); }
inline int intValue(const QString &text) { return intValue(QStringView(text)); }
inline qint64 integerValue(const QString &text) { return integerValue(QStringView(text)); }
inline bool boolValue(const QString &text) { return boolValue(QStringView(text)); }

} // namespace numtext
