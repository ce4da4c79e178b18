/*
 * Answers whether a picture name exists in the skin folder now in use, either from the file system
 * or from a listing read once. Scope swaps the shared helper's folder and Listing fills its cached
 * names; nested Scopes must end in reverse order, so that each puts back the folder it found.
 */
#include "ZVSkinPathHelper.h"

#include "FileManager.h"
#include "PathText.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The names in a folder that exist as fileman::exists() sees them (links followed).
QSet<QString> existingNames(const QString &folder)
{
    QSet<QString> names;
    const QByteArray path = QFile::encodeName(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat target;
        // Only links and entries of unknown type cost a stat call. stat follows links, so a link
        // whose target is gone is left out of the names.
        if ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
            && ::stat((path + '/' + name).constData(), &target) != 0)
            continue;
        names.insert(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
}

} // namespace

ZVSkinPathHelper &ZVSkinPathHelper::defaultHelper()
{
    static ZVSkinPathHelper helper;
    return helper;
}

bool ZVSkinPathHelper::fileExistInSkin(const QString &name) const
{
    if (m_pathToSkin.isEmpty() || !pathtext::isPlainFileName(name))
        return false;
    // A Scope opened inside a Listing changes the folder, and the names read earlier would then be
    // wrong; the path comparison sends such lookups to the file system.
    if (m_listingDepth > 0 && m_listedPath == m_pathToSkin)
        return m_listedNames.contains(name);
    return fileman::exists(pathtext::appendingComponent(m_pathToSkin, name));
}

ZVSkinPathHelper::Scope::Scope(const QString &path) : m_previous(defaultHelper().pathToSkin())
{
    defaultHelper().setPathToSkin(path);
}

ZVSkinPathHelper::Scope::~Scope()
{
    defaultHelper().setPathToSkin(m_previous);
}

ZVSkinPathHelper::Listing::Listing()
{
    ZVSkinPathHelper &helper = defaultHelper();
    if (helper.m_listingDepth++ > 0)
        return;
    helper.m_listedPath = helper.m_pathToSkin;
    helper.m_listedNames = helper.m_pathToSkin.isEmpty() ? QSet<QString>() : existingNames(helper.m_pathToSkin);
}

ZVSkinPathHelper::Listing::~Listing()
{
    ZVSkinPathHelper &helper = defaultHelper();
    if (--helper.m_listingDepth > 0)
        return;
    helper.m_listedPath.clear();
    helper.m_listedNames.clear();
}
