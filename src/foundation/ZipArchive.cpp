/*
 * Packs folders, files or bytes into zip archives, and lists, reads and unpacks them with libzip.
 * Unpacking has two passes: planEntries checks the names, types and declared sizes of all entries
 * before Extractor touches the disk, then EntryReader counts the real bytes while they are
 * written. Packing gathers relative names with collectFiles and adds them as sources, which libzip
 * reads only in zip_close, so files and buffers must stay in place until then. Failures are
 * reported through fail(), which fills the optional error.
 */
#include "ZipArchive.h"

#include "CFormat.h"
#include "FileManager.h"

#include <QDir>
#include <QFile>
#include <QVector>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const QString kDomain = QStringLiteral("ZipArchive");

constexpr qsizetype kChunk = 64 * 1024;

// Returns false so that a caller can report and leave in one statement. The text ends up in the
// user info under "message".
bool fail(ZVError *error, ZipArchive::ErrorCode code, const QString &message)
{
    ZVError::report(error, kDomain, code, {{QStringLiteral("message"), message}});
    return false;
}

// zip_discard frees the handle without writing, which suits archives opened for reading. Archives
// being written are held as raw pointers instead, because a successful zip_close frees the handle
// itself.
struct ArchiveDiscard
{
    void operator()(zip_t *za) const { zip_discard(za); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

struct FileClose
{
    void operator()(zip_file_t *zf) const { zip_fclose(zf); }
};
using EntryFilePtr = std::unique_ptr<zip_file_t, FileClose>;

// Owns one file descriptor, with -1 for none, and closes it on destruction. It moves but does not
// copy, so no descriptor is closed twice.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd(Fd &&other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Fd &operator=(Fd &&other) noexcept
    {
        // The old descriptor passes to the other object and is closed when that one dies.
        // openFolder depends on this: in "current = Fd(openat(current.get(), ...))" the parent
        // folder stays open until the child has been opened.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

QString errorText(int code)
{
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    // The text belongs to ze, so it is copied into a QString before zip_error_fini releases it.
    const QString text = QString::fromUtf8(zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return text;
}

// Returns an empty pointer on failure, with the error already reported, so callers only need to
// test the result.
ArchivePtr openPath(const QString &path, ZVError *error)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!za)
        fail(error, ZipArchive::OpenFailed, cformat("cannot open archive %@: %@", path, errorText(code)));
    return ArchivePtr(za);
}

// The archive reads straight from bytes, which must outlive it.
ArchivePtr openData(const QByteArray &bytes, ZVError *error)
{
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the bytes, which remain the caller's.
    zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &ze);
    zip_t *za = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (!za) {
        fail(error, ZipArchive::OpenFailed,
             cformat("cannot open archive data: %s", zip_error_strerror(&ze)));
        // An archive takes over its source only when opening succeeds; after a failed open the
        // source is still ours to free.
        if (src)
            zip_source_free(src);
    }
    zip_error_fini(&ze);
    return ArchivePtr(za);
}

// The parts of a relative entry name, without empty and "." parts. Refuses a ".." part, an
// absolute name and a drive letter; "\" counts as a separator as well, as archives made on
// other systems use it.
bool splitEntryName(const QString &name, QStringList *parts, QString *why)
{
    if (name.isEmpty()) {
        *why = QStringLiteral("an entry has an empty name");
        return false;
    }
    if (name.startsWith(u'/') || name.startsWith(u'\\')) {
        *why = cformat("entry %@ has an absolute name", name);
        return false;
    }
    // Any single letter before a colon counts: "C:/x" and "a:b" are refused, "ab:c" passes.
    if (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter()) {
        *why = cformat("entry %@ names a drive", name);
        return false;
    }
    parts->clear();
    qsizetype start = 0;
    // Runs one step past the last character, so the final part is closed like one that a separator
    // ends. "a//./b\c" gives a, b and c; "skins/" gives just skins.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name.at(i) != u'/' && name.at(i) != u'\\')
            continue;
        const QString part = name.mid(start, i - start);
        start = i + 1;
        // A name such as "./" leaves no parts and still succeeds, so callers that need a file name
        // test for an empty list.
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // Refused wherever it stands, even in "a/../b", which would end up inside the folder.
        if (part == QLatin1String("..")) {
            *why = cformat("entry %@ leaves its folder", name);
            return false;
        }
        parts->append(part);
    }
    return true;
}

