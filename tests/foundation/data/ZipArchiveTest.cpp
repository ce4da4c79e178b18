/*
 * Packs and unpacks zip archives with real files in a temporary folder. The round trips start from
 * one sample tree whose bytes are kept in a map, and compare the unpacked folder with that map.
 * The refusal tests build archives directly with libzip, so that names, file types and sizes can
 * be set freely, then check the error code and that nothing was left on the disk. The last test
 * runs over a corpus and accepts an archive being either unpacked or refused, as long as its files
 * stay below the output folder.
 */
#include "TestPaths.h"
#include "ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/stat.h>

namespace {

// Makes the parent folders first, so a path may lie in a folder that does not exist yet.
// ASSERT_TRUE returns from this helper only: after a failed open the test is marked as failed, but
// the caller runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, just like an empty file, so a content
// check needs treeOf beside it to prove that the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every path below folder (files, folders and links), relative and sorted.
QStringList treeOf(const QString &folder)
{
    QStringList paths;
    // On Unix, QDir::System brings in pipes and broken links, so anything odd that an extraction
    // made shows up. Without FollowSymlinks the iterator lists a linked folder but does not enter
    // it.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(folder).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

struct FixtureEntry
{
    QByteArray name;
    QByteArray data;
    mode_t unixMode = 0; // file type and permissions; 0 keeps libzip's default
};

// Builds archives as other tools may write them, hostile ones included.
QByteArray makeArchive(const std::vector<FixtureEntry> &entries, bool stored = false)
{
    zip_error_t ze;
    zip_error_init(&ze);
    // The archive grows in memory and never touches the disk.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_t *za = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    // The opened archive takes over the reference to the buffer and zip_close gives it up; this
    // extra one keeps the buffer readable afterwards, until zip_source_free.
    zip_source_keep(buffer);
    for (const FixtureEntry &e : entries) {
        // The final 0 leaves the bytes owned by the entry. libzip reads them only in zip_close, so
        // entries must stay alive and unchanged until then.
        zip_source_t *src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t index = zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_RAW);
        EXPECT_GE(index, 0) << e.name.constData();
        if (stored)
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // The Unix mode goes into the upper 16 bits of the external attributes: S_IFLNK | 0777 is
        // 0xA1FF, which is stored as 0xA1FF0000.
        if (e.unixMode)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.unixMode) << 16);
    }
    // The entries are read, compressed and written here, so the buffer has no finished archive
    // before this call.
    EXPECT_EQ(zip_close(za), 0);
    QByteArray bytes;
    zip_source_open(buffer);
    // The position at the end gives the size, which the array needs before one read can fill it.
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(qsizetype(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&ze);
    return bytes;
}

// Rewrites the uncompressed size that the local and the central header of the archive's last
// entry declare.
void understateLastSize(QByteArray &archive, quint32 size)
{
    // Zip headers store numbers with the lowest byte first, so 10 is written as 0a 00 00 00.
    auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            archive[at + i] = char((size >> (8 * i)) & 0xff);
    };
    // The uncompressed size lies 22 bytes into a local header and 24 bytes into a central one. The
    // archive needs at least one entry, and the signatures must not turn up by chance in the data
    // behind the last header.
    put(archive.lastIndexOf("PK\x03\x04") + 22);
    put(archive.lastIndexOf("PK\x01\x02") + 24);
}

// Each test gets a new fixture and so an empty m_dir, which is deleted with its contents when the
// test ends. m_content is empty until makeSourceFolder runs, so a test that compares with it has
// to call that first.
class ZipArchiveTest : public testing::Test
{
protected:
    QString at(const QString &relative) const { return m_dir.filePath(relative); }

