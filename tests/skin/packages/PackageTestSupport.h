#pragma once

#include "../model/SkinTestSupport.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace packagetest {

void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);

// Every regular file below a folder by relative path, with its content.
QMap<QString, QByteArray> tree(const QString &folder);
// The sorted names of a folder's top level.
QStringList names(const QString &folder);

struct Entry
{
    QByteArray name;
    QByteArray data;
    unsigned unixMode = 0; // 0: a plain file without a recorded mode
};
// A zip archive of the entries, written as given (names are not checked).
QByteArray zipOf(const std::vector<Entry> &entries);
// The sorted entry names of an archive held in memory or in a file.
QStringList entryNames(const QByteArray &archive);

// A package: an archive whose entry "Skin" is the archive of the skin folder's files.
QByteArray packageOf(const std::vector<Entry> &skinFiles);
// A minimal description of the given protocol version.
QByteArray descriptionOf(const QString &protocolVersion = QStringLiteral("1.0.0"));

// While it lives, the calling thread no longer bypasses file permissions (as root does), so a
// folder without write permission refuses writes in tests run as root too.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride();
    ~WithoutPermissionOverride();
    WithoutPermissionOverride(const WithoutPermissionOverride &) = delete;
    WithoutPermissionOverride &operator=(const WithoutPermissionOverride &) = delete;

private:
    bool m_changed = false;
    unsigned m_effective = 0;
};

} // namespace packagetest
