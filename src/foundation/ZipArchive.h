#pragma once

#include "ZVError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Bounds on what an extraction may produce; see ZipArchive::Limits.
struct ZipLimits
{
    qint64 maxTotalBytes = 512LL * 1024 * 1024;
    qint64 maxEntries = 10000;
    qint64 maxEntryBytes = 256LL * 1024 * 1024;
};

// Zip archives through libzip. Errors are reported in the domain "ZipArchive" with a code per
// kind and the user info "message".
class ZipArchive
{
public:
    using Limits = ZipLimits;

    enum ErrorCode {
        OpenFailed = 1,     // not an archive, unreadable or damaged
        UnsafeEntry = 2,    // a name with a ".." part, an absolute name or a drive letter
        LinkEntry = 3,      // a symbolic link
        DeviceEntry = 4,    // a device, pipe or socket
        TooManyEntries = 5,
        TooLarge = 6,       // an entry or the total over its limit, declared or counted
        Unsupported = 7,    // an encrypted entry or an unknown compression method
        ReadFailed = 8,     // data that does not decompress or fails its checksum
        WriteFailed = 9,
        EntryNotFound = 10,
    };

    // Every regular file below folder, under its relative name; links are neither followed
    // nor stored, and the archive itself is left out when it lies inside folder. The archive
    // is written to a temporary file and renamed into place.
    static bool zipFolder(const QString &folder, const QString &archivePath, ZVError *error = nullptr);
    static bool zipFolderToData(const QString &folder, QByteArray *out, ZVError *error = nullptr);
    // The named files (a folder name takes the regular files below it), relative to baseFolder.
    static bool zipFiles(const QString &baseFolder, const QStringList &relativeNames,
                         const QString &archivePath, ZVError *error = nullptr);
    // How zipData stores its entry: data that is already compressed (an archive) gains
    // nothing from deflating it again.
    enum Compression { Deflate, Store };
    // An archive of a single entry (a zip inside a zip).
    static bool zipData(const QString &entryName, const QByteArray &data, const QString &archivePath,
                        ZVError *error = nullptr, Compression compression = Deflate);

    // Entry names in archive order.
    static QStringList entryNames(const QString &archivePath, ZVError *error = nullptr);
    static QStringList entryNames(const QByteArray &archive, ZVError *error = nullptr);
    // One entry's content; an error when it is missing, unreadable or over maxEntryBytes.
    static QByteArray readEntry(const QString &archivePath, const QString &name, ZVError *error = nullptr,
                                Limits limits = {});
    static QByteArray readEntry(const QByteArray &archive, const QString &name, ZVError *error = nullptr,
                                Limits limits = {});

    // Extracts into destFolder (created when missing). The whole archive is refused, with
    // nothing written, when any entry has an unsafe name, is a link or a device, cannot be
    // read, or when the declared sizes or the entry count are over the limits. The bytes
    // actually decompressed are counted as well; an archive whose headers understate them is
    // stopped at the limit and what it had extracted is removed again. Nothing is ever written
    // outside destFolder, and no link inside it is followed.
    static bool extract(const QString &archivePath, const QString &destFolder, ZVError *error = nullptr,
                        Limits limits = {});
    static bool extractData(const QByteArray &archive, const QString &destFolder, ZVError *error = nullptr,
                            Limits limits = {});
};
