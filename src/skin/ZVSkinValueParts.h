#pragma once

#include <QStringView>

#include <array>
#include <cstddef>

namespace skinvalue {

// Splits a value text at every separator, empty parts kept ("" is one empty part), into the
// first N parts without allocating; returns the number of parts, which may be more than N.
template <std::size_t N>
qsizetype splitParts(QStringView text, QChar separator, std::array<QStringView, N> &parts)
{
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(separator, start);
        if (count < qsizetype(N))
            parts[std::size_t(count)] = text.mid(start, end < 0 ? -1 : end - start);
        ++count;
        if (end < 0)
            return count;
        start = end + 1;
    }
}

} // namespace skinvalue
