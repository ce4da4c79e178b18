/*
 * Turns the leading number of a text, or the value in a QVariant, into a float, double, integer or
 * flag. Real numbers are first scanned into an ASCII copy and then converted in one step by
 * std::from_chars; integers are built digit by digit against the limit of their type. The QVariant
 * readers sort the stored type into a few kinds, then pass strings to the text readers and convert
 * numbers, saturating when the target is an integer. There is no shared state, and input that
 * cannot be read gives 0 or false.
 */
#include "NumberText.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// ASCII digits only: QChar::isDigit also accepts other scripts, whose digits neither the
// subtraction of '0' nor std::from_chars could handle.
bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

qsizetype skipSpace(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

// The longest leading decimal number of a text, copied as ASCII for std::from_chars.
struct DecimalPrefix
{
    QVarLengthArray<char, 64> chars;
    bool negative = false;
    // Decimal position of the first non-zero digit (1 for "1", 0 for "0.1", -1 for "0.01"),
    // used to tell overflow from underflow; meaningless when every digit is zero.
    qint64 magnitude = 0;
};

// Answers false when there is no digit at all. "-.5e3px" leaves "-.5e3" in `chars` and a magnitude
// of 3, as the value is -500.
bool scanDecimal(QStringView text, DecimalPrefix &out)
{
    qsizetype i = skipSpace(text);
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        out.negative = text[i] == u'-';
        ++i;
    }
    // A plus is dropped, because std::from_chars does not accept one.
    if (out.negative)
        out.chars.append('-');

    qsizetype digits = 0;
    qint64 intDigits = 0;
    qint64 leadingFractionZeros = 0;
    bool seenNonZero = false;
    while (i < n && isDigit(text[i])) {
        const char c = char(text[i].unicode());
        if (c != '0')
            seenNonZero = true;
        // Leading zeros do not count: "007" has one integer digit here.
        if (seenNonZero)
            ++intDigits;
        out.chars.append(c);
        ++digits;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        if (j < n && isDigit(text[j])) {
            out.chars.append('.');
            while (j < n && isDigit(text[j])) {
                const char c = char(text[j].unicode());
                if (!seenNonZero) {
                    if (c == '0')
                        ++leadingFractionZeros;
                    else
                        seenNonZero = true;
                }
                out.chars.append(c);
                ++digits;
                ++j;
            }
            i = j;
        } else if (digits > 0) {
            i = j; // "5." is the number 5
        }
    }
    if (digits == 0)
        return false;

    qint64 exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            expNegative = text[j] == u'-';
            ++j;
        }
        // An exponent needs a digit, otherwise the number ends before the letter: "2em" reads as
        // 2.
        if (j < n && isDigit(text[j])) {
            out.chars.append('e');
            if (expNegative)
                out.chars.append('-');
            while (j < n && isDigit(text[j])) {
                out.chars.append(char(text[j].unicode()));
                // Stops growing at ten digits, so a very long exponent cannot overflow; its sign
                // and rough size are enough for the magnitude.
                if (exponent < 1000000000)
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
                ++j;
            }
            if (expNegative)
                exponent = -exponent;
        }
    }
    // "1e400" gives 1 + 400 = 401, and "0.001e5" gives -2 + 5 = 3, matching the three digits of
    // 100.
    out.magnitude = (intDigits > 0 ? intDigits : -leadingFractionZeros) + exponent;
    return true;
}

template <typename Real>
Real readReal(QStringView text)
{
    DecimalPrefix prefix;
    if (!scanDecimal(text, prefix))
        return 0;
    Real value = 0;
    const auto result = std::from_chars(prefix.chars.cbegin(), prefix.chars.cend(), value,
                                        std::chars_format::general);
    // std::from_chars reports overflow and underflow alike and leaves `value` untouched, so the
    // magnitude decides. As a double, "1e400" (401) becomes infinity and "1e-400" (-399) becomes
    // zero.
    if (result.ec == std::errc::result_out_of_range) {
        value = prefix.magnitude > 0 ? std::numeric_limits<Real>::infinity() : Real(0);
        return prefix.negative ? -value : value;
    }
    return result.ec == std::errc() ? value : Real(0);
}

// Sign and digits, clamped to [min, max] of the target type.
template <typename Int>
Int readInteger(QStringView text)
{
    qsizetype i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The magnitude of the limit in the direction of the sign.
    const quint64 limit = negative ? quint64(std::numeric_limits<Int>::max()) + 1
                                   : quint64(std::numeric_limits<Int>::max());
    quint64 magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const unsigned digit = text[i].unicode() - u'0';
        // Tested before multiplying, so the sum never passes the limit. For int, "2147483648"
        // reaches 214748364 with digit 8; (2147483647 - 8) / 10 is 214748363, so it clamps.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    // The lowest value has no positive counterpart in its type, so one is taken off before
    // negating and again after. Zero is handled apart, since 0 - 1 would wrap.
    if (negative)
        return magnitude == 0 ? Int(0) : Int(-qint64(magnitude - 1) - 1);
    return Int(magnitude);
}

