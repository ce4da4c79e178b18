/*
 * Builds printf-style text from typed arguments, with digits from std::to_chars, which ignores the
 * locale. format() copies literal runs, lets parseField fill a Field for each conversion and
 * passes it with the next argument to formatOne. That chooses by the conversion letter and by what
 * numberOf finds in the argument, and the result goes through emitText or emitNumber, which do the
 * padding. An argument is used up only by a recognised conversion, so "%%" and unknown ones leave
 * the position alone. formatFixed writes a small format and takes the same path.
 */
#include "CFormat.h"

#include "Value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace cformat_detail {
namespace {

// One conversion as parsed. Helpers take it as const, and formatOne works on a copy when the
// precision must not apply.
struct Field
{
    bool left = false;   // '-'
    bool plus = false;   // '+'
    bool space = false;  // ' '
    bool alt = false;    // '#'
    bool zero = false;   // '0'
    int width = 0;
    int precision = -1;  // -1: none given
    int lengthBits = 32; // the width of the integer the length modifier names
    char conversion = 0;
};

// Parses "%[flags][width][.precision][length]conversion" starting after the '%'.
const char *parseField(const char *p, Field &field)
{
    for (;; ++p) {
        if (*p == '-')
            field.left = true;
        else if (*p == '+')
            field.plus = true;
        else if (*p == ' ')
            field.space = true;
        else if (*p == '#')
            field.alt = true;
        else if (*p == '0')
            field.zero = true;
        else
            break;
    }
    // Clamping at each digit keeps the arithmetic inside int: the largest intermediate value is
    // 1048576 * 10 + 9. It also bounds how much padding a format can ask for.
    constexpr int maxField = 1 << 20;
    while (*p >= '0' && *p <= '9') {
        field.width = std::min(maxField, field.width * 10 + (*p - '0'));
        ++p;
    }
    if (*p == '.') {
        ++p;
        // A point without digits means precision 0, as in "%.f"; -1 remains only when there is no
        // point.
        field.precision = 0;
        while (*p >= '0' && *p <= '9') {
            field.precision = std::min(maxField, field.precision * 10 + (*p - '0'));
            ++p;
        }
    }
    for (;; ++p) {
        // The first 'h' gives 16 bits and a second one, seeing 16, gives 8.
        if (*p == 'h')
            field.lengthBits = field.lengthBits == 16 ? 8 : 16;
        else if (*p == 'l' || *p == 'q' || *p == 'j' || *p == 'z' || *p == 't' || *p == 'L')
            field.lengthBits = 64;
        else
            break;
    }
    // At the end of the string the conversion is the terminator and the pointer stays on it, so
    // the loop in format() stops there.
    field.conversion = *p;
    return *p ? p + 1 : p;
}

// The count is negative when the text is already wider than the field; nothing is added then.
void pad(QString &out, qsizetype count, QChar c)
{
    if (count > 0)
        out.append(QString(count, c));
}

// Lays out [prefix][zeros][body] in the field width.
void emitNumber(QString &out, const Field &field, const std::string &prefix, const std::string &body,
                bool zeroPadAllowed)
{
    const qsizetype length = qsizetype(prefix.size() + body.size());
    // With width 6, prefix "-" and body "42" the fill is 3: "-42   " with '-', "-00042" with '0',
    // "   -42" otherwise. Zeros go between sign and digits, and '-' wins over '0' because it is
    // tested first.
    const qsizetype fill = field.width - length;
    if (field.left) {
        out.append(QLatin1String(prefix.data(), qsizetype(prefix.size())));
        out.append(QLatin1String(body.data(), qsizetype(body.size())));
        pad(out, fill, QLatin1Char(' '));
    } else if (field.zero && zeroPadAllowed) {
        out.append(QLatin1String(prefix.data(), qsizetype(prefix.size())));
        pad(out, fill, QLatin1Char('0'));
        out.append(QLatin1String(body.data(), qsizetype(body.size())));
    } else {
        pad(out, fill, QLatin1Char(' '));
        out.append(QLatin1String(prefix.data(), qsizetype(prefix.size())));
        out.append(QLatin1String(body.data(), qsizetype(body.size())));
    }
}

void emitText(QString &out, const Field &field, QString text)
{
    // Precision and width both count UTF-16 units. The size test also guarantees that text.at(cut)
    // exists for the surrogate check.
    if (field.precision >= 0 && text.size() > field.precision) {
        qsizetype cut = field.precision;
        if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
            --cut; // never split a surrogate pair
        text.truncate(cut);
    }
    const qsizetype fill = field.width - text.size();
    if (!field.left)
        pad(out, fill, QLatin1Char(' '));
    out.append(text);
    if (field.left)
        pad(out, fill, QLatin1Char(' '));
}

std::string toBase(quint64 v, int base, bool upper)
{
    // 64 bits take at most 64 digits even in base 2, so the conversion cannot run out of room.
    char buf[72];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, base);
    // to_chars writes no terminator; the length comes from the returned end pointer.
    std::string s(buf, r.ptr);
    if (upper) {
        for (char &c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string signOf(bool negative, const Field &field)
{
    // The order matters: a minus sign beats '+', and '+' beats the space flag.
    if (negative)
        return "-";
    if (field.plus)
        return "+";
    if (field.space)
        return " ";
    return {};
}

// The sign travels apart from the magnitude, so the lowest qint64, whose magnitude does not fit in
// a qint64, still prints.
void emitSigned(QString &out, const Field &field, bool negative, quint64 magnitude)
{
    // Zero with an explicit precision of 0 has no digits at all, as in C.
    std::string digits = field.precision == 0 && magnitude == 0 ? std::string() : toBase(magnitude, 10, false);
    // For integers the precision is a minimum number of digits: "%.5d" of 42 gives "00042".
    if (field.precision > 0 && qsizetype(digits.size()) < field.precision)
        digits.insert(0, size_t(field.precision) - digits.size(), '0');
    // An explicit precision switches the '0' flag off: "%08.3d" of 42 is "     042", padded with
    // spaces.
    emitNumber(out, field, signOf(negative, field), digits, field.precision < 0);
}

void emitUnsigned(QString &out, const Field &field, quint64 v)
{
    const char c = field.conversion;
    const int base = c == 'o' ? 8 : (c == 'x' || c == 'X') ? 16 : 10;
    std::string digits = field.precision == 0 && v == 0 ? std::string() : toBase(v, base, c == 'X');
    if (field.precision > 0 && qsizetype(digits.size()) < field.precision)
        digits.insert(0, size_t(field.precision) - digits.size(), '0');
    std::string prefix;
    // Zero gets no "0x", even with '#'.
    if (field.alt && base == 16 && v != 0)
        prefix = c == 'X' ? "0X" : "0x";
    // In octal '#' only makes sure that the first digit is 0: 8 becomes "010", while "%#.4o" of 8
    // is already "0010" and gains nothing. It also brings back the digit that a precision of 0
    // removed from zero.
    if (field.alt && base == 8 && (digits.empty() || digits.front() != '0'))
        digits.insert(0, 1, '0');
    emitNumber(out, field, prefix, digits, field.precision < 0);
}

// Expects a finite, non-negative value; emitReal adds the sign and deals with infinities and NaN
// itself.
std::string realChars(double a, std::chars_format fmt, int precision)
{
    // The longest fixed text of a double has 309 integer digits; most calls fit on the stack.
    constexpr int stackPrecision = 100;
    if (precision <= stackPrecision) {
        // At precision 100 the longest text is 309 digits, a point and 100 decimals, 410
        // characters in a buffer of 500.
        char buf[stackPrecision + 400];
        const auto r = std::to_chars(buf, buf + sizeof buf, a, fmt, precision);
        return std::string(buf, r.ptr);
    }
    // The same margin of 400 covers the integer digits and the point, whatever the precision.
    std::string buf(size_t(precision) + 400, '\0');
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, fmt, precision);
    buf.resize(size_t(r.ptr - buf.data()));
    return buf;
}

// Reads the exponent from text such as "1.5e+10". from_chars accepts a minus but not a plus, so
// the plus is stepped over. The text must contain an 'e'.
int exponentOf(const std::string &scientific)
{
    const size_t e = scientific.find('e');
    int x = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), x);
    return x;
}

