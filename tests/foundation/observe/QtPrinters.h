/*
 * Supplies the PrintTo overloads GoogleTest looks up to print strings and variants when a
 * comparison fails.
 */
#pragma once

#include "Value.h"

#include <QString>
#include <QVariant>

#include <ostream>

// Readable failure messages for Qt values.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant &v, std::ostream *out)
{
    // The name is null for an invalid variant, hence the fallback.
    const char *type = v.metaType().name();
    *out << (type ? type : "none") << ' ' << value::describe(v).toStdString();
}
