/*
 * Converts between property-list bytes and QVariant trees by way of libplist's node trees. Reading
 * goes from path to bytes, through checks on size, closing tag and keys, to a parsed tree that
 * Reader walks recursively; writing has Writer build a tree that libplist turns into bytes and the
 * file manager puts on disk. PlistPtr owns the trees, and parsing, building and serialising run
 * inside a CLocaleScope. A failure at any depth fails the whole conversion, so the caller gets a
 * complete value or none.
 */
#include "PropertyList.h"

#include "BinaryPlistKeys.h"
#include "CFormat.h"
#include "FileManager.h"

#include <QDateTime>
#include <QFile>
#include <QVariantList>
#include <QVariantMap>

#include <plist/plist.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <memory>
#include <string>
#include <string_view>

namespace {

const QString kDomain = QStringLiteral("PropertyList");

// Seconds between the Unix epoch and the property-list epoch (2001-01-01 UTC).
constexpr qint64 kEpochOffset = 978307200;

// Deeper nesting is refused rather than converted by unbounded recursion.
constexpr int kMaxDepth = 1024;

void fail(ZVError *error, PropertyList::ErrorCode code, const QString &message)
{
    ZVError::report(error, kDomain, code, {{QStringLiteral("message"), message}});
}

// libplist reads and writes reals through the C library's locale-dependent conversions
// ("0.5" reads as 0 under a comma-decimal locale), so its calls run under the "C" locale.
class CLocaleScope
{
public:
    // uselocale changes the locale of the calling thread only and returns the former one, which
    // the destructor puts back.
    CLocaleScope() : m_previous(::uselocale(cLocale())) {}
    ~CLocaleScope() { ::uselocale(m_previous); }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    static locale_t cLocale()
    {
        // Made on first use and kept for the life of the process, because a scope on any thread
        // may be using it.
        static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t m_previous;
};

// plist_free also frees the children of a node, so a PlistPtr may hold only the root of a tree,
// not a node already attached to a parent.
struct PlistFree
{
    void operator()(void *p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// libplist keeps integers in an unsigned field: a negative value is its two's complement, and a
// value above INT64_MAX is marked by an internal length that only node comparison reveals.
QVariant integerValue(plist_t node)
{
    uint64_t raw = 0;
    plist_get_uint_val(node, &raw);
    // Up to INT64_MAX the signed and the unsigned reading agree, so no comparison is needed.
    if (raw <= uint64_t(std::numeric_limits<qint64>::max()))
        return QVariant(qint64(raw));
    // With the top bit set, the same bits mean -1 or 18446744073709551615. A fresh node made from
    // them has the ordinary length, so it equals the given node only when that one holds a
    // negative value.
    const PlistPtr plain(plist_new_uint(raw));
    if (plist_compare_node_value(node, plain.get()))
        return QVariant(qint64(raw)); // negative
    return QVariant(quint64(raw));
}

// Dictionary keys repeat across the many dictionaries of a list ("Frame", "ImageName", ...),
// usually in the same order. The key last seen at each position is kept and compared in place,
// so a repeated key costs neither libplist's copy of it nor a UTF-8 conversion; other keys go
// through a small cache by content. The result then shares one string per repeated key.
class KeyCache
{
public:
    // `position` is the index of the entry within its dictionary. From 32 on there is no slot by
    // position, and the key is looked up by content alone.
    QString get(plist_t keyNode, qsizetype position)
    {
        Slot *byPosition = position < qsizetype(m_byPosition.size()) ? &m_byPosition[size_t(position)] : nullptr;
        // A null text marks a slot not filled yet; without this test an empty key would match the
        // empty bytes of such a slot.
        if (byPosition && !byPosition->text.isNull() &&
            plist_key_val_compare(keyNode, byPosition->bytes.c_str()) == 0)
            return byPosition->text;

        char *raw = nullptr;
        plist_get_key_val(keyNode, &raw);
        const std::string_view bytes(raw ? raw : "");
        // The hash only picks one of the 256 slots. The bytes are compared as well, so two keys
        // sharing a slot replace each other but are not mistaken for one another.
        Slot &byContent = m_byContent[std::hash<std::string_view>()(bytes) % m_byContent.size()];
        if (byContent.text.isNull() || byContent.bytes != bytes) {
            byContent.bytes.assign(bytes);
            byContent.text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        }
        // `bytes` is a view into `raw`, so the copy can be freed only after the last use of the
        // view.
        std::free(raw);
        // Remembering the key here lets the next dictionary with the same key order succeed on the
        // first test.
        if (byPosition)
            *byPosition = byContent;
        return byContent.text;
    }

private:
    struct Slot
    {
        std::string bytes;
        QString text;
    };
    std::array<Slot, 32> m_byPosition;
    std::array<Slot, 256> m_byContent;
};

class Reader
{
public:
    explicit Reader(ZVError *error) : m_error(error) {}

    // Fills `out` according to the kind of node; dictionaries and arrays come back here for each
    // child with depth + 1. On false the error has been reported and the value as a whole is given
    // up.
    bool convert(plist_t node, QVariant &out, int depth)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_DICT:
            return dictionary(node, out, depth);
        case PLIST_ARRAY:
            return array(node, out, depth);
        case PLIST_STRING: {
            uint64_t length = 0;
            // The pointer leads into the node, which stays its owner; fromUtf8 makes the copy that
            // outlives the tree.
            const char *text = plist_get_string_ptr(node, &length);
            out = QString::fromUtf8(text, qsizetype(length));
            return true;
        }
        case PLIST_UINT:
            out = integerValue(node);
            return true;
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out = d;
            return true;
        }
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = b != 0;
            return true;
        }
        case PLIST_DATE: {
            int32_t sec = 0;
            int32_t usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // A date beyond the seconds libplist can hand out (or not a number) comes as its
            // first second with a meaningless fraction; only a fraction of a second is kept, so
            // that every date read can be written again.
            usec = std::clamp(usec, 0, 999999);
            // kEpochOffset is 64 bits wide, so neither the sum nor the product overflows. For sec
            // = -1 and usec = 500000 the result is 978307199500, half a second before 2001.
            const qint64 ms = (kEpochOffset + sec) * 1000 + usec / 1000;
            out = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
            return true;
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char *bytes = plist_get_data_ptr(node, &length);
            // This constructor copies the bytes, so the value stays valid once the node tree is
            // freed.
            out = QByteArray(bytes, qsizetype(length));
            return true;
        }
        case PLIST_UID: {
            uint64_t uid = 0;
            plist_get_uid_val(node, &uid);
            QVariantMap map;
            map.insert(QStringLiteral("CF$UID"), qint64(uid));
            out = map;
            return true;
        }
        // A kind without a case fails the whole read, so no gap is left in the result.
        default:
            return malformed(QStringLiteral("unknown value kind"));
        }
    }

private:
    bool malformed(const QString &message)
    {
        fail(m_error, PropertyList::Malformed, message);
        return false;
    }

