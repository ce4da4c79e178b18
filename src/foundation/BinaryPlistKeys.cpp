#include "BinaryPlistKeys.h"

#include <QtGlobal>

#include <vector>

namespace binaryplist {

namespace {

// The layout of a binary list: "bplist00", the objects, a table of their offsets and a
// 32-byte trailer that says how wide offsets and object references are and where the table is.
class Layout
{
public:
    explicit Layout(QByteArrayView bytes) : m_bytes(bytes) {}

    bool read()
    {
        constexpr qsizetype kTrailerBytes = 32;
        if (m_bytes.size() < 8 + kTrailerBytes)
            return false;
        m_trailer = m_bytes.size() - kTrailerBytes;
        m_offsetBytes = uchar(m_bytes[m_trailer + 6]);
        m_refBytes = uchar(m_bytes[m_trailer + 7]);
        return m_offsetBytes >= 1 && m_offsetBytes <= 8 && m_refBytes >= 1 && m_refBytes <= 8
            && number(m_trailer + 8, 8, &m_count) && number(m_trailer + 24, 8, &m_table)
            && m_table < quint64(m_trailer) && m_count <= (quint64(m_trailer) - m_table) / quint64(m_offsetBytes);
    }

    quint64 count() const { return m_count; }

    // Where object `index` starts; false when it is not within the objects.
    bool object(quint64 index, qsizetype *at) const
    {
        quint64 offset = 0;
        if (index >= m_count || !number(qsizetype(m_table + index * quint64(m_offsetBytes)), m_offsetBytes, &offset)
            || offset < 8 || offset >= quint64(m_trailer))
            return false;
        *at = qsizetype(offset);
        return true;
    }

    int kind(qsizetype at) const { return uchar(m_bytes[at]) >> 4; }

    // The element count of the object at `at` (the marker's low half, or an integer after it)
    // and where its content starts.
    bool elements(qsizetype at, quint64 *count, qsizetype *content) const
    {
        const int low = uchar(m_bytes[at]) & 0xF;
        if (low != 0xF) {
            *count = quint64(low);
            *content = at + 1;
            return true;
        }
        if (at + 1 >= m_trailer || uchar(m_bytes[at + 1]) >> 4 != 1)
            return false;
        const int width = 1 << (uchar(m_bytes[at + 1]) & 0xF);
        *content = at + 2 + width;
        return width <= 8 && number(at + 2, width, count);
    }

    // The object reference at position `i` of a list of references starting at `at`.
    bool reference(qsizetype at, quint64 i, quint64 *index) const
    {
        return at <= m_trailer && i < quint64(m_trailer - at) / quint64(m_refBytes)
            && number(at + qsizetype(i * quint64(m_refBytes)), m_refBytes, index);
    }

    // Whether the UTF-16 string at `at` holds a zero code unit.
    bool stringHasZero(qsizetype at) const
    {
        quint64 units = 0;
        qsizetype text = 0;
        if (!elements(at, &units, &text) || text > m_trailer || units > quint64(m_trailer - text) / 2)
            return false;
        for (quint64 u = 0; u < units; ++u) {
            if (m_bytes[text + qsizetype(2 * u)] == 0 && m_bytes[text + qsizetype(2 * u) + 1] == 0)
                return true;
        }
        return false;
    }

private:
    // A big-endian unsigned number of `width` bytes at `at`, within the bytes before the trailer
    // or inside the trailer itself.
    bool number(qsizetype at, int width, quint64 *out) const
    {
        if (at < 0 || at > m_bytes.size() - width)
            return false;
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8 | uchar(m_bytes[at + i]);
        *out = value;
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_trailer = 0;
    int m_offsetBytes = 0;
    int m_refBytes = 0;
    quint64 m_count = 0;
    quint64 m_table = 0;
};

constexpr int kDictionary = 0xD;
constexpr int kUtf16String = 0x6;

} // namespace

bool hasKeyWithZeroCharacter(QByteArrayView bytes)
{
    Layout list(bytes);
    if (!list.read())
        return false;
    // Each key is looked at once, however many dictionaries share it.
    std::vector<bool> checked(size_t(list.count()), false);
    for (quint64 i = 0; i < list.count(); ++i) {
        qsizetype at = 0;
        quint64 entries = 0;
        qsizetype keys = 0;
        if (!list.object(i, &at) || list.kind(at) != kDictionary || !list.elements(at, &entries, &keys))
            continue;
        for (quint64 k = 0; k < entries; ++k) {
            quint64 index = 0;
            qsizetype key = 0;
            if (!list.reference(keys, k, &index) || !list.object(index, &key) || checked[size_t(index)])
                continue;
            checked[size_t(index)] = true;
            if (list.kind(key) == kUtf16String && list.stringHasZero(key))
                return true;
        }
    }
    return false;
}

} // namespace binaryplist