// One planned entry. The index finds the data in the archive and parts is the path used on disk,
// while name serves for messages and the folder test.
struct Entry
{
    zip_uint64_t index = 0;
    QString name;
    QStringList parts;
    bool isDirectory = false;
    qint64 declaredSize = -1; // -1: not declared
};

// Checks every entry before anything is written; fills the plan on success.
bool planEntries(zip_t *za, const ZipArchive::Limits &limits, QVector<Entry> *plan, ZVError *error)
{
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0)
        return fail(error, ZipArchive::OpenFailed, QStringLiteral("cannot count the archive's entries"));
    if (count > limits.maxEntries)
        return fail(error, ZipArchive::TooManyEntries,
                    cformat("the archive has %lld entries, more than %lld", qint64(count), limits.maxEntries));
    plan->reserve(qsizetype(count));
    qint64 total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return fail(error, ZipArchive::OpenFailed, cformat("cannot read entry %llu", quint64(i)));
        Entry entry;
        entry.index = i;
        entry.name = QString::fromUtf8(st.name);
        QString why;
        if (!splitEntryName(entry.name, &entry.parts, &why))
            return fail(error, ZipArchive::UnsafeEntry, why);
        // Zip has no separate folder kind: a trailing separator marks one. A Unix mode further
        // down can mark one as well.
        entry.isDirectory = entry.name.endsWith(u'/') || entry.name.endsWith(u'\\');

        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
            // For Unix entries the upper 16 bits of the attributes hold the file mode. 0xA1FF0000
            // shifted gives 0xA1FF, octal 120777, whose type bits say symbolic link. A mode
            // without type bits passes all these tests and counts as a file.
            const mode_t type = mode_t(attributes >> 16) & S_IFMT;
            if (type == S_IFLNK)
                return fail(error, ZipArchive::LinkEntry, cformat("entry %@ is a link", entry.name));
            if (type == S_IFCHR || type == S_IFBLK || type == S_IFIFO || type == S_IFSOCK)
                return fail(error, ZipArchive::DeviceEntry, cformat("entry %@ is a device", entry.name));
            if (type == S_IFDIR)
                entry.isDirectory = true;
        }
        // "./" is accepted, as it names the destination folder itself; "." has neither parts nor a
        // trailing separator and is refused.
        if (entry.parts.isEmpty() && !entry.isDirectory)
            return fail(error, ZipArchive::UnsafeEntry, cformat("entry %@ has no file name", entry.name));

        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return fail(error, ZipArchive::Unsupported, cformat("entry %@ is encrypted", entry.name));
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
            return fail(error, ZipArchive::Unsupported,
                        cformat("entry %@ uses an unsupported compression method", entry.name));
        if (st.valid & ZIP_STAT_SIZE) {
            // Compared as unsigned before the cast, since a size beyond the qint64 range would
            // turn negative and slip under the limit.
            if (st.size > zip_uint64_t(limits.maxEntryBytes))
                return fail(error, ZipArchive::TooLarge, cformat("entry %@ is too large", entry.name));
            entry.declaredSize = qint64(st.size);
            // Adds up only declared sizes. An entry without one is left to EntryReader, which
            // counts its bytes as they arrive.
            total += entry.declaredSize;
            if (total > limits.maxTotalBytes)
                return fail(error, ZipArchive::TooLarge, QStringLiteral("the archive is too large"));
        }
        plan->append(std::move(entry));
    }
    return true;
}

// Counts what an entry decompresses to and stops it at its declared size and the limits.
class EntryReader
{
public:
    // The total belongs to the caller. Extractor passes the same counter for all its entries, so
    // the overall limit spans the whole extraction. The entry and the limits are kept by reference
    // and must outlive the reader.
    EntryReader(zip_t *za, const Entry &entry, const ZipArchive::Limits &limits, qint64 *total)
        : m_za(za), m_entry(entry), m_limits(limits), m_total(total)
    {
    }

