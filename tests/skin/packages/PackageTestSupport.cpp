/*
 * Builds skin packages in memory with libzip and reads files, folders and archives back in forms
 * that tests can compare directly. packageOf() runs zipOf() twice, once for the skin's files and
 * once to wrap the result as "Skin". WithoutPermissionOverride changes the calling thread's
 * capabilities for a scope and puts them back.
 */
#include "PackageTestSupport.h"

#include "PropertyList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zip.h>

namespace packagetest {

// Creates missing parent folders and replaces an existing file. It must return void because
// ASSERT_TRUE leaves the function with a plain return.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened reads as empty, just like an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> out;
    // Links are left out and empty folders leave no trace, so equal trees mean equal regular files
    // only.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return out;
}

QStringList names(const QString &folder)
{
    QStringList out = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // This sort is case-sensitive, which puts "Skin" before "active.plist" in the expected lists.
    out.sort();
    return out;
}

QByteArray zipOf(const std::vector<Entry> &entries)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t *za = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    // zip_close() gives up its hold on the source; this extra one keeps the buffer alive for
    // reading the finished archive.
    zip_source_keep(buffer);
    for (const Entry &e : entries) {
        // libzip does not copy the data here, so the entries must live until zip_close() has
        // written them.
        zip_source_t *src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t index = zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_RAW);
        EXPECT_GE(index, 0) << e.name.constData();
        if (e.unixMode)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.unixMode) << 16);
    }
    EXPECT_EQ(zip_close(za), 0);
    QByteArray bytes;
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(qsizetype(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&ze);
    return bytes;
}

QStringList entryNames(const QByteArray &archive)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &ze);
    zip_t *za = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    QStringList out;
    if (za) {
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
            out.append(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
        // The opened archive owns the source and frees it here; after a failed open it still
        // belongs to the caller and is freed below.
        zip_discard(za);
    } else if (src) {
        zip_source_free(src);
    }
    zip_error_fini(&ze);
    out.sort();
    return out;
}

QByteArray packageOf(const std::vector<Entry> &skinFiles)
{
    return zipOf({{"Skin", zipOf(skinFiles)}});
}

QByteArray descriptionOf(const QString &protocolVersion)
{
    return PropertyList::toData(QVariantMap{
        {QStringLiteral("AdditionalInfo"), QVariantMap{{QStringLiteral("ProtocolVersion"), protocolVersion}}},
        {QStringLiteral("SkinInfo"), QVariantMap{}}});
}

WithoutPermissionOverride::WithoutPermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    // Saved before the bits are cleared, for the destructor to restore. Only the effective set
    // changes; the permitted set keeps the bits, without which they could not be raised again.
    m_effective = data[0].effective;
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    if (!(m_effective & mask))
        return;
    data[0].effective &= ~mask;
    m_changed = ::syscall(SYS_capset, &header, data) == 0;
}

WithoutPermissionOverride::~WithoutPermissionOverride()
{
    if (!m_changed)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    data[0].effective = m_effective;
    ::syscall(SYS_capset, &header, data);
}

} // namespace packagetest