// Works on the part before the exponent: "1.500e+10" becomes "1.5e+10" and "2.000" becomes "2".
// Without a point nothing is removed, or "100" would turn into "1".
void stripTrailingZeros(std::string &s)
{
    const size_t e = s.find('e');
    std::string exponent = e == std::string::npos ? std::string() : s.substr(e);
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0')
            mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.')
            mantissa.pop_back();
    }
    s = mantissa + exponent;
}

// For '#': "3" becomes "3." and "3e+10" becomes "3.e+10".
void ensurePoint(std::string &s)
{
    if (s.find('.') != std::string::npos)
        return;
    const size_t e = s.find('e');
    s.insert(e == std::string::npos ? s.size() : e, 1, '.');
}

void emitReal(QString &out, const Field &field, double v)
{
    const char c = field.conversion;
    const bool upper = c == 'F' || c == 'E' || c == 'G';
    // signbit rather than a comparison with zero, so that -0.0 keeps its minus sign.
    const bool negative = std::signbit(v);
    const double a = std::fabs(v);
    std::string body;
    if (std::isnan(v) || std::isinf(v)) {
        body = std::isnan(v) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        // Infinity and NaN are never padded with zeros: "%05f" of infinity is "  inf".
        emitNumber(out, field, signOf(negative, field), body, false);
        return;
    }
    const int precision = field.precision < 0 ? 6 : field.precision;
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == 'f') {
        body = realChars(a, std::chars_format::fixed, precision);
        if (field.alt)
            ensurePoint(body);
    } else if (lower == 'e') {
        body = realChars(a, std::chars_format::scientific, precision);
        if (field.alt)
            ensurePoint(body);
    } else {
        // For %g the precision counts significant digits, and 0 is taken as 1.
        const int p = precision == 0 ? 1 : precision;
        // The exponent is read after rounding, since rounding can carry into a new digit. 999999.5
        // with p = 6 rounds to 1.00000e+06, so x is 6, not 5, and the result is "1e+06".
        const int x = exponentOf(realChars(a, std::chars_format::scientific, p - 1));
        // The number of decimals leaves p significant digits: 0.0001 has x = -4, giving 9
        // decimals, "0.000100000", stripped to "0.0001". 0.00001 has x = -5 and prints as "1e-05".
        if (p > x && x >= -4)
            body = realChars(a, std::chars_format::fixed, p - 1 - x);
        else
            body = realChars(a, std::chars_format::scientific, p - 1);
        if (field.alt)
            ensurePoint(body);
        else
            stripTrailingZeros(body);
    }
    // Capitals come last, because the helpers above search for a lower-case 'e'.
    if (upper) {
        for (char &ch : body)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
    }
    emitNumber(out, field, signOf(negative, field), body, true);
}