    // Calls sink(data, n) for each chunk; false (with the error) when the entry cannot be read
    // to its end within the limits or the sink fails.
    template <typename Sink>
    bool run(Sink sink, ZVError *error)
    {
        EntryFilePtr file(zip_fopen_index(m_za, m_entry.index, 0));
        if (!file)
            return fail(error, ZipArchive::ReadFailed,
                        cformat("cannot read entry %@: %s", m_entry.name, zip_strerror(m_za)));
        QByteArray buffer(kChunk, Qt::Uninitialized);
        qint64 count = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0)
                return fail(error, ZipArchive::ReadFailed,
                            cformat("entry %@ is damaged: %s", m_entry.name, zip_file_strerror(file.get())));
            if (n == 0)
                break;
            // Counting comes before the sink, so a chunk that breaks a limit is not written. With
            // 10 bytes declared and 12 read, the entry fails before the sink sees them.
            count += n;
            *m_total += n;
            // planEntries judged only the declared size; this holds the real data to it. At -1
            // nothing was declared and only the limits apply.
            if (m_entry.declaredSize >= 0 && count > m_entry.declaredSize)
                return fail(error, ZipArchive::TooLarge,
                            cformat("entry %@ holds more than its header declares", m_entry.name));
            if (count > m_limits.maxEntryBytes)
                return fail(error, ZipArchive::TooLarge, cformat("entry %@ is too large", m_entry.name));
            if (*m_total > m_limits.maxTotalBytes)
                return fail(error, ZipArchive::TooLarge, QStringLiteral("the archive is too large"));
            // The message uses errno, so a sink that fails must leave it as the failing call set
            // it.
            if (!sink(buffer.constData(), qsizetype(n)))
                return fail(error, ZipArchive::WriteFailed,
                            cformat("cannot write entry %@: %s", m_entry.name, std::strerror(errno)));
        }
        // Closed by hand to see the result. release() comes first so that the smart pointer does
        // not close the file again.
        if (zip_fclose(file.release()) != 0)
            return fail(error, ZipArchive::ReadFailed, cformat("entry %@ is damaged", m_entry.name));
        return true;
    }

private:
    zip_t *m_za;
    const Entry &m_entry;
    const ZipArchive::Limits &m_limits;
    qint64 *m_total;
};

// write may take fewer bytes than offered, so the loop goes on with the rest, and a call
// interrupted by a signal is repeated. On failure errno is left for the caller's message.
bool writeAll(int fd, const char *data, qsizetype n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, size_t(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= w;
    }
    return true;
}

// Writes entries below a folder opened once, walking every name part with openat and
// O_NOFOLLOW, so a link in the way is never followed out of the folder.
class Extractor
{
public:
    Extractor(zip_t *za, const ZipArchive::Limits &limits) : m_za(za), m_limits(limits) {}

