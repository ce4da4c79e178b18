#pragma once

#include <QString>
#include <QStringList>

namespace text {

// Splits at every occurrence of separator, keeping empty parts: "" is one empty part and "10,"
// two parts. An empty separator gives the whole text as one part.
QStringList split(const QString &s, const QString &separator);

// Length in UTF-16 code units.
inline int length(const QString &s) { return int(s.size()); }

// Compares digit runs by their value and other characters by code unit; a text that is a
// prefix of the other is the smaller ("2.10" > "2.9", "2.9.1" > "2.9"). <0, 0 or >0.
int numericCompare(const QString &a, const QString &b);

bool equalsIgnoringCase(const QString &a, const QString &b);
int compareIgnoringCase(const QString &a, const QString &b);

} // namespace text