// A character code: a negative value is a byte of a signed char; beyond Unicode is U+FFFD.
QString charText(qint64 code)
{
    // -23 is the byte 233 and so U+00E9. Codes outside both ranges below keep the replacement
    // character.
    char32_t c = 0xfffd;
    if (code < 0 && code >= -128)
        c = char32_t(quint8(code));
    else if (code >= 0 && code <= 0x10ffff)
        c = char32_t(code);
    return QString::fromUcs4(&c, 1);
}

QString shortestReal(double d)
{
    return value::describe(QVariant(d));
}

// The text an argument prints as under %s or %@, or under a conversion it does not fit.
QString textOf(const Arg &arg)
{
    // String, Bytes and Variant arguments are pointers to the caller's objects, which must live
    // until formatting is done.
    switch (arg.kind) {
    case Arg::Kind::Signed:
        // Subtracting from an unsigned zero gives the magnitude even of the lowest qint64, where a
        // signed negation would overflow.
        return QString::fromLatin1(toBase(arg.s < 0 ? 0 - quint64(arg.s) : quint64(arg.s), 10, false))
            .prepend(arg.s < 0 ? QStringLiteral("-") : QString());
    case Arg::Kind::Unsigned:
        return QString::fromLatin1(toBase(arg.u, 10, false));
    case Arg::Kind::Real:
        return shortestReal(arg.d);
    case Arg::Kind::Char:
        return charText(arg.s);
    case Arg::Kind::CString:
        return arg.cstr ? QString::fromUtf8(arg.cstr) : QStringLiteral("(null)");
    case Arg::Kind::String:
        return *arg.string;
    case Arg::Kind::Bytes:
        return QString::fromUtf8(*arg.bytes);
    case Arg::Kind::Variant:
        return value::describe(*arg.variant);
    }
    return {};
}

