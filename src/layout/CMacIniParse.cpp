/*
 * Picks a decoder by the file's first two bytes and feeds the base parser UTF-8, with Get_FileType
 * emptying the map first so that a failed Init leaves no old entries.
 */
#include "CMacIniParse.h"

#include "IniTextDecoder.h"

#include <QFile>

bool CMacIniParse::Init(const QString &path)
{
    const int type = Get_FileType(path);
    if (type == FileTypeUnreadable)
        return false;
    if (type == FileTypeUtf8)
        return CIniparse::Init(path);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return false;
    std::optional<QByteArray> text;
    // ASCII characters in UTF-16 contain zero bytes, so only the other branch may cut there.
    if (type == FileTypeUtf16LE) {
        text = initext::utf8FromUtf16LE(bytes);
    } else {
        // Text without a mark ends at its first zero byte.
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        text = initext::utf8FromGB18030(bytes);
    }
    if (!text)
        return false;
    ParseIni_ToMap(*text);
    return true;
}
