/*
 * Stores a mask as rows of packed bits, each row starting on a new byte, with bounds checks on
 * both reading and writing.
 */
#include "ZVBitmap.h"

#include <algorithm>

ZVBitmap::ZVBitmap(qint64 columns, qint64 rows)
    : m_bitCols(std::max<qint64>(columns, 0))
    , m_bitRows(std::max<qint64>(rows, 0))
    , m_byteCols(m_bitCols / 8 + 1)
    , m_byteRows(m_bitRows)
    , m_byteLen(m_byteRows * m_byteCols)
    , m_bytes(std::size_t(m_byteLen), 0)
{
}

bool ZVBitmap::bitAt(qint64 x, qint64 y) const
{
    if (x < 0 || y < 0 || x >= m_bitCols || y >= m_bitRows)
        return false;
    // With 16 columns a row takes 3 bytes, so bit (10, 1) is bit 2 of byte 1 * 3 + 1 = 4.
    return (m_bytes[std::size_t(y * m_byteCols + x / 8)] >> (x % 8)) & 1;
}

void ZVBitmap::setBit(int flag, qint64 x, qint64 y)
{
    if (x < 0 || y < 0 || x >= m_bitCols || y >= m_bitRows)
        return;
    quint8 &byte = m_bytes[std::size_t(y * m_byteCols + x / 8)];
    const quint8 bit = quint8(1u << (x % 8));
    byte = flag != 0 ? quint8(byte | bit) : quint8(byte & ~bit);
}

QString ZVBitmap::debug() const
{
    QString text;
    // The extra column makes room for each row's line break.
    text.reserve(qsizetype((m_bitCols + 1) * m_bitRows));
    for (qint64 y = 0; y < m_bitRows; ++y) {
        for (qint64 x = 0; x < m_bitCols; ++x)
            text += bitAt(x, y) ? u'1' : u'0';
        text += u'\n';
    }
    return text;
}
