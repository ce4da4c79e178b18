/*
 * File operations on QString paths, built on std::filesystem with error codes, on rename calls and
 * on Qt's file classes. Failures come back as false or as an empty result, and most functions turn
 * an empty path away first. Copying and moving refuse a target that is already occupied, and a
 * move between file systems becomes copyItem followed by removeItem.
 */
#include "FileManager.h"

#include "TextUtil.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Uses Qt's own file name encoding, so that these paths name the same files as QFile does.
fs::path fsPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// Exists in any form, a dangling link included.
bool occupied(const fs::path &p)
{
    std::error_code ec;
    // symlink_status looks at the link itself, where fs::exists on the path would follow it and
    // miss a dangling one.
    return fs::exists(fs::symlink_status(p, ec));
}

// Whether `inner` is `outer` or lies below it, comparing resolved paths.
bool isWithin(const fs::path &inner, const fs::path &outer)
{
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist yet, as is usual for a copy
    // target.
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec)
        return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec)
        return false;
    auto ia = a.begin();
    for (auto ib = b.begin(); ib != b.end(); ++ib, ++ia) {
        if (ib->empty() && std::next(ib) == b.end())
            break; // a trailing separator
        // Whole components are compared, so "/a/bc" is not taken to lie within "/a/b".
        if (ia == a.end() || *ia != *ib)
            return false;
    }
    return true;
}

} // namespace

namespace fileman {

bool exists(const QString &path)
{
    std::error_code ec;
    // Follows links, so a dangling link does not exist here although isSymLink accepts it.
    return !path.isEmpty() && fs::exists(fsPath(path), ec);
}

bool isDirectory(const QString &path)
{
    std::error_code ec;
    return !path.isEmpty() && fs::is_directory(fsPath(path), ec);
}

bool isSymLink(const QString &path)
{
    std::error_code ec;
    return !path.isEmpty() && fs::is_symlink(fs::symlink_status(fsPath(path), ec));
}

bool isRegularFile(const QString &path)
{
    return exists(path) && !isSymLink(path) && !isDirectory(path);
}

bool removeItem(const QString &path)
{
    if (path.isEmpty())
        return false;
    std::error_code ec;
    fs::remove_all(fsPath(path), ec);
    // An item that is already gone counts as removed.
    return !ec || ec == std::errc::no_such_file_or_directory;
}

bool createDirectory(const QString &path)
{
    if (path.isEmpty())
        return false;
    const fs::path p = fsPath(path);
    std::error_code ec;
    fs::create_directories(p, ec);
    // create_directories returns false for a folder that was already there, so the outcome is
    // judged by whether a folder now stands at the path.
    return fs::is_directory(p, ec);
}

bool copyItem(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    const fs::path src = fsPath(from);
    const fs::path dst = fsPath(to);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(src, ec);
    if (ec || !fs::exists(status) || occupied(dst))
        return false;

    // Links are tested first and copied as links, whatever they point to.
    if (fs::is_symlink(status)) {
        fs::copy_symlink(src, dst, ec);
    } else if (fs::is_directory(status)) {
        if (isWithin(dst, src))
            return false; // a folder copied into itself would never end
        // Links inside the folder stay links too, so the copy does not pull in what lies behind
        // them.
        fs::copy(src, dst, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    } else if (fs::is_regular_file(status)) {
        fs::copy_file(src, dst, fs::copy_options::none, ec);
    } else {
        return false;
    }
    if (ec) {
        std::error_code ignored;
        // The target was free at the check above, so what stands there now is taken for a partial
        // copy and removed.
        fs::remove_all(dst, ignored);
        return false;
    }
    return true;
}

bool moveItem(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (!occupied(fsPath(from)) || occupied(fsPath(to)))
        return false;
    // RENAME_NOREPLACE keeps a target that appears meanwhile.
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // errno still belongs to renameat2 here; another call in between could overwrite it.
    if (errno == EINVAL || errno == ENOSYS) {
        // The file system cannot refuse a replacement itself.
        return ::rename(src.constData(), dst.constData()) == 0;
    }
    // A rename cannot cross file systems. The source is removed only after the copy has succeeded.
    if (errno == EXDEV)
        return copyItem(from, to) && removeItem(from);
    return false;
}

QStringList contentsOfDirectory(const QString &path)
{
    QStringList names;
    if (path.isEmpty())
        return names;
    std::error_code ec;
    // Yields bare names without "." and "..". An error ends the loop and leaves the names read so
    // far.
    for (fs::directory_iterator it(fsPath(path), ec), end; !ec && it != end; it.increment(ec))
        names.append(QFile::decodeName(QByteArray::fromStdString(it->path().filename().string())));
    // Directory order is arbitrary; sorting also settles which candidate findIgnoringCase meets
    // first.
    std::sort(names.begin(), names.end());
    return names;
}

bool writeAtomically(const QString &path, const QByteArray &data)
{
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

QByteArray readPrefix(const QString &path, qint64 n)
{
    QFile file(path);
    if (n <= 0 || path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // Returns fewer than n bytes when the file is shorter.
    return file.read(n);
}

QString findIgnoringCase(const QString &folder, const QString &name)
{
    const QStringList names = contentsOfDirectory(folder);
    // An exact match wins over names that differ only in case.
    if (names.contains(name))
        return name;
    for (const QString &candidate : names) {
        if (text::equalsIgnoringCase(candidate, name))
            return candidate;
    }
    return {};
}

} // namespace fileman
