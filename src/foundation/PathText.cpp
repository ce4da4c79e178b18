/*
 * Takes slash-separated paths apart and joins them purely as text, without looking at the file
 * system. Trailing slashes are ignored when a path is split, and one rule decides where an
 * extension starts. The "@2x" helpers build on this: they take the extension off, add or remove
 * the suffix, and put the extension back.
 */
#include "PathText.h"

namespace {

const QLatin1String kRetinaSuffix("@2x");

// The path without trailing slashes; the root stays "/".
QString trimmed(const QString &path)
{
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == u'/')
        --end;
    return path.left(end);
}

// Where the extension's dot is in a trimmed path, or -1.
qsizetype extensionDot(const QString &p)
{
    const qsizetype slash = p.lastIndexOf(u'/');
    const qsizetype dot = p.lastIndexOf(u'.');
    // In "a.b/c" the dot lies before the slash, and in "a/.b" right after it. Without a slash the
    // index is -1, so ".b" is covered too.
    if (dot <= slash + 1) // no dot in the last component, or only a leading one
        return -1;
    return dot;
}

} // namespace

namespace pathtext {

QString extension(const QString &path)
{
    const QString p = trimmed(path);
    const qsizetype dot = extensionDot(p);
    return dot < 0 ? QString() : p.mid(dot + 1);
}

QString lastComponent(const QString &path)
{
    const QString p = trimmed(path);
    if (p == QLatin1String("/"))
        return p;
    return p.mid(p.lastIndexOf(u'/') + 1);
}

QString deletingExtension(const QString &path)
{
    const QString p = trimmed(path);
    const qsizetype dot = extensionDot(p);
    return dot < 0 ? p : p.left(dot);
}

QString deletingLastComponent(const QString &path)
{
    const QString p = trimmed(path);
    const qsizetype slash = p.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    if (slash == 0)
        return QStringLiteral("/");
    // Trimmed again for doubled slashes: "a//b" is cut to "a/" and becomes "a".
    return trimmed(p.left(slash));
}

// Joins with exactly one slash: "a//" and "/b" give "a/b". An empty path adds no slash, so the
// result is relative.
QString appendingComponent(const QString &path, const QString &component)
{
    qsizetype start = 0;
    while (start < component.size() && component.at(start) == u'/')
        ++start;
    const QString tail = component.mid(start);
    if (path.isEmpty())
        return tail;
    QString head = path;
    while (head.endsWith(u'/'))
        head.chop(1);
    // The root has lost its only slash above and gets it back here.
    if (tail.isEmpty())
        return head.isEmpty() ? QStringLiteral("/") : head;
    return head + u'/' + tail;
}

QString baseName(const QString &path)
{
    return deletingExtension(lastComponent(path));
}

QString withExtension(const QString &stem, const QString &extension)
{
    return extension.isEmpty() ? stem : stem + u'.' + extension;
}

bool isRetinaName(const QString &path)
{
    return deletingExtension(path).endsWith(kRetinaSuffix);
}

QString retinaTwin(const QString &path)
{
    return withExtension(deletingExtension(path) + kRetinaSuffix, extension(path));
}

QString twin(const QString &path)
{
    if (!isRetinaName(path))
        return retinaTwin(path);
    return withExtension(deletingExtension(path).chopped(kRetinaSuffix.size()), extension(path));
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace pathtext