    bool dictionary(plist_t node, QVariant &out, int depth)
    {
        // The root has depth 0, so 1024 containers may be nested in each other and one more is
        // refused. Scalars are not checked here, as they do not recurse.
        if (depth >= kMaxDepth)
            return malformed(QStringLiteral("nesting too deep"));
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it)
            return malformed(QStringLiteral("unreadable dictionary"));
        bool ok = true;
        for (qsizetype position = 0;; ++position) {
            plist_t child = nullptr;
            // No key is requested here, since that would make libplist allocate a copy for every
            // entry; KeyCache reads it from the key node instead.
            plist_dict_next_item(node, it, nullptr, &child);
            if (!child)
                break;
            const plist_t keyNode = plist_dict_item_get_key(child);
            if (!keyNode) {
                ok = malformed(QStringLiteral("dictionary entry without a key"));
                break;
            }
            // Keys usually arrive sorted, so the hint makes most insertions constant time; the
            // value is converted in place.
            const auto slot = map.insert(map.cend(), m_keys.get(keyNode, position), QVariant());
            // The value is written straight into the map. Should a key come twice, insert replaces
            // the earlier value, so the last one wins.
            ok = convert(child, *slot, depth + 1);
            if (!ok)
                break;
        }
        // The caller has to free the iterator, which is why the loop leaves by break and not by
        // return when a child fails.
        std::free(it);
        if (ok)
            out = std::move(map);
        return ok;
    }

    bool array(plist_t node, QVariant &out, int depth)
    {
        if (depth >= kMaxDepth)
            return malformed(QStringLiteral("nesting too deep"));
        QVariantList list;
        list.reserve(qsizetype(plist_array_get_size(node)));
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        if (!it)
            return malformed(QStringLiteral("unreadable array"));
        bool ok = true;
        for (;;) {
            plist_t child = nullptr;
            plist_array_next_item(node, it, &child);
            if (!child)
                break;
            // The empty element is appended first and then filled in place, which saves copying a
            // nested value. The reference from last() stays valid because the recursion does not
            // touch this list.
            list.append(QVariant());
            ok = convert(child, list.last(), depth + 1);
            if (!ok)
                break;
        }
        std::free(it);
        if (ok)
            out = std::move(list);
        return ok;
    }

    ZVError *m_error;
    // One cache serves the whole read, so keys are shared between all dictionaries of the list,
    // nested ones included.
    KeyCache m_keys;
};

