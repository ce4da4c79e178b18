/*
 * Builds request addresses in encoded form: query joins pairs whose values encodeValue has
 * escaped, and address appends path and query to a checked root.
 */
#include "QueryText.h"

namespace querytext {

QByteArray encodeValue(const QString &value)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // Plain char may be signed; without this cast a byte from 0x80 up could give a negative
        // index into hex. The letter é is the bytes C3 A9 and comes out as "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                          || c == '.' || c == '_' || c == '~' || c == ',';
        if (keep) {
            out.append(char(c));
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0xF]);
        }
    }
    return out;
}

QByteArray query(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    QByteArray out;
    for (const auto &[key, value] : pairs) {
        if (!out.isEmpty())
            out.append('&');
        out.append(key);
        out.append('=');
        out.append(encodeValue(value));
    }
    return out;
}

QUrl address(const QString &root, const QByteArray &path, const QByteArray &query)
{
    if (root.isEmpty())
        return QUrl();
    const QUrl base(root, QUrl::StrictMode);
    if (!base.isValid() || base.isRelative() || base.host().isEmpty())
        return QUrl();
    // Stripping the root's closing slash lets a path that starts with "/" follow it without
    // doubling. Joining encoded bytes keeps escapes such as %26 from being read as separators.
    QByteArray encoded = base.toEncoded(QUrl::StripTrailingSlash) + path;
    if (!query.isNull()) {
        encoded.append('?');
        encoded.append(query);
    }
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace querytext
