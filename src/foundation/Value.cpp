/*
 * Classifies, compares and prints dynamic QVariant values. number() reduces a numeric value to one
 * signed, unsigned or real form, and isNumber, isEqual and describe all rely on it, so they agree
 * on what a number is. isEqual tries numbers first, then object identity, and only then insists on
 * equal types. describe walks a similar ladder and hands containers to describeInto, which comes
 * back to describe for the leaves.
 */
#include "Value.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

enum class NumKind { None, Signed, Unsigned, Real };

// Only the member that kind selects carries the value; the others stay 0.
struct Num
{
    NumKind kind = NumKind::None;
    qint64 s = 0;
    quint64 u = 0;
    double d = 0;
};

Num number(const QVariant &v)
{
    Num n;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        // A flag becomes the integer 1 or 0, so true equals 1 and 1.0 and prints as "1".
        n.kind = NumKind::Signed;
        n.s = v.toBool() ? 1 : 0;
        break;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        n.kind = NumKind::Signed;
        n.s = v.toLongLong();
        break;
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        n.kind = NumKind::Unsigned;
        n.u = v.toULongLong();
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        n.kind = NumKind::Real;
        n.d = v.toDouble();
        break;
    default:
        break;
    }
    return n;
}

// -2^63 is a valid qint64 and passes, while 2^63 is one too many and is refused before the cast,
// which would be undefined for it. NaN fails the range test, and 2.5 differs from its truncation
// 2, so neither equals any integer.
bool realEqualsSigned(double d, qint64 s)
{
    // Exact: the real must be integral and inside the range before the integer comparison.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::trunc(d) != d)
        return false;
    return static_cast<qint64>(d) == s;
}

bool realEqualsUnsigned(double d, quint64 u)
{
    if (!(d >= 0 && d < 18446744073709551616.0) || std::trunc(d) != d)
        return false;
    return static_cast<quint64>(d) == u;
}

// Integers are not turned into doubles, which would merge large neighbours: 9007199254740993 stays
// different from 9007199254740992.0. Neither side may be of kind None; isEqual rules that out
// beforehand.
bool numbersEqual(const Num &a, const Num &b)
{
    if (a.kind == NumKind::Real && b.kind == NumKind::Real)
        return a.d == b.d;
    if (a.kind == NumKind::Real)
        return b.kind == NumKind::Signed ? realEqualsSigned(a.d, b.s) : realEqualsUnsigned(a.d, b.u);
    // Swapping puts the real first, so this recursion goes one level deep.
    if (b.kind == NumKind::Real)
        return numbersEqual(b, a);
    if (a.kind == b.kind)
        return a.kind == NumKind::Signed ? a.s == b.s : a.u == b.u;
    const Num &sig = a.kind == NumKind::Signed ? a : b;
    const Num &uns = a.kind == NumKind::Signed ? b : a;
    // The sign is tested before the cast, because -1 would wrap to 18446744073709551615 and match
    // that unsigned value.
    return sig.s >= 0 && static_cast<quint64>(sig.s) == uns.u;
}

// The QObject a value refers to (a pointer or a registered shared pointer), or nullptr.
bool objectIdentity(const QVariant &v, QObject **out)
{
    const QMetaType type = v.metaType();
    if (type.flags() & QMetaType::PointerToQObject) {
        *out = *static_cast<QObject *const *>(v.constData());
        // True means "this is an object type", even when the pointer itself is null; two null
        // pointers therefore compare equal and describe prints "(null)".
        return true;
    }
    if (type.flags() & QMetaType::SharedPointerToQObject) {
        QObject *obj = nullptr;
        const QMetaType target = QMetaType::fromType<QObject *>();
        // Needs a converter registered for the shared pointer type; without one the value is
        // handled as an ordinary type.
        if (QMetaType::canConvert(type, target) && QMetaType::convert(type, v.constData(), target, &obj)) {
            *out = obj;
            return true;
        }
    }
    return false;
}

