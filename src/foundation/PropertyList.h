#pragma once

#include "ZVError.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// XML and binary property lists as values: a dictionary is a QVariantMap, an array a
// QVariantList, a string a QString, an integer a qint64 (a value above INT64_MAX a quint64), a
// real a double, a boolean a bool, a date a QDateTime in UTC and data a QByteArray. A binary
// list's UID reads as the dictionary {"CF$UID": n}, as XML writes it.
//
// Errors are reported in the domain "PropertyList" with user info "message".
class PropertyList
{
public:
    enum class Format { Xml, Binary };
    enum ErrorCode { ReadFailed = 1, Malformed = 2, WriteFailed = 3, Unsupported = 4 };

    // None (an invalid QVariant) and an error for a missing, empty, truncated or malformed
    // input. The caller checks the root's kind.
    static QVariant read(const QString &path, ZVError *error = nullptr);
    static QVariant readData(const QByteArray &bytes, ZVError *error = nullptr);

    // Dictionary keys are written sorted. Empty when the value, or anything inside it, has no
    // property-list kind (none, the null object, other types): nothing is silently dropped.
    static QByteArray toData(const QVariant &value, Format format = Format::Xml);
    // Atomic: written to a temporary file in the same folder, then renamed over the target.
    // Fails (Unsupported) without touching the file when toData would be empty.
    static bool write(const QString &path, const QVariant &value, Format format = Format::Xml,
                      ZVError *error = nullptr);
};
