/*
 * Keeps a list of held folders that decides what this object may remove: create adds to it, while
 * remove and isOwn look paths up in it. Paths handed out end with "/" but held ones don't, so
 * lookups clean the path first.
 */
#include "ZVWorkFolders.h"

#include "CFormat.h"
#include "HeldFolder.h"
#include "TempRoot.h"

#include <QDir>

#include <algorithm>

ZVWorkFolders::ZVWorkFolders() = default;

// Defined here, where HeldFolder is complete, because destroying the unique_ptr list needs the
// full type.
ZVWorkFolders::~ZVWorkFolders() = default;

QString ZVWorkFolders::parentFolder()
{
    return TempRoot::folder(kFolderName);
}

QString ZVWorkFolders::create(const QDateTime &now)
{
    const QString parent = parentFolder();
    if (parent.isEmpty()) {
        qWarning("ZVWorkFolders: no private temporary folder for the work folders");
        return {};
    }
    const QString stamp = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    for (int n = 1; n < 1000; ++n) {
        // A name that can't be created leads to the next: the stamp, then "-2" up to "-999",
        // before giving up.
        if (auto folder = HeldFolder::create(parent, n == 1 ? stamp : stamp + cformat("-%d", n))) {
            const QString path = folder->path() + QLatin1Char('/');
            m_held.push_back(std::move(folder));
            return path;
        }
    }
    qWarning("ZVWorkFolders: cannot create a work folder in %s", qPrintable(parent));
    return {};
}

void ZVWorkFolders::remove(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    const auto found = std::find_if(m_held.begin(), m_held.end(),
                                    [&](const std::unique_ptr<HeldFolder> &held) { return held->path() == clean; });
    if (found == m_held.end())
        return;
    (*found)->remove();
    m_held.erase(found);
}

bool ZVWorkFolders::isOwn(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    return std::any_of(m_held.begin(), m_held.end(),
                       [&](const std::unique_ptr<HeldFolder> &held) { return held->path() == clean; });
}

void ZVWorkFolders::removeUnused()
{
    // Own folders are still held at this point, so they are removed explicitly; removeAbandoned
    // then deals with the unheld ones.
    for (const std::unique_ptr<HeldFolder> &held : m_held)
        held->remove();
    m_held.clear();
    HeldFolder::removeAbandoned(parentFolder());
}