    bool run(const QString &destFolder, const QVector<Entry> &plan, ZVError *error)
    {
        // Noted before the folder is created, because cleanup depends on it. A symbolic link
        // counts as existing too, so a failure does not lead to removing it.
        const bool existed = fileman::exists(destFolder) || fileman::isSymLink(destFolder);
        if (!fileman::createDirectory(destFolder))
            return fail(error, ZipArchive::WriteFailed, cformat("cannot create folder %@", destFolder));
        m_root = Fd(::open(QFile::encodeName(destFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        bool ok = m_root.valid();
        if (!ok)
            fail(error, ZipArchive::WriteFailed, cformat("cannot open folder %@", destFolder));
        for (const Entry &entry : plan) {
            if (!ok)
                break;
            ok = extractEntry(entry, error);
        }
        if (!ok) {
            // A folder made by this call goes as a whole. One that was there before loses only
            // what m_created lists; files that existed already are not in that list and stay, with
            // whatever was written to them.
            if (!existed)
                fileman::removeItem(destFolder);
            else
                removeCreated();
        }
        return ok;
    }

private:
    // Opens (creating when missing) the folders parts[0, count) below the root.
    Fd openFolder(const QStringList &parts, qsizetype count, const Entry &entry, ZVError *error)
    {
        // A duplicate, so that closing current on the way down leaves the root open for later
        // entries and cleanup. With count 0 the duplicate itself is returned.
        Fd current(::dup(m_root.get()));
        QString relative;
        for (qsizetype i = 0; i < count && current.valid(); ++i) {
            const QByteArray part = QFile::encodeName(parts.at(i));
            relative = relative.isEmpty() ? parts.at(i) : relative + u'/' + parts.at(i);
            // Creating first and accepting EEXIST needs no separate existence test. Only folders
            // made here are recorded, so cleanup leaves older ones alone.
            if (::mkdirat(current.get(), part.constData(), 0777) == 0) {
                m_created.append(relative);
            } else if (errno != EEXIST) {
                current = Fd();
                break;
            }
            // EEXIST may also stand for a file or a link. O_DIRECTORY and O_NOFOLLOW make the open
            // fail for those, which ends the loop.
            current = Fd(::openat(current.get(), part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        if (!current.valid())
            fail(error, ZipArchive::WriteFailed,
                 cformat("cannot create the folder of entry %@: %s", entry.name, std::strerror(errno)));
        return current;
    }

    bool extractEntry(const Entry &entry, ZVError *error)
    {
        // Opening the full path creates the folders, and the descriptor is closed at once. "a/b/"
        // makes both a and a/b.
        if (entry.isDirectory)
            return openFolder(entry.parts, entry.parts.size(), entry, error).valid();
        // The last part is the file's own name. planEntries guarantees at least one part for a
        // file, so the count here is never negative.
        const Fd folder = openFolder(entry.parts, entry.parts.size() - 1, entry, error);
        if (!folder.valid())
            return false;
        const QByteArray leaf = QFile::encodeName(entry.parts.last());
        const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
        // O_EXCL succeeds only for a new file, which tells whether cleanup may delete it. If the
        // name is taken, the second open empties the existing file; a link there fails because of
        // O_NOFOLLOW.
        Fd out(::openat(folder.get(), leaf.constData(), flags | O_EXCL, 0666));
        if (out.valid())
            m_created.append(entry.parts.join(u'/'));
        else if (errno == EEXIST)
            out = Fd(::openat(folder.get(), leaf.constData(), flags | O_TRUNC, 0666));
        if (!out.valid())
            return fail(error, ZipArchive::WriteFailed,
                        cformat("cannot create entry %@: %s", entry.name, std::strerror(errno)));
        EntryReader reader(m_za, entry, m_limits, &m_total);
        const int fd = out.get();
        return reader.run([fd](const char *data, qsizetype n) { return writeAll(fd, data, n); }, error);
    }

    void removeCreated()
    {
        // Newest first, so contents go before their folder: after creating "a" and "a/b.txt",
        // "a/b.txt" is removed and then "a".
        for (auto it = m_created.crbegin(); it != m_created.crend(); ++it) {
            const QByteArray path = QFile::encodeName(*it);
            // A plain unlinkat fails on a folder, and the second call removes it only when empty.
            // A folder that holds anything else therefore stays.
            if (::unlinkat(m_root.get(), path.constData(), 0) != 0)
                ::unlinkat(m_root.get(), path.constData(), AT_REMOVEDIR);
        }
    }

    zip_t *m_za;
    const ZipArchive::Limits &m_limits;
    Fd m_root;
    QStringList m_created; // relative paths, in creation order
    qint64 m_total = 0;
};

bool extractFrom(zip_t *za, const QString &destFolder, ZVError *error, const ZipArchive::Limits &limits)
{
    QVector<Entry> plan;
    // The plan is complete before the Extractor starts, so an archive refused here leaves the
    // destination untouched.
    if (!planEntries(za, limits, &plan, error))
        return false;
    Extractor extractor(za, limits);
    return extractor.run(destFolder, plan, error);
}

QStringList namesOf(zip_t *za)
{
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    names.reserve(qsizetype(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(za, zip_uint64_t(i), 0);
        // An unreadable name becomes a null string instead of being skipped, so list positions
        // keep matching entry indexes.
        names.append(name ? QString::fromUtf8(name) : QString());
    }
    return names;
}

QByteArray entryOf(zip_t *za, const QString &name, ZVError *error, const ZipArchive::Limits &limits)
{
    // Looks the name up as given, without splitting it, because the result goes to memory and no
    // path on disk is formed from it.
    const zip_int64_t index = zip_name_locate(za, name.toUtf8().constData(), 0);
    if (index < 0) {
        fail(error, ZipArchive::EntryNotFound, cformat("the archive has no entry %@", name));
        return {};
    }
    Entry entry;
    entry.index = zip_uint64_t(index);
    entry.name = name;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, entry.index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        // Tested before the buffer is reserved below, so an oversized declaration costs no memory.
        if (st.size > zip_uint64_t(limits.maxEntryBytes)) {
            fail(error, ZipArchive::TooLarge, cformat("entry %@ is too large", name));
            return {};
        }
        entry.declaredSize = qint64(st.size);
    }
    QByteArray data;
    if (entry.declaredSize > 0)
        data.reserve(qsizetype(entry.declaredSize));
    qint64 total = 0;
    EntryReader reader(za, entry, limits, &total);
    const bool ok = reader.run(
        [&data](const char *chunk, qsizetype n) {
            data.append(chunk, n);
            return true;
        },
        error);
    // Data read before a failure is dropped. An entry with no content also gives an empty array,
    // so only the error tells the two apart.
    return ok ? data : QByteArray();
}

// The regular files below folder as sorted relative names; links are skipped, not followed.
bool collectFiles(const QString &folder, const QString &relative, const fs::path &exclude, QStringList *out,
                  ZVError *error)
{
    const fs::path root(QFile::encodeName(folder).toStdString());
    const fs::path start = relative.isEmpty() ? root : root / QFile::encodeName(relative).toStdString();
    std::error_code ec;
    // symlink_status looks at the link itself, so a link named as the start is neither file nor
    // folder here.
    const fs::file_status status = fs::symlink_status(start, ec);
    if (fs::is_regular_file(status)) {
        // The archive may lie among the files being packed; leaving it out keeps it from being
        // added to itself.
        if (!fs::equivalent(start, exclude, ec))
            out->append(relative);
        return true;
    }
    // A start that is not a folder is an error only for the base folder. For a name below it, such
    // as a link, nothing is added and the call succeeds.
    if (!fs::is_directory(status))
        return relative.isEmpty() ? fail(error, ZipArchive::ReadFailed, cformat("%@ is not a folder", folder)) : true;
    for (fs::recursive_directory_iterator it(start, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status entryStatus = it->symlink_status(ec);
        if (ec)
            break;
        // Folders are walked but not listed, so an empty folder leaves no entry in the archive.
        // The iterator does not descend into linked folders by default.
        if (!fs::is_regular_file(entryStatus))
            continue;
        // Comparing fails when the archive does not exist yet or exclude is empty. A separate
        // error code keeps that from ending the loop, which stops on ec.
        std::error_code same;
        if (fs::equivalent(it->path(), exclude, same))
            continue;
        // Names are relative to the base folder, not to start, and use "/": with base /s, the file
        // /s/a/b.png becomes "a/b.png".
        out->append(QFile::decodeName(QByteArray::fromStdString(it->path().lexically_relative(root).generic_string())));
    }
    if (ec)
        return fail(error, ZipArchive::ReadFailed, cformat("cannot list %@: %s", folder, ec.message().c_str()));
    return true;
}

// An archive without entries: only the end-of-central-directory record.
QByteArray emptyArchive()
{
    // The record is 22 bytes long without a comment: a four-byte signature, then counts, sizes and
    // offsets, all zero as there are no entries.
    QByteArray bytes(22, '\0');
    std::memcpy(bytes.data(), "PK\x05\x06", 4);
    return bytes;
}

bool addFiles(zip_t *za, const QString &base, const QStringList &names, ZVError *error)
{
    for (const QString &name : names) {
        const QByteArray path = QFile::encodeName(base + u'/' + name);
        // Offset 0 and length -1 take the whole file.
        zip_source_t *src = zip_source_file(za, path.constData(), 0, -1);
        if (!src || zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that was not added still belongs to us; once added, the archive frees it.
            if (src)
                zip_source_free(src);
            return fail(error, ZipArchive::WriteFailed, cformat("cannot add %@: %s", name, zip_strerror(za)));
        }
    }
    return true;
}

// Takes over the handle: success frees it in zip_close, failure in zip_discard after the error
// text has been read. Callers must not use za afterwards.
bool closeArchive(zip_t *za, const QString &what, ZVError *error)
{
    if (zip_close(za) == 0)
        return true;
    fail(error, ZipArchive::WriteFailed, cformat("cannot write %@: %s", what, zip_strerror(za)));
    zip_discard(za);
    return false;
}

bool writeArchive(const QString &archivePath, const QString &base, const QStringList &names, ZVError *error)
{
    if (names.isEmpty()) {
        // libzip writes no file for an archive without entries.
        return fileman::writeAtomically(archivePath, emptyArchive())
                   ? true
                   : fail(error, ZipArchive::WriteFailed, cformat("cannot write %@", archivePath));
    }
    int code = 0;
    // ZIP_TRUNCATE ignores the entries of an archive already at this path, so the new one holds
    // only the given names.
    zip_t *za = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return fail(error, ZipArchive::WriteFailed, cformat("cannot create %@: %@", archivePath, errorText(code)));
    if (!addFiles(za, base, names, error)) {
        zip_discard(za);
        return false;
    }
    return closeArchive(za, archivePath, error);
}

// The archive often does not exist yet; weakly_canonical resolves the part of the path that does
// and keeps the rest. On an error the path is empty and excludes nothing.
fs::path resolved(const QString &path)
{
    std::error_code ec;
    return fs::weakly_canonical(fs::path(QFile::encodeName(path).toStdString()), ec);
}

} // namespace

bool ZipArchive::zipFolder(const QString &folder, const QString &archivePath, ZVError *error)
{
    QStringList names;
    if (!collectFiles(folder, QString(), resolved(archivePath), &names, error))
        return false;
    // Directory listings come in no fixed order; sorting gives the same entry order for the same
    // set of names.
    std::sort(names.begin(), names.end());
    return writeArchive(archivePath, folder, names, error);
}

bool ZipArchive::zipFolderToData(const QString &folder, QByteArray *out, ZVError *error)
{
    QStringList names;
    // The empty path excludes nothing, as the result goes to memory and no archive file can lie in
    // the folder.
    if (!collectFiles(folder, QString(), fs::path(), &names, error))
        return false;
    std::sort(names.begin(), names.end());
    if (names.isEmpty()) {
        if (out)
            *out = emptyArchive();
        return true;
    }

    zip_error_t ze;
    zip_error_init(&ze);
    // Without initial bytes this is an empty memory buffer, which libzip fills when the archive is
    // closed.
    zip_source_t *src = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t *za = src ? zip_open_from_source(src, ZIP_TRUNCATE, &ze) : nullptr;
    if (!za) {
        fail(error, WriteFailed, cformat("cannot create an archive in memory: %s", zip_error_strerror(&ze)));
        if (src)
            zip_source_free(src);
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    zip_source_keep(src); // the bytes are read back after zip_close
    // Gives back the extra reference on each way out, including the failures below, while the
    // archive releases its own.
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> keep(src, zip_source_free);
    if (!addFiles(za, folder, names, error)) {
        zip_discard(za);
        return false;
    }
    // The buffer receives the finished archive only here, so closing must come before reading
    // back.
    if (!closeArchive(za, QStringLiteral("the archive"), error))
        return false;

    QByteArray bytes;
    if (zip_source_open(src) == 0) {
        // The length is found by seeking to the end and asking for the position; then reading
        // starts again from the front.
        zip_source_seek(src, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        if (size > 0) {
            bytes.resize(qsizetype(size));
            // A short read clears the bytes, so the emptiness test below reports it too.
            if (zip_source_read(src, bytes.data(), zip_uint64_t(size)) != size)
                bytes.clear();
        }
        zip_source_close(src);
    }
    if (bytes.isEmpty())
        return fail(error, WriteFailed, QStringLiteral("cannot read back the archive"));
    if (out)
        *out = std::move(bytes);
    return true;
}

bool ZipArchive::zipFiles(const QString &baseFolder, const QStringList &relativeNames, const QString &archivePath,
                          ZVError *error)
{
    const fs::path exclude = resolved(archivePath);
    QStringList names;
    for (const QString &name : relativeNames) {
        QStringList parts;
        QString why;
        // An empty reason means the name was split without complaint but left no parts, as with
        // "./".
        if (!splitEntryName(name, &parts, &why) || parts.isEmpty())
            return fail(error, UnsafeEntry, why.isEmpty() ? cformat("%@ is not a relative name", name) : why);
        // Rejoining the parts normalises the name: "a//b\c" becomes "a/b/c".
        const QString relative = parts.join(u'/');
        if (!fileman::exists(baseFolder + u'/' + relative))
            return fail(error, ReadFailed, cformat("%@ does not exist", name));
        // A name may stand for a folder, which adds all regular files below it except the archive
        // itself.
        if (!collectFiles(baseFolder, relative, exclude, &names, error))
            return false;
    }
    // Names may overlap: "icons" and "icons/a.png" both yield "icons/a.png". The first one stays,
    // and the order asked for is kept, without sorting.
    names.removeDuplicates();
    return writeArchive(archivePath, baseFolder, names, error);
}

bool ZipArchive::zipData(const QString &entryName, const QByteArray &data, const QString &archivePath,
                         ZVError *error, Compression compression)
{
    QStringList parts;
    QString why;
    // A trailing "/" would make the entry a folder, which cannot hold the data.
    if (!splitEntryName(entryName, &parts, &why) || parts.isEmpty() || entryName.endsWith(u'/'))
        return fail(error, UnsafeEntry, why.isEmpty() ? cformat("%@ is not a file name", entryName) : why);
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return fail(error, WriteFailed, cformat("cannot create %@: %@", archivePath, errorText(code)));
    // data outlives zip_close, which is when libzip reads the buffer.
    zip_source_t *src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    // A source that could not be created also gives -1, so one test below covers both failures.
    const zip_int64_t index = src ? zip_file_add(za, parts.join(u'/').toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0 || (compression == Store && zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)) {
        // With an index the archive already owns the source, and zip_discard releases it; freeing
        // it here too would be a double free.
        if (src && index < 0)
            zip_source_free(src);
        fail(error, WriteFailed, cformat("cannot add %@: %s", entryName, zip_strerror(za)));
        zip_discard(za);
        return false;
    }
    return closeArchive(za, archivePath, error);
}

QStringList ZipArchive::entryNames(const QString &archivePath, ZVError *error)
{
    const ArchivePtr za = openPath(archivePath, error);
    return za ? namesOf(za.get()) : QStringList();
}

QStringList ZipArchive::entryNames(const QByteArray &archive, ZVError *error)
{
    const ArchivePtr za = openData(archive, error);
    return za ? namesOf(za.get()) : QStringList();
}

QByteArray ZipArchive::readEntry(const QString &archivePath, const QString &name, ZVError *error, Limits limits)
{
    const ArchivePtr za = openPath(archivePath, error);
    return za ? entryOf(za.get(), name, error, limits) : QByteArray();
}

QByteArray ZipArchive::readEntry(const QByteArray &archive, const QString &name, ZVError *error, Limits limits)
{
    // The archive reads from the caller's bytes, which outlast za as it is closed on return.
    const ArchivePtr za = openData(archive, error);
    return za ? entryOf(za.get(), name, error, limits) : QByteArray();
}

bool ZipArchive::extract(const QString &archivePath, const QString &destFolder, ZVError *error, Limits limits)
{
    const ArchivePtr za = openPath(archivePath, error);
    // A failed open has already filled the error, so the extraction is simply skipped.
    return za && extractFrom(za.get(), destFolder, error, limits);
}

bool ZipArchive::extractData(const QByteArray &archive, const QString &destFolder, ZVError *error, Limits limits)
{
    const ArchivePtr za = openData(archive, error);
    return za && extractFrom(za.get(), destFolder, error, limits);
}
