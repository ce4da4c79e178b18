#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <type_traits>

namespace cformat_detail {

// One argument of cformat, kept with its C++ type so the formatter can check it against the
// conversion at run time.
struct Arg
{
    enum class Kind { Signed, Unsigned, Real, Char, CString, String, Bytes, Variant };

    template <typename T>
        requires std::is_integral_v<T>
    Arg(T v)
    {
        if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>) {
            kind = Kind::Char;
            s = qint64(v);
        } else if constexpr (std::is_same_v<T, bool> || std::is_signed_v<T>) {
            kind = Kind::Signed;
            s = qint64(v);
        } else {
            kind = Kind::Unsigned;
            u = quint64(v);
        }
    }
    template <typename T>
        requires std::is_floating_point_v<T>
    Arg(T v) : kind(Kind::Real), d(double(v)) {}
    Arg(QChar c) : kind(Kind::Char), s(c.unicode()) {}
    Arg(const char *c) : kind(Kind::CString), cstr(c) {}
    Arg(const QString &str) : kind(Kind::String), string(&str) {}
    Arg(const QByteArray &bytes) : kind(Kind::Bytes), bytes(&bytes) {}
    Arg(const QVariant &var) : kind(Kind::Variant), variant(&var) {}

    Kind kind;
    union {
        qint64 s;
        quint64 u;
        double d;
        const char *cstr;
        const QString *string;
        const QByteArray *bytes;
        const QVariant *variant;
    };
};

QString format(const char *format, const Arg *args, std::size_t count);

} // namespace cformat_detail

// printf in the "C" locale, whatever the process locale: %d %i %u %x %X %o %c with the length
// modifiers (hh h l ll q j z t), %f %F %e %E %g %G, flags "-+ #0", width and precision, %s (a
// C string in UTF-8, a QString or a QByteArray), %@ (a QString, or any value printed as
// value::describe does) and %%. Reals round exactly as glibc's printf ("%.0f" of 2.5 is "2").
// A conversion that does not fit its argument prints what the argument holds; a missing
// argument prints nothing.
template <typename... Args>
QString cformat(const char *format, const Args &...args)
{
    if constexpr (sizeof...(Args) == 0) {
        return cformat_detail::format(format, nullptr, 0);
    } else {
        const cformat_detail::Arg list[] = {cformat_detail::Arg(args)...};
        return cformat_detail::format(format, list, sizeof...(Args));
    }
}

// "%.<precision>f" of v.
QString formatFixed(double v, int precision);