bool isBinary(const QByteArray &bytes)
{
    // Anything without this header is taken for XML and has to pass hasClosingTag.
    return bytes.startsWith("bplist00");
}

// libplist accepts an XML document whose closing tag was cut off; a truncated file must not
// read as complete.
bool hasClosingTag(const QByteArray &bytes)
{
    qsizetype end = bytes.size();
    // Trailing blanks, line ends and zero bytes do not count: for "</plist>" followed by a
    // newline, `end` goes from 9 to 8 and the comparison starts at 0.
    while (end > 0) {
        const char c = bytes.at(end - 1);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0')
            break;
        --end;
    }
    static const QByteArray tag("</plist>");
    // The length test must come first, as it keeps the start of the comparison inside the buffer.
    return end >= tag.size() && std::memcmp(bytes.constData() + end - tag.size(), tag.constData(), size_t(tag.size())) == 0;
}

// Builds the node tree for a value. Null means that something cannot be stored, and each level
// passes it up, so one bad item rejects the whole value.
class Writer
{
public:
    plist_t convert(const QVariant &v, int depth)
    {
        // Checked for scalars too, so a value inside the 1024th nested container is already
        // refused.
        if (depth >= kMaxDepth)
            return nullptr;
        switch (v.metaType().id()) {
        case QMetaType::QVariantMap:
            // The type id has just been checked, so the cast is valid, and it reads the map
            // without copying it out of the variant.
            return dictionary(*static_cast<const QVariantMap *>(v.constData()), depth);
        case QMetaType::QVariantList:
            return array(*static_cast<const QVariantList *>(v.constData()), depth);
        case QMetaType::QString:
            return plist_new_string(static_cast<const QString *>(v.constData())->toUtf8().constData());
        case QMetaType::Bool:
            return plist_new_bool(v.toBool() ? 1 : 0);
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
            // A negative number goes in as its two's complement, which integerValue turns back
            // when reading.
            return plist_new_uint(uint64_t(v.toLongLong()));
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return unsignedNode(v.toULongLong());
        case QMetaType::Float:
        case QMetaType::Double:
            return plist_new_real(v.toDouble());
        case QMetaType::QDateTime:
            return date(v.toDateTime());
        case QMetaType::QByteArray: {
            const QByteArray &data = *static_cast<const QByteArray *>(v.constData());
            return plist_new_data(data.constData(), uint64_t(data.size()));
        }
        // An invalid QVariant ends here, and so does a QStringList, whose type is not that of a
        // QVariantList.
        default:
            return nullptr;
        }
    }

private:
    plist_t dictionary(const QVariantMap &map, int depth)
    {
        // While the dictionary is being filled the PlistPtr owns it, so the early return frees it
        // along with the children already attached.
        PlistPtr dict(plist_new_dict());
        // QVariantMap iterates in key order, and libplist writes keys in insertion order.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            plist_t child = convert(it.value(), depth + 1);
            if (!child)
                return nullptr;
            // From here on the dictionary owns the child, which must not be freed separately.
            plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), child);
        }
        return dict.release();
    }

    plist_t array(const QVariantList &list, int depth)
    {
        PlistPtr array(plist_new_array());
        for (const QVariant &item : list) {
            plist_t child = convert(item, depth + 1);
            if (!child)
                return nullptr;
            plist_array_append_item(array.get(), child);
        }
        // Hands the finished array to the caller, which attaches it to a parent or keeps it as the
        // root.
        return array.release();
    }

    static plist_t unsignedNode(quint64 u)
    {
        if (u <= quint64(std::numeric_limits<qint64>::max()))
            return plist_new_uint(u);
        // Only the parser makes the node libplist writes as an unsigned value above INT64_MAX.
        const QByteArray xml = cformat("<plist version=\"1.0\"><integer>%llu</integer></plist>", u).toLatin1();
        plist_t node = nullptr;
        // When parsing fails `node` stays null, which convert passes on as a value that cannot be
        // stored.
        plist_from_xml(xml.constData(), uint32_t(xml.size()), &node);
        return node;
    }

    static plist_t date(const QDateTime &when)
    {
        if (!when.isValid())
            return nullptr;
        const qint64 ms = when.toMSecsSinceEpoch() - kEpochOffset * 1000;
        qint64 sec = ms / 1000;
        qint64 rem = ms % 1000;
        // Division rounds toward zero, but the fraction must not be negative. For -1500 ms, sec =
        // -1 and rem = -500 become sec = -2 and rem = 500, which is the same moment.
        if (rem < 0) {
            --sec;
            rem += 1000;
        }
        // libplist takes 32-bit seconds, about 68 years on either side of 2001; a date beyond that
        // is refused, not wrapped around.
        if (sec < std::numeric_limits<int32_t>::min() || sec > std::numeric_limits<int32_t>::max())
            return nullptr;
        return plist_new_date(int32_t(sec), int32_t(rem * 1000));
    }
};

} // namespace