// Numbers held by an argument: integers, characters, flags and reals, also inside a QVariant.
struct Number
{
    enum class Kind { None, Signed, Unsigned, Real } kind = Kind::None;
    qint64 s = 0;
    quint64 u = 0;
    double d = 0;
};

// Kind::None tells formatOne to print the argument as text instead. Strings end there even when
// they hold digits.
Number numberOf(const Arg &arg)
{
    Number n;
    switch (arg.kind) {
    case Arg::Kind::Signed:
    case Arg::Kind::Char:
        n.kind = Number::Kind::Signed;
        n.s = arg.s;
        break;
    case Arg::Kind::Unsigned:
        n.kind = Number::Kind::Unsigned;
        n.u = arg.u;
        break;
    case Arg::Kind::Real:
        n.kind = Number::Kind::Real;
        n.d = arg.d;
        break;
    case Arg::Kind::Variant: {
        const QVariant &v = *arg.variant;
        if (!value::isNumber(v))
            break;
        const int id = v.metaType().id();
        // The stored type picks the branch, so that large unsigned values are not forced through a
        // signed type and reals keep their fraction.
        if (id == QMetaType::Double || id == QMetaType::Float) {
            n.kind = Number::Kind::Real;
            n.d = v.toDouble();
        } else if (id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt ||
                   id == QMetaType::UShort || id == QMetaType::UChar) {
            n.kind = Number::Kind::Unsigned;
            n.u = v.toULongLong();
        } else {
            n.kind = Number::Kind::Signed;
            n.s = v.toLongLong();
        }
        break;
    }
    default:
        break;
    }
    return n;
}

