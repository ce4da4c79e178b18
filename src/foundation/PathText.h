#pragma once

#include <QString>

// Path texts with "/" separators. Trailing slashes of a path are ignored (except for the root).
namespace pathtext {

// The text after the last "." of the last component; "" when there is none or the component
// only begins with a dot (".hidden").
QString extension(const QString &path);
QString lastComponent(const QString &path);
// The path without the last component's extension and its dot.
QString deletingExtension(const QString &path);
// "a/b" -> "a", "/a" -> "/", "a" -> "".
QString deletingLastComponent(const QString &path);
// Joins with exactly one "/".
QString appendingComponent(const QString &path, const QString &component);
// The last component without its final extension: "a.png.png" -> "a.png".
QString baseName(const QString &path);
// The "@2x" twin of a picture name: "a.png" -> "a@2x.png", "name" -> "name@2x".
QString retinaTwin(const QString &path);
// Non-empty, no "/" or "\", not "." or "..": safe to join to a folder.
bool isPlainFileName(const QString &name);

} // namespace pathtext
