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
// A stem and an extension joined by a dot; without an extension, the stem alone.
QString withExtension(const QString &stem, const QString &extension);

// Picture names come in pairs, a 1x name and its "@2x" name ("a.png" and "a@2x.png"; a name
// without an extension has a bare "@2x"). The folder part of a path stays as it is.
//
// Whether the name without its final extension ends in "@2x" (case-sensitive).
bool isRetinaName(const QString &path);
// "@2x" added before the extension: "a.png" -> "a@2x.png", "name" -> "name@2x", also when the
// name already is an "@2x" name (the model's "@2x" name of a 1x name).
QString retinaTwin(const QString &path);
// The other name of the pair: "a.png" <-> "a@2x.png" (the picture sources' twin rule).
QString twin(const QString &path);
// Non-empty, no "/" or "\", not "." or "..": safe to join to a folder.
bool isPlainFileName(const QString &name);

} // namespace pathtext
