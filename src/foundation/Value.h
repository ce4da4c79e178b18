#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The null object: a value that stands for "nothing" inside containers (an empty slot of an
// array, a null entry of a dictionary). It is a real value, unlike an invalid QVariant ("none").
struct NullObject
{
    friend bool operator==(const NullObject &, const NullObject &) { return true; }
    friend bool operator!=(const NullObject &, const NullObject &) { return false; }
};
Q_DECLARE_METATYPE(NullObject)

// Kind tests and equality over the dynamic values: QVariantMap is the dictionary, QVariantList
// the array, QString the string, qint64/quint64/double/bool the numbers, QByteArray data,
// QDateTime dates, NullObject the null object and an invalid QVariant none.
namespace value {

QVariant null();
bool isNull(const QVariant &v);   // the null object (not none)
bool isNone(const QVariant &v);   // an invalid QVariant
bool isString(const QVariant &v);
bool isNumber(const QVariant &v); // any integer, unsigned, floating point or bool
bool isBool(const QVariant &v);
bool isDictionary(const QVariant &v);
bool isArray(const QVariant &v);
bool isData(const QVariant &v);
bool isDate(const QVariant &v);

// Object equality: strings by content, numbers by value across integer/real/bool kinds,
// containers deep, the null object equal only to itself, none only to none, QObject pointers
// and shared pointers to QObjects by identity, other registered types by their operator==.
bool isEqual(const QVariant &a, const QVariant &b);

// The text a log prints for a value: numbers as decimal text (flags "1"/"0"), strings as
// themselves, the null object as "<null>", none as "(null)".
QString describe(const QVariant &v);

} // namespace value
