#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// A packed one-bit mask: the hit mask of the animated buttons. Row 0 is the top row of the
// picture it was made from; bit (x, y) is bit x mod 8 (least significant first) of byte
// y * byteCols() + x / 8, with byteCols() = bitCols() / 8 + 1.
class ZVBitmap
{
public:
    // An empty mask: no bytes, every bit reads 0.
    ZVBitmap() = default;
    // A mask of columns x rows bits, all 0 (negative sizes count as 0).
    ZVBitmap(qint64 columns, qint64 rows);

    qint64 bitCols() const { return m_bitCols; }
    qint64 bitRows() const { return m_bitRows; }
    qint64 byteCols() const { return m_byteCols; }
    qint64 byteRows() const { return m_byteRows; }
    qint64 byteLen() const { return m_byteLen; }
    const std::vector<quint8> &bytes() const { return m_bytes; }

    // False outside the mask.
    bool bitAt(qint64 x, qint64 y) const;
    // Sets the bit for a non-zero flag, clears it otherwise; nothing outside the mask.
    void setBit(int flag, qint64 x, qint64 y);

    // One line of "0" and "1" per row, each ended by "\n".
    QString debug() const;

private:
    qint64 m_bitCols = 0;
    qint64 m_bitRows = 0;
    qint64 m_byteCols = 0;
    qint64 m_byteRows = 0;
    qint64 m_byteLen = 0;
    std::vector<quint8> m_bytes;
};