// Converting a double that does not fit is undefined in C++, so such values are clamped and NaN
// becomes 0.
qint64 truncateToSigned(double d)
{
    if (std::isnan(d))
        return 0;
    // The bound is exactly 2^63, the first value that is too large. -2^63 itself fits, hence the
    // strict comparison below.
    if (d >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (d < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

void formatOne(QString &out, const Field &field, const Arg *arg)
{
    // A missing argument prints nothing, not even the padding for its width.
    if (!arg)
        return;
    const char c = field.conversion;
    if (c == 's' || c == '@') {
        emitText(out, field, textOf(*arg));
        return;
    }
    if (c == 'c') {
        const Number n = numberOf(*arg);
        Field charField = field;
        // emitText would take the precision as a length limit, and "%.0c" would lose its
        // character.
        charField.precision = -1;
        if (n.kind == Number::Kind::Signed)
            emitText(out, charField, charText(n.s));
        else if (n.kind == Number::Kind::Unsigned)
            emitText(out, charField, charText(n.u > 0x10ffff ? -1000 : qint64(n.u)));
        else
            emitText(out, charField, textOf(*arg).left(1));
        return;
    }

    const Number n = numberOf(*arg);
    if (n.kind == Number::Kind::None) {
        Field textField = field;
        // The precision was meant for a number and must not shorten the text: "%.2f" with the
        // string "hello" prints "hello", not "he".
        textField.precision = -1;
        emitText(out, textField, textOf(*arg));
        return;
    }
    switch (c) {
    case 'd':
    case 'i':
        // Unsigned values keep their magnitude under %d: 4294967295u prints as 4294967295, not as
        // -1.
        if (n.kind == Number::Kind::Unsigned) {
            emitSigned(out, field, false, n.u);
        } else {
            const qint64 s = n.kind == Number::Kind::Real ? truncateToSigned(n.d) : n.s;
            emitSigned(out, field, s < 0, s < 0 ? 0 - quint64(s) : quint64(s));
        }
        return;
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
        quint64 u = n.u;
        if (n.kind != Number::Kind::Unsigned) {
            const qint64 s = n.kind == Number::Kind::Real ? truncateToSigned(n.d) : n.s;
            // Arguments arrive widened to 64 bits, so the length modifier decides how many bits
            // show: -1 is "ffffffff" under %x and "ff" under %hhx. A 64-bit length skips the mask,
            // as shifting by 64 is undefined.
            u = quint64(s);
            // A negative value reads as the two's complement of the integer the length names.
            if (s < 0 && field.lengthBits < 64)
                u &= (quint64(1) << field.lengthBits) - 1;
        }
        emitUnsigned(out, field, u);
        return;
    }
    default: {
        // What is left is the f, e and g family, so integers become doubles here.
        const double d = n.kind == Number::Kind::Real ? n.d
                       : n.kind == Number::Kind::Unsigned ? double(n.u)
                                                           : double(n.s);
        emitReal(out, field, d);
        return;
    }
    }
}

// Formats are nearly always ASCII: append those runs without a temporary string.
void appendLiteral(QString &out, const char *run, qsizetype length)
{
    // Runs are split only at '%' or at the end, and '%' never occurs inside a multi-byte UTF-8
    // sequence, so no character is cut in two.
    const bool ascii = std::all_of(run, run + length, [](char c) { return (c & 0x80) == 0; });
    if (ascii)
        out.append(QLatin1String(run, length));
    else
        out.append(QString::fromUtf8(run, length));
}

bool isConversion(char c)
{
    // strchr also finds the terminator, so a zero character has to be ruled out first.
    return c && std::strchr("diuxXocsfFeEgG@", c) != nullptr;
}

} // namespace

QString format(const char *format, const Arg *args, std::size_t count)
{
    QString out;
    if (!format)
        return out;
    out.reserve(qsizetype(std::strlen(format)) + 16);
    std::size_t next = 0;
    const char *p = format;
    while (*p) {
        const char *run = p;
        while (*p && *p != '%')
            ++p;
        if (p > run)
            appendLiteral(out, run, p - run);
        if (!*p)
            break;
        const char *start = p;
        // p stands on a '%', so p[1] is at worst the terminator.
        if (p[1] == '%') {
            out.append(QLatin1Char('%'));
            p += 2;
            continue;
        }
        Field field;
        p = parseField(p + 1, field);
        if (!isConversion(field.conversion)) {
            // An unknown conversion is copied from its '%' on, as written, and takes no argument.
            out.append(QString::fromUtf8(start, p - start));
            continue;
        }
        formatOne(out, field, next < count ? &args[next] : nullptr);
        ++next;
    }
    return out;
}

} // namespace cformat_detail

QString formatFixed(double v, int precision)
{
    const cformat_detail::Arg arg(v);
    char fmt[24];
    // The digits go in after "%.", and the returned end shows where the 'f' belongs: precision 2
    // gives "%.2f". An int has at most 10 digits, and a negative precision counts as 0.
    const auto r = std::to_chars(fmt + 2, fmt + sizeof fmt - 2, std::max(0, precision));
    fmt[0] = '%';
    fmt[1] = '.';
    r.ptr[0] = 'f';
    r.ptr[1] = '\0';
    return cformat_detail::format(fmt, &arg, 1);
}
