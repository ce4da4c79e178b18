#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// File-system operations on local paths.
namespace fileman {

// True for files and folders; follows links (a dangling link does not exist).
bool exists(const QString &path);
// An existing folder, or a link to one.
bool isDirectory(const QString &path);
bool isSymLink(const QString &path);
// An existing entry that is neither a folder nor a link (to anything).
bool isRegularFile(const QString &path);
// Removes a file, a link (not its target) or a folder with everything in it. A missing path
// is fine and gives true.
bool removeItem(const QString &path);
// Creates a folder with its intermediate folders; true when it exists as a folder afterwards.
bool createDirectory(const QString &path);
// Copies a file, or a folder recursively (links are copied as links). Fails when the target
// exists; a failed copy leaves no partial target behind.
bool copyItem(const QString &from, const QString &to);
// Moves or renames; fails when the target exists (also across file systems).
bool moveItem(const QString &from, const QString &to);
// The names in a folder, hidden ones included, sorted by UTF-16 code units; empty when the
// folder cannot be read.
QStringList contentsOfDirectory(const QString &path);
// Writes through a temporary file in the same folder that then replaces the target.
bool writeAtomically(const QString &path, const QByteArray &data);
// Up to n bytes from the start of a file (fewer when it is shorter, empty when unreadable).
QByteArray readPrefix(const QString &path, qint64 n);
// The name of a top-level entry of folder that equals name ignoring case (an exact match
// first), or "" when there is none.
QString findIgnoringCase(const QString &folder, const QString &name);

} // namespace fileman