// Converting a double outside the integer's range is undefined, so NaN and both ends are dealt
// with before the cast.
template <typename Int>
Int saturate(double d)
{
    if (std::isnan(d))
        return 0;
    // Taken from the minimum because the 64-bit maximum, 2^63 - 1, is not exact as a double.
    constexpr double upper = -double(std::numeric_limits<Int>::min()); // 2^(bits-1), exact
    if (d >= upper)
        return std::numeric_limits<Int>::max();
    if (d < -upper)
        return std::numeric_limits<Int>::min();
    return Int(d);
}

template <typename Int>
Int saturate(qint64 v)
{
    if (v > qint64(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (v < qint64(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(v);
}

template <typename Int>
Int saturate(quint64 v)
{
    return v > quint64(std::numeric_limits<Int>::max()) ? std::numeric_limits<Int>::max() : Int(v);
}

enum class Kind { Other, String, Bool, Signed, Unsigned, Real };

// Goes by the stored type alone, so lists, maps, dates and invalid values are Other even where
// QVariant could convert them.
Kind kindOf(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return Kind::String;
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Kind::Signed;
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Kind::Unsigned;
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Real;
    default:
        return Kind::Other;
    }
}

// Only for a variant whose kind is String, as the cast is unchecked. The reference points into the
// variant and must not outlive it.
const QString &stringOf(const QVariant &v)
{
    return *static_cast<const QString *>(v.constData());
}

template <typename Int>
Int integerOf(const QVariant &v)
{
    switch (kindOf(v)) {
    case Kind::String:
        return readInteger<Int>(stringOf(v));
    case Kind::Bool:
        return v.toBool() ? 1 : 0;
    case Kind::Signed:
        return saturate<Int>(qint64(v.toLongLong()));
    case Kind::Unsigned:
        return saturate<Int>(quint64(v.toULongLong()));
    case Kind::Real:
        return saturate<Int>(v.toDouble());
    case Kind::Other:
        break;
    }
    return 0;
}

} // namespace

namespace numtext {

float floatValue(QStringView text)
{
    return readReal<float>(text);
}

double doubleValue(QStringView text)
{
    return readReal<double>(text);
}

int intValue(QStringView text)
{
    return readInteger<int>(text);
}

qint64 integerValue(QStringView text)
{
    return readInteger<qint64>(text);
}

// "-00y" is true. "0.5" is false, because the scan stops at the point, though a real 0.5 held in a
// QVariant is true.
bool boolValue(QStringView text)
{
    qsizetype i = skipSpace(text);
    while (i < text.size() && (text[i] == u'+' || text[i] == u'-' || text[i] == u'0'))
        ++i;
    if (i >= text.size())
        return false;
    const char16_t c = text[i].unicode();
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

float floatValue(const QVariant &value)
{
    switch (kindOf(value)) {
    case Kind::String:
        return floatValue(QStringView(stringOf(value)));
    case Kind::Other:
        return 0;
    case Kind::Real:
        return float(value.toDouble());
    // Kept apart from the signed case, since values above 2^63 - 1 do not fit a qint64.
    case Kind::Unsigned:
        return float(value.toULongLong());
    // Flags and signed integers; a flag converts to 0 or 1.
    default:
        return float(value.toLongLong());
    }
}

double doubleValue(const QVariant &value)
{
    switch (kindOf(value)) {
    case Kind::String:
        return doubleValue(QStringView(stringOf(value)));
    case Kind::Other:
        return 0;
    case Kind::Real:
        return value.toDouble();
    case Kind::Unsigned:
        return double(value.toULongLong());
    default:
        return double(value.toLongLong());
    }
}

int intValue(const QVariant &value)
{
    return integerOf<int>(value);
}

qint64 integerValue(const QVariant &value)
{
    return integerOf<qint64>(value);
}

bool boolValue(const QVariant &value)
{
    switch (kindOf(value)) {
    case Kind::String:
        return boolValue(QStringView(stringOf(value)));
    case Kind::Other:
        return false;
    case Kind::Real:
        // NaN differs from 0 and so counts as true, while the integer readers turn it into 0.
        return value.toDouble() != 0;
    case Kind::Unsigned:
        return value.toULongLong() != 0;
    default:
        return value.toLongLong() != 0;
    }
}

} // namespace numtext