    // A skin-like folder with links that must be neither followed nor stored.
    void makeSourceFolder()
    {
        // Random bytes hardly compress, so this entry stays large inside the archive as well. The
        // fixed seed gives the same 25000 numbers of four bytes on each run.
        QByteArray noise(100000, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        m_content = {
            {"a.txt", "alpha"},
            {"sub/b.bin", noise},
            {QStringLiteral("皮肤/背景.png"), "png"},
            {"empty", QByteArray()},
            {".hidden", "h"},
        };
        for (auto it = m_content.cbegin(); it != m_content.cend(); ++it)
            writeFile(at("src/" + it.key()), it.value());
        QFile::link(at("src/a.txt"), at("src/link-to-file"));
        QFile::link(at("src/sub"), at("src/link-to-folder"));
        // Lies beside src, not in it: a packer that followed link-outside would give itself away
        // by an extra entry.
        writeFile(at("outside/secret"), "secret");
        QFile::link(at("outside"), at("src/link-outside"));
    }

    void expectContent(const QString &folder)
    {
        // Written out because m_content names files only, while the tree has the folders sub and
        // 皮肤 too. A link that got through would be an extra path here.
        EXPECT_EQ(treeOf(folder), QStringList({".hidden", "a.txt", "empty", "sub", "sub/b.bin", QStringLiteral("皮肤"),
                                               QStringLiteral("皮肤/背景.png")}));
        for (auto it = m_content.cbegin(); it != m_content.cend(); ++it)
            EXPECT_EQ(readFile(folder + "/" + it.key()), it.value()) << it.key().toStdString();
    }

    QTemporaryDir m_dir;
    // Relative path to expected bytes. QMap sorts its keys, which lets keys() stand for the
    // expected order of entry names.
    QMap<QString, QByteArray> m_content;
};

} // namespace

TEST_F(ZipArchiveTest, FolderRoundTripStoresRegularFilesOnly)
{
    makeSourceFolder();
    ASSERT_TRUE(ZipArchive::zipFolder(at("src"), at("skin.zip")));
    // Equality with the sorted keys asks for sorted names, no entries for the folders themselves
    // and none for the three links.
    EXPECT_EQ(ZipArchive::entryNames(at("skin.zip")), QStringList(m_content.keys()));
    ASSERT_TRUE(ZipArchive::extract(at("skin.zip"), at("out")));
    expectContent(at("out"));

    QByteArray bytes;
    ASSERT_TRUE(ZipArchive::zipFolderToData(at("src"), &bytes));
    ASSERT_TRUE(ZipArchive::extractData(bytes, at("outData")));
    expectContent(at("outData"));
}

TEST_F(ZipArchiveTest, ArchiveInsideItsFolderIsLeftOut)
{
    makeSourceFolder();
    ASSERT_TRUE(ZipArchive::zipFolder(at("src"), at("src/self.zip")));
    // The second run finds the self.zip of the first one in the folder, so an older copy of the
    // archive has to be left out too.
    ASSERT_TRUE(ZipArchive::zipFolder(at("src"), at("src/self.zip")));
    EXPECT_FALSE(ZipArchive::entryNames(at("src/self.zip")).contains("self.zip"));
    EXPECT_EQ(ZipArchive::entryNames(at("src/self.zip")).size(), m_content.size());
}

TEST_F(ZipArchiveTest, ZipFilesTakesNamesAndFolders)
{
    makeSourceFolder();
    // A folder is packed with what lies below it, and the names stay relative to src: sub becomes
    // sub/b.bin.
    ASSERT_TRUE(ZipArchive::zipFiles(at("src"), {"a.txt", "sub"}, at("part.zip")));
    EXPECT_EQ(ZipArchive::entryNames(at("part.zip")), QStringList({"a.txt", "sub/b.bin"}));
    ZVError error;
    EXPECT_FALSE(ZipArchive::zipFiles(at("src"), {"../outside/secret"}, at("bad.zip"), &error));
    EXPECT_EQ(error.code(), ZipArchive::UnsafeEntry);
    // A refused name must not leave a half-made archive behind.
    EXPECT_FALSE(QFile::exists(at("bad.zip")));
}

TEST_F(ZipArchiveTest, ZipInsideZip)
{
    makeSourceFolder();
    QByteArray inner;
    ASSERT_TRUE(ZipArchive::zipFolderToData(at("src"), &inner));
    ASSERT_TRUE(ZipArchive::zipData("Skin.zip", inner, at("theSkin.zvsk")));
    EXPECT_EQ(ZipArchive::entryNames(at("theSkin.zvsk")), QStringList({"Skin.zip"}));
    // The inner archive comes back byte for byte and can be listed and unpacked straight from
    // memory.
    const QByteArray back = ZipArchive::readEntry(at("theSkin.zvsk"), "Skin.zip");
    EXPECT_EQ(back, inner);
    EXPECT_EQ(ZipArchive::entryNames(back).size(), m_content.size());
    ASSERT_TRUE(ZipArchive::extractData(back, at("out")));
    expectContent(at("out"));
}

