/*
 * Checks the file helpers on real files, folders and symbolic links. Each test gets its own
 * temporary folder from the fixture, builds a small tree with writeFile and QFile::link, calls the
 * helper and then looks at the disk, so refused operations are also checked for damage. The
 * recurring rules are that existing targets are never overwritten by copy or move, and that links
 * are not mistaken for what they point to.
 */
#include "FileManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates missing parent folders first. ASSERT_TRUE needs a void function and leaves only this
// helper, not the calling test. The data is flushed when f is destroyed on return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A missing file and an empty one both give an empty array, so tests that compare contents write
// at least one byte.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileManagerTest : public testing::Test
{
protected:
    QString at(const QString &relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileManagerTest, ExistenceFollowsLinks)
{
    writeFile(at("file"), "x");
    QDir().mkdir(at("folder"));
    // QFile::link takes the target first and the new link second; the target need not exist, which
    // is how the dangling link is made.
    QFile::link(at("file"), at("linkToFile"));
    QFile::link(at("folder"), at("linkToFolder"));
    QFile::link(at("missing"), at("dangling"));

    struct Case
    {
        const char *name;
        bool exists;
        bool isDirectory;
        bool isLink;
        bool isRegularFile;
    };
    // exists and isDirectory look through a link, while isRegularFile does not: linkToFile exists
    // but is no regular file. The dangling link does not exist, yet isSymLink still finds it.
    const Case cases[] = {
        {"file", true, false, false, true},          {"folder", true, true, false, false},
        {"linkToFile", true, false, true, false},    {"linkToFolder", true, true, true, false},
        {"dangling", false, false, true, false},     {"missing", false, false, false, false},
    };
    for (const Case &c : cases) {
        const QString path = at(QString::fromLatin1(c.name));
        EXPECT_EQ(fileman::exists(path), c.exists) << c.name;
        EXPECT_EQ(fileman::isDirectory(path), c.isDirectory) << c.name;
        EXPECT_EQ(fileman::isSymLink(path), c.isLink) << c.name;
        EXPECT_EQ(fileman::isRegularFile(path), c.isRegularFile) << c.name;
    }
}

TEST_F(FileManagerTest, RemoveIsRecursiveAndLeavesLinkTargets)
{
    writeFile(at("outside/keep.txt"), "keep");
    writeFile(at("tree/a/b/c.txt"), "c");
    // The tree holds a link to a folder outside it. Removal must delete the link itself;
    // descending through it would take keep.txt along.
    QFile::link(at("outside"), at("tree/a/linkToOutside"));

    EXPECT_TRUE(fileman::removeItem(at("tree")));
    EXPECT_FALSE(fileman::exists(at("tree")));
    EXPECT_EQ(readFile(at("outside/keep.txt")), QByteArray("keep"));
    // Removing something that is not there counts as success.
    EXPECT_TRUE(fileman::removeItem(at("never-there")));
}

TEST_F(FileManagerTest, CreateDirectoryMakesIntermediates)
{
    EXPECT_TRUE(fileman::createDirectory(at("a/b/c")));
    EXPECT_TRUE(fileman::isDirectory(at("a/b/c")));
    // Repeating the call on an existing folder succeeds, but a file of that name makes it fail.
    EXPECT_TRUE(fileman::createDirectory(at("a/b/c")));
    writeFile(at("plain"), "x");
    EXPECT_FALSE(fileman::createDirectory(at("plain")));
}

TEST_F(FileManagerTest, CopyAndMoveRefuseAnExistingTarget)
{
    writeFile(at("src.txt"), "new");
    writeFile(at("dst.txt"), "old");
    EXPECT_FALSE(fileman::copyItem(at("src.txt"), at("dst.txt")));
    EXPECT_FALSE(fileman::moveItem(at("src.txt"), at("dst.txt")));
    EXPECT_EQ(readFile(at("dst.txt")), QByteArray("old"));
    EXPECT_EQ(readFile(at("src.txt")), QByteArray("new"));

    // A dangling link is reported as not existing, so an existence check alone would let this
    // target through; its name is taken all the same.
    QFile::link(at("nowhere"), at("danglingTarget"));
    EXPECT_FALSE(fileman::copyItem(at("src.txt"), at("danglingTarget")));
    EXPECT_FALSE(fileman::moveItem(at("src.txt"), at("danglingTarget")));

    EXPECT_TRUE(fileman::copyItem(at("src.txt"), at("copy.txt")));
    EXPECT_EQ(readFile(at("copy.txt")), QByteArray("new"));
    EXPECT_TRUE(fileman::moveItem(at("src.txt"), at("moved.txt")));
    EXPECT_FALSE(fileman::exists(at("src.txt")));
    EXPECT_EQ(readFile(at("moved.txt")), QByteArray("new"));
    // The source has already been moved away, so a second move has nothing to take.
    EXPECT_FALSE(fileman::moveItem(at("src.txt"), at("again.txt")));
}

TEST_F(FileManagerTest, CopyOfAFolderIsRecursive)
{
    writeFile(at("skin/skin.plist"), "plist");
    writeFile(at("skin/img/皮肤.png"), "png");
    ASSERT_TRUE(fileman::copyItem(at("skin"), at("copy")));
    EXPECT_EQ(readFile(at("copy/skin.plist")), QByteArray("plist"));
    EXPECT_EQ(readFile(at("copy/img/皮肤.png")), QByteArray("png"));

    EXPECT_FALSE(fileman::copyItem(at("skin"), at("copy")));
    // Copying a folder into itself would keep finding its own output, so it is refused before
    // anything is created.
    EXPECT_FALSE(fileman::copyItem(at("skin"), at("skin/inside")));
    EXPECT_FALSE(fileman::exists(at("skin/inside")));
}

TEST_F(FileManagerTest, ListingIsSortedByCodeUnitsWithHiddenNames)
{
    for (const char *name : {"b", ".hidden", "B", "a", "ä", "10", "9"})
        writeFile(at(QStringLiteral("list/") + QString::fromUtf8(name)), "");
    // The order follows code units: the dot is 0x2E, digits start at 0x30, capitals at 0x41, small
    // letters at 0x61, and ä is 0xE4. Hence 10 comes before 9, and B before a.
    EXPECT_EQ(fileman::contentsOfDirectory(at("list")),
              QStringList({".hidden", "10", "9", "B", "a", "b", QString::fromUtf8("ä")}));
    EXPECT_TRUE(fileman::contentsOfDirectory(at("missing")).isEmpty());
}

TEST_F(FileManagerTest, WriteAtomicallyAndReadPrefix)
{
    ASSERT_TRUE(fileman::writeAtomically(at("f.bin"), "FWS\x01rest"));
    EXPECT_EQ(fileman::readPrefix(at("f.bin"), 4), QByteArray("FWS\x01"));
    // The shorter content replaces the longer one completely, so asking for 4 bytes now returns
    // just the 2 there are.
    ASSERT_TRUE(fileman::writeAtomically(at("f.bin"), "FW"));
    EXPECT_EQ(fileman::readPrefix(at("f.bin"), 4), QByteArray("FW"));
    EXPECT_TRUE(fileman::readPrefix(at("missing"), 4).isEmpty());
    // A single entry shows that no visible helper file remains beside the target.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"f.bin"}));
    EXPECT_FALSE(fileman::writeAtomically(at("missing/f.bin"), "x"));
}

TEST_F(FileManagerTest, FindIgnoringCaseLooksAtTheTopLevel)
{
    writeFile(at("skin/Skin.PLIST"), "");
    writeFile(at("skin/sub/skin.ini"), "");
    // The result is the name as spelled on disk, not the one asked for.
    EXPECT_EQ(fileman::findIgnoringCase(at("skin"), "skin.plist"), QStringLiteral("Skin.PLIST"));
    EXPECT_EQ(fileman::findIgnoringCase(at("skin"), "skin.ini"), QString());
    // Both spellings can exist side by side only on a case-sensitive file system; the exact match
    // is then preferred.
    writeFile(at("skin/skin.plist"), "");
    EXPECT_EQ(fileman::findIgnoringCase(at("skin"), "skin.plist"), QStringLiteral("skin.plist"));
}
