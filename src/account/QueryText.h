#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <initializer_list>
#include <utility>

// Query strings for the outside services. Every value is percent-encoded on its own before the
// pieces are joined, so that a value holding "&", "=", "+", "#" or "%" stays one value.
namespace querytext {

// The UTF-8 bytes of `value` with everything but letters, digits, "-", ".", "_", "~" and ","
// written as %XX (upper-case hexadecimal).
QByteArray encodeValue(const QString &value);

// "key=value&key=value..." of the pairs in order, each value encoded (keys are fixed ASCII).
QByteArray query(std::initializer_list<std::pair<const char *, QString>> pairs);

// root + path, then "?" + the query when `query` is not null. Invalid (and so a failed request)
// when the root is empty or not an absolute address.
QUrl address(const QString &root, const QByteArray &path, const QByteArray &query = QByteArray());

} // namespace querytext
