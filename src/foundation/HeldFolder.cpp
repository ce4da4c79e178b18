#include "HeldFolder.h"

#include "FileManager.h"
#include "PathText.h"

#include <QFile>
#include <QLockFile>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString kLockSuffix = QStringLiteral(".lock");

std::unique_ptr<QLockFile> lockFor(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(folder + kLockSuffix);
    // A lock is abandoned only when the process that took it has ended, however old it is.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

HeldFolder::HeldFolder(QString path, std::unique_ptr<QLockFile> lock)
    : m_path(std::move(path)), m_lock(std::move(lock))
{
}

HeldFolder::~HeldFolder() = default;

std::unique_ptr<HeldFolder> HeldFolder::create(const QString &parent, const QString &name)
{
    if (parent.isEmpty() || !pathtext::isPlainFileName(name) || name.endsWith(kLockSuffix))
        return nullptr;
    const QString folder = pathtext::appendingComponent(parent, name);
    std::unique_ptr<QLockFile> lock = lockFor(folder);
    if (!lock->tryLock(0))
        return nullptr;
    // A folder that exists already is someone else's, even when its lock was free.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
        return nullptr;
    return std::unique_ptr<HeldFolder>(new HeldFolder(folder, std::move(lock)));
}

bool HeldFolder::isHeld(const QString &path)
{
    std::unique_ptr<QLockFile> probe = lockFor(path);
    return !probe->tryLock(0);
}

void HeldFolder::removeAbandoned(const QString &parent)
{
    if (parent.isEmpty())
        return;
    for (const QString &name : fileman::contentsOfDirectory(parent)) {
        const QString path = pathtext::appendingComponent(parent, name);
        if (fileman::isSymLink(path))
            continue;
        if (name.endsWith(kLockSuffix)) {
            // A lock without its folder: an editor ended between taking it and making the
            // folder. Taking and dropping it removes the file.
            const QString folder = path.chopped(kLockSuffix.size());
            if (!fileman::exists(folder) && !fileman::isSymLink(folder))
                lockFor(folder)->tryLock(0);
            continue;
        }
        if (!fileman::isDirectory(path))
            continue;
        std::unique_ptr<QLockFile> probe = lockFor(path);
        if (!probe->tryLock(0))
            continue; // a running editor's folder
        fileman::removeItem(path);
    }
}

void HeldFolder::remove()
{
    fileman::removeItem(m_path);
    m_lock->unlock();
}