TEST_F(ZipArchiveTest, EmptyFolderMakesAnEmptyArchive)
{
    QDir().mkpath(at("empty"));
    ASSERT_TRUE(ZipArchive::zipFolder(at("empty"), at("empty.zip")));
    ZVError error;
    // An empty list is also what a failed listing returns, so only the null error shows that the
    // archive was really read.
    EXPECT_TRUE(ZipArchive::entryNames(at("empty.zip"), &error).isEmpty());
    EXPECT_TRUE(error.isNull());
    EXPECT_TRUE(ZipArchive::extract(at("empty.zip"), at("out")));
    EXPECT_TRUE(QFileInfo(at("out")).isDir());
}

TEST_F(ZipArchiveTest, ReadEntryErrors)
{
    const QByteArray archive = makeArchive({{"big", QByteArray(1000, 'x')}});
    ZVError error;
    EXPECT_TRUE(ZipArchive::readEntry(archive, "missing", &error).isEmpty());
    EXPECT_EQ(error.code(), ZipArchive::EntryNotFound);
    ZipArchive::Limits limits;
    // One byte less than the 1000 of the entry, so the check is tested right at its edge.
    limits.maxEntryBytes = 999;
    EXPECT_TRUE(ZipArchive::readEntry(archive, "big", &error, limits).isEmpty());
    EXPECT_EQ(error.code(), ZipArchive::TooLarge);
    EXPECT_TRUE(ZipArchive::entryNames(QByteArray("not a zip"), &error).isEmpty());
    EXPECT_EQ(error.code(), ZipArchive::OpenFailed);
}