QString numberText(const Num &n)
{
    // to_chars ignores the locale and gives the shortest text that reads back as the same double:
    // 0.1 prints "0.1" and 1.0 prints "1". 64 characters are ample for that form and for 64-bit
    // integers.
    char buf[64];
    std::to_chars_result r{};
    switch (n.kind) {
    case NumKind::Signed:
        r = std::to_chars(buf, buf + sizeof buf, n.s);
        break;
    case NumKind::Unsigned:
        r = std::to_chars(buf, buf + sizeof buf, n.u);
        break;
    case NumKind::Real:
        if (std::isnan(n.d))
            return QStringLiteral("nan");
        if (std::isinf(n.d))
            return n.d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        r = std::to_chars(buf, buf + sizeof buf, n.d);
        break;
    case NumKind::None:
        return {};
    }
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

void describeInto(const QVariant &v, QString &out, int depth);

void indent(QString &out, int depth)
{
    out.append(QString(depth * 4, QLatin1Char(' ')));
}

// depth is the level of the container's own closing bracket, and its members sit four spaces
// further in. The caller has already indented the place where the opening bracket goes. The list
// 1, 2 at depth 0 gives "(", "    1,", "    2" and ")" on four lines.
void describeInto(const QVariant &v, QString &out, int depth)
{
    if (value::isArray(v)) {
        const QVariantList list = v.toList();
        out.append(QLatin1String("(\n"));
        for (qsizetype i = 0; i < list.size(); ++i) {
            indent(out, depth + 1);
            describeInto(list.at(i), out, depth + 1);
            out.append(i + 1 < list.size() ? QLatin1String(",\n") : QLatin1String("\n"));
        }
        indent(out, depth);
        out.append(QLatin1Char(')'));
        return;
    }
    if (value::isDictionary(v)) {
        const QVariantMap map = v.toMap();
        out.append(QLatin1String("{\n"));
        // QVariantMap iterates in key order, so equal dictionaries print their keys in the same
        // order.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            indent(out, depth + 1);
            out.append(it.key());
            out.append(QLatin1String(" = "));
            describeInto(it.value(), out, depth + 1);
            out.append(QLatin1String(";\n"));
        }
        indent(out, depth);
        out.append(QLatin1Char('}'));
        return;
    }
    out.append(value::describe(v));
}

} // namespace

namespace value {

QVariant null()
{
    return QVariant::fromValue(NullObject{});
}

bool isNull(const QVariant &v)
{
    // Compares the type instead of asking QVariant::isNull, which is also true for an invalid
    // variant.
    return v.metaType() == QMetaType::fromType<NullObject>();
}

bool isNone(const QVariant &v)
{
    return !v.isValid();
}

bool isString(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QString;
}

bool isNumber(const QVariant &v)
{
    return number(v).kind != NumKind::None;
}

bool isBool(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Bool;
}

bool isDictionary(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QVariantMap;
}

bool isArray(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QVariantList;
}

bool isData(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QByteArray;
}

bool isDate(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QDateTime;
}

bool isEqual(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();

    // Numbers come before the type comparison, since an int 1 and a double 1.0 have different
    // types yet are equal. A number against anything else is unequal, so 1 differs from the string
    // "1".
    const Num na = number(a);
    const Num nb = number(b);
    if (na.kind != NumKind::None || nb.kind != NumKind::None)
        return na.kind != NumKind::None && nb.kind != NumKind::None && numbersEqual(na, nb);

    QObject *oa = nullptr;
    QObject *ob = nullptr;
    // Also ahead of the type comparison, so a raw and a shared pointer to one object match.
    const bool objA = objectIdentity(a, &oa);
    const bool objB = objectIdentity(b, &ob);
    if (objA || objB)
        return objA && objB && oa == ob;

    if (a.metaType() != b.metaType())
        return false;

    switch (a.metaType().id()) {
    case QMetaType::QVariantList: {
        // The types are known to match here, so the stored list can be read in place without a
        // copy.
        const QVariantList &la = *static_cast<const QVariantList *>(a.constData());
        const QVariantList &lb = *static_cast<const QVariantList *>(b.constData());
        if (la.size() != lb.size())
            return false;
        // Going through isEqual again applies the same rules at each depth: a list holding 1
        // equals one holding 1.0.
        for (qsizetype i = 0; i < la.size(); ++i) {
            if (!isEqual(la.at(i), lb.at(i)))
                return false;
        }
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap &ma = *static_cast<const QVariantMap *>(a.constData());
        const QVariantMap &mb = *static_cast<const QVariantMap *>(b.constData());
        if (ma.size() != mb.size())
            return false;
        // Both maps are sorted by key and equally long, so walking them in step pairs the entries
        // and ib cannot pass its end.
        for (auto ia = ma.cbegin(), ib = mb.cbegin(); ia != ma.cend(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !isEqual(ia.value(), ib.value()))
                return false;
        }
        return true;
    }
    default:
        // Same registered type: its operator== (QMetaType::equals); the null object is
        // equal to itself through NullObject's operator==.
        return a == b;
    }
}

QString describe(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("(null)");
    if (isNull(v))
        return QStringLiteral("<null>");
    if (isString(v))
        return v.toString();
    const Num n = number(v);
    if (n.kind != NumKind::None)
        return numberText(n);
    if (isArray(v) || isDictionary(v)) {
        QString out;
        describeInto(v, out, 0);
        return out;
    }
    // Two lowercase hex digits per byte: the bytes 0A FF print as "<0aff>".
    if (isData(v))
        return QLatin1Char('<') + QString::fromLatin1(v.toByteArray().toHex()) + QLatin1Char('>');
    // The fixed "+0000" is true only because the time is converted to UTC first; fractions of a
    // second are dropped.
    if (isDate(v))
        return v.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
    QObject *obj = nullptr;
    if (objectIdentity(v, &obj)) {
        if (!obj)
            return QStringLiteral("(null)");
        return QStringLiteral("<%1: 0x%2>")
            .arg(QString::fromLatin1(obj->metaObject()->className()))
            .arg(quintptr(obj), 0, 16);
    }
    return v.toString();
}

} // namespace value
