#pragma once

#include <QString>

#include <memory>

class QLockFile;

// A folder that a running editor keeps for itself, shown by a lock file beside it
// ("<folder>.lock") that the editor holds for as long as it keeps the folder. The lock is taken
// before the folder is made, so a folder whose lock nobody holds belongs to no running editor:
// the one that made it ended or crashed, and the folder may go. Work folders and the
// installer's staging folders are kept this way, so that cleaning up never takes a folder of
// another editor that is running at the same time.
class HeldFolder
{
public:
    // Takes the lock of parent/name and makes the folder (mode 0700). Null when the name is
    // not a plain file name, when its lock is held or the folder exists already, or when the
    // folder cannot be made.
    static std::unique_ptr<HeldFolder> create(const QString &parent, const QString &name);
    // Removes every folder in `parent` whose lock no running process holds, and lock files
    // left without their folder. Held folders (this process's included), plain files and links
    // stay.
    static void removeAbandoned(const QString &parent);
    // Whether a running process holds the lock of the folder at `path`.
    static bool isHeld(const QString &path);

    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;
    // Lets go of the lock; the folder stays (a later cleaning takes it).
    ~HeldFolder();

    // The folder, without a closing "/".
    QString path() const { return m_path; }
    // Removes the folder with everything in it, then lets go of the lock.
    void remove();

private:
    HeldFolder(QString path, std::unique_ptr<QLockFile> lock);

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
