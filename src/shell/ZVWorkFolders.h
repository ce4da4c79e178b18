#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class HeldFolder;

// The editor's work folders: each open document has its own, named by the local time it was
// made ("yyyyMMddHHmmss", "-2", "-3", ... when that name is taken), in the folder
// "local.zorvi.skinEditer" of the private per-user temporary root. Every folder is held
// (HeldFolder) while this editor keeps it, so that cleaning up takes this editor's folders and
// those no running editor holds (left by a crash), never those of another running editor.
//
// Main thread only.
class ZVWorkFolders
{
public:
    static inline const QString kFolderName = QStringLiteral("local.zorvi.skinEditer");

    ZVWorkFolders();
    // Lets go of the folders; they stay until a later cleaning.
    ~ZVWorkFolders();
    ZVWorkFolders(const ZVWorkFolders &) = delete;
    ZVWorkFolders &operator=(const ZVWorkFolders &) = delete;

    // The folder that holds every editor's work folders; "" when the private root is unusable.
    static QString parentFolder();

    // Makes a new work folder named by `now` and holds it. Its path ends with "/"; "" when no
    // folder can be made.
    QString create(const QDateTime &now = QDateTime::currentDateTime());
    // Removes one of this object's folders (with or without its closing "/"); nothing for
    // another path.
    void remove(const QString &path);
    // Removes this object's folders and every folder in the parent that no running editor
    // holds. Plain files and links stay.
    void removeUnused();
    // Whether the folder (with or without its closing "/") is one of this object's.
    bool isOwn(const QString &path) const;

private:
    std::vector<std::unique_ptr<HeldFolder>> m_held;
};
