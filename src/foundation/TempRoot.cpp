#include "TempRoot.h"

#include "CFormat.h"
#include "PathText.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct State
{
    QMutex mutex;
    QString testRoot;
    QString fallbackFor;  // the fixed root that was refused
    QString fallbackRoot; // the unique root used in its place
};

State &state()
{
    static State s;
    return s;
}

// Makes `path` a folder owned by this user with mode 0700. The folder is opened without
// following a link, and its owner and mode are checked on the opened folder itself, so a link
// or a folder someone else placed there beforehand is refused rather than used.
bool ensurePrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (ok && (st.st_mode & 07777) != 0700)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

QString makeUniqueRoot(const QString &prefix)
{
    QByteArray pattern = QFile::encodeName(prefix + QLatin1String("-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return {};
    return QFile::decodeName(pattern);
}

QString rootLocked(State &s)
{
    if (!s.testRoot.isEmpty())
        return ensurePrivateFolder(s.testRoot) ? s.testRoot : QString();
    const QString fixed = pathtext::appendingComponent(
        QDir::tempPath(), cformat("skin-editor-%u", unsigned(::geteuid())));
    // Once refused, the fixed root stays replaced for the life of the process, so that the
    // folders handed out keep one place.
    if (s.fallbackFor == fixed && !s.fallbackRoot.isEmpty() && ensurePrivateFolder(s.fallbackRoot))
        return s.fallbackRoot;
    if (ensurePrivateFolder(fixed))
        return fixed;
    s.fallbackFor = fixed;
    s.fallbackRoot = makeUniqueRoot(fixed);
    if (s.fallbackRoot.isEmpty()) {
        qWarning("TempRoot: cannot create a private temporary folder under %s",
                 qPrintable(QDir::tempPath()));
        return {};
    }
    qWarning("TempRoot: %s is not a private folder of this user; using %s", qPrintable(fixed),
             qPrintable(s.fallbackRoot));
    return s.fallbackRoot;
}

} // namespace

QString TempRoot::path()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    return rootLocked(s);
}

QString TempRoot::folder(const QString &name)
{
    if (!pathtext::isPlainFileName(name))
        return {};
    const QString root = path();
    if (root.isEmpty())
        return {};
    const QString full = pathtext::appendingComponent(root, name);
    const QByteArray encoded = QFile::encodeName(full);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return full;
}

void TempRoot::setPathForTesting(const QString &path)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.testRoot = path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
    s.fallbackFor.clear();
    s.fallbackRoot.clear();
}