QVariant PropertyList::read(const QString &path, ZVError *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, ReadFailed, cformat("cannot open %@: %@", path, file.errorString()));
        return {};
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading stops early, so only the error state tells a
    // partial file from a whole one.
    if (file.error() != QFileDevice::NoError) {
        fail(error, ReadFailed, cformat("cannot read %@: %@", path, file.errorString()));
        return {};
    }
    return readData(bytes, error);
}

QVariant PropertyList::readData(const QByteArray &bytes, ZVError *error)
{
    if (bytes.isEmpty()) {
        fail(error, Malformed, QStringLiteral("empty property list"));
        return {};
    }
    // libplist takes the length as 32 bits, and the casts below would cut off a larger size.
    if (quint64(bytes.size()) > std::numeric_limits<uint32_t>::max()) {
        fail(error, Malformed, QStringLiteral("property list too large"));
        return {};
    }
    const bool binary = isBinary(bytes);
    if (!binary && !hasClosingTag(bytes)) {
        fail(error, Malformed, QStringLiteral("not a complete XML property list"));
        return {};
    }
    // Keys are handled as C strings further on, so such a key would end at its zero character and
    // could coincide with another one.
    if (binary && binaryplist::hasKeyWithZeroCharacter(bytes)) {
        fail(error, Malformed, QStringLiteral("a dictionary key with a zero character"));
        return {};
    }
    // libplist leaves the result untouched on failure, so it must start out null.
    plist_t root = nullptr;
    {
        CLocaleScope scope;
        if (binary)
            plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &root);
        else
            plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
    }
    if (!root) {
        fail(error, Malformed, binary ? QStringLiteral("malformed binary property list")
                                      : QStringLiteral("malformed XML property list"));
        return {};
    }
    // Owns the tree on every way out. The result holds copies only, so it may outlive the tree.
    const PlistPtr owner(root);
    QVariant result;
    Reader reader(error);
    // Reader has reported the error already; a partly filled result is dropped.
    if (!reader.convert(root, result, 0))
        return {};
    return result;
}

QByteArray PropertyList::toData(const QVariant &value, Format format)
{
    Writer writer;
    PlistPtr root;
    {
        // Building needs the scope as well, because unsignedNode runs the XML parser.
        CLocaleScope scope;
        root.reset(writer.convert(value, 0));
    }
    if (!root)
        return {};
    char *out = nullptr;
    uint32_t length = 0;
    QByteArray bytes;
    {
        CLocaleScope scope;
        if (format == Format::Binary) {
            plist_to_bin(root.get(), &out, &length);
            // The buffer belongs to libplist, so it is copied first and then freed with the
            // function that matches the format.
            bytes = QByteArray(out, qsizetype(length));
            plist_to_bin_free(out);
        } else {
            plist_to_xml(root.get(), &out, &length);
            bytes = QByteArray(out, qsizetype(length));
            plist_to_xml_free(out);
        }
    }
    return bytes;
}

bool PropertyList::write(const QString &path, const QVariant &value, Format format, ZVError *error)
{
    const QByteArray bytes = toData(value, format);
    // Even an empty dictionary serialises to some bytes, so an empty result can stand for failure.
    // The check comes before any file access.
    if (bytes.isEmpty()) {
        fail(error, Unsupported, QStringLiteral("the value holds something a property list cannot store"));
        return false;
    }
    if (!fileman::writeAtomically(path, bytes)) {
        fail(error, WriteFailed, cformat("cannot write %@", path));
        return false;
    }
    return true;
}