TEST_F(ZipArchiveTest, HostileArchivesAreRefusedWhole)
{
    // Points into the temporary folder, so if the absolute name were ever used, the file would
    // show up in the tree check below.
    const QByteArray absolute = QFile::encodeName(at("abs-evil.txt"));
    const QByteArray kilobyte(1000, 'k');
    struct Case
    {
        const char *what;
        std::vector<FixtureEntry> entries;
        ZipArchive::ErrorCode code;
        // Cases without limits of their own run with the defaults, so it is the entry itself that
        // has to get them refused.
        ZipArchive::Limits limits = {};
    };
    ZipArchive::Limits fewEntries;
    fewEntries.maxEntries = 2;
    ZipArchive::Limits smallEntries;
    smallEntries.maxEntryBytes = 500;
    ZipArchive::Limits smallTotal;
    // Neither kilobyte entry passes this alone: the sum is 2, then 1002, and only b2 takes it to
    // 2002.
    smallTotal.maxTotalBytes = 1500;
    // good.txt comes first in each case. An extraction that checked and wrote one entry after the
    // other would leave it on the disk before meeting the bad one.
    const std::vector<Case> cases = {
        {"parent part", {{"good.txt", "ok"}, {"../evil.txt", "x"}}, ZipArchive::UnsafeEntry},
        {"parent part inside", {{"good.txt", "ok"}, {"a/../../evil.txt", "x"}}, ZipArchive::UnsafeEntry},
        {"backslash parent", {{"good.txt", "ok"}, {"..\\evil.txt", "x"}}, ZipArchive::UnsafeEntry},
        {"absolute name", {{"good.txt", "ok"}, {absolute, "x"}}, ZipArchive::UnsafeEntry},
        {"drive letter", {{"good.txt", "ok"}, {"C:/evil.txt", "x"}}, ZipArchive::UnsafeEntry},
        {"symbolic link", {{"good.txt", "ok"}, {"link", QFile::encodeName(m_dir.path()), S_IFLNK | 0777}, {"link/evil.txt", "x"}},
         ZipArchive::LinkEntry},
        {"pipe", {{"good.txt", "ok"}, {"fifo", "", S_IFIFO | 0644}}, ZipArchive::DeviceEntry},
        {"too many entries", {{"good.txt", "ok"}, {"b", "b"}, {"c", "c"}}, ZipArchive::TooManyEntries, fewEntries},
        {"entry over its limit", {{"good.txt", "ok"}, {"big", kilobyte}}, ZipArchive::TooLarge, smallEntries},
        {"total over its limit", {{"good.txt", "ok"}, {"b1", kilobyte}, {"b2", kilobyte}}, ZipArchive::TooLarge, smallTotal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray archive = makeArchive(c.entries);
        writeFile(at("hostile.zip"), archive);
        // Files and memory are separate ways in, and both have to refuse with the same code.
        for (bool fromFile : {true, false}) {
            ZVError error;
            const bool ok = fromFile ? ZipArchive::extract(at("hostile.zip"), at("dest"), &error, c.limits)
                                     : ZipArchive::extractData(archive, at("dest"), &error, c.limits);
            EXPECT_FALSE(ok);
            EXPECT_EQ(error.domain(), "ZipArchive");
            EXPECT_EQ(error.code(), c.code);
            EXPECT_FALSE(error.userInfo().value("message").toString().isEmpty());
            // Looks at the whole temporary folder and not just at dest, so it catches files that
            // escaped as well as a dest folder left behind. hostile.zip is the test's own.
            EXPECT_EQ(treeOf(m_dir.path()), QStringList({"hostile.zip"})) << "something was written";
        }
    }
}

TEST_F(ZipArchiveTest, UnderstatedSizesAreCaughtWhileExtracting)
{
    QByteArray archive = makeArchive({{"good.txt", "ok"}, {"bomb", QByteArray(100000, 'z')}});
    // With bomb declared as 10 bytes the sizes add up to 12, which passes both limits of 1000.
    // Only the 100000 bytes that really come out can exceed them.
    understateLastSize(archive, 10);
    ZipArchive::Limits limits;
    limits.maxEntryBytes = 1000;
    limits.maxTotalBytes = 1000;

    ZVError error;
    EXPECT_FALSE(ZipArchive::extractData(archive, at("fresh"), &error, limits));
    EXPECT_EQ(error.code(), ZipArchive::TooLarge) << error.userInfo().value("message").toString().toStdString();
    // The call made this folder itself, so it has to take it away again, along with anything
    // already written into it.
    EXPECT_FALSE(QFileInfo::exists(at("fresh")));

    // Into a folder that was there before: only what the extraction made is taken away.
    writeFile(at("existing/mine.txt"), "mine");
    EXPECT_FALSE(ZipArchive::extractData(archive, at("existing"), &error, limits));
    EXPECT_EQ(treeOf(at("existing")), QStringList({"mine.txt"}));
}

TEST_F(ZipArchiveTest, ExtractNeverFollowsALinkInTheDestination)
{
    QDir().mkpath(at("outside"));
    QDir().mkpath(at("dest"));
    // The link stands where the archive expects a folder, so writing sub/evil.txt through it would
    // put the file into outside.
    QFile::link(at("outside"), at("dest/sub"));
    ZVError error;
    EXPECT_FALSE(ZipArchive::extractData(makeArchive({{"sub/evil.txt", "x"}}), at("dest"), &error));
    // The entry has an ordinary relative name, so the refusal comes as WriteFailed and not as
    // UnsafeEntry.
    EXPECT_EQ(error.code(), ZipArchive::WriteFailed);
    EXPECT_TRUE(QDir(at("outside")).isEmpty());
}

TEST_F(ZipArchiveTest, CorpusArchivesOpenOrAreRefused)
{
    REQUIRE_CORPUS();
    const QDir corpus(testpaths::corpusDir() + "/libzip-regress");
    const QStringList files = corpus.entryList({"*.zip"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int extracted = 0;
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        ZVError error;
        // The names are ignored, as listing a damaged archive only has to return.
        ZipArchive::entryNames(corpus.filePath(name), &error);
        const QString dest = at("out/" + name);
        if (ZipArchive::extract(corpus.filePath(name), dest, &error))
            ++extracted;
        else
            EXPECT_EQ(error.domain(), "ZipArchive");
    }
    // Without this, the test would also pass if each archive in the corpus were refused.
    EXPECT_GT(extracted, 0);
    // Whatever the archives hold, everything stays inside its own destination.
    for (const QString &path : treeOf(m_dir.path()))
        EXPECT_TRUE(path == "out" || path.startsWith("out/")) << path.toStdString();
}
