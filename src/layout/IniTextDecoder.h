#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Turns the other encodings a "skin.ini" may come in into UTF-8, in memory. Each answers no
// value when the bytes do not decode, so a damaged file is refused rather than misread.
namespace initext {

// UTF-16 little-endian; a leading byte-order mark is dropped.
std::optional<QByteArray> utf8FromUtf16LE(QByteArrayView bytes);

// GB18030, one-, two- and four-byte sequences, supplementary planes included.
std::optional<QByteArray> utf8FromGB18030(QByteArrayView bytes);

} // namespace initext
