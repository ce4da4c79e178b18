/*
 * Checks pathtext's operations on slash-separated paths by comparing their results with tables of
 * expected text; no file is created for the paths. The first table feeds one path through seven
 * functions, so the name parts and the two kinds of "@2x" twin are held consistent with each
 * other. The other tests cover parent folders, joining and the names accepted as plain file names.
 */
#include "PathText.h"

#include <gtest/gtest.h>

#include <string>

TEST(PathText, NameParts)
{
    struct Case
    {
        const char *path;
        const char *extension;
        const char *last;
        const char *withoutExtension;
        const char *base;
        const char *retinaTwin;
        const char *twin;
    };
    // A dot counts as the start of an extension only inside the last component and not at its
    // front, so "dir.d/name" and ".hidden" have none. A trailing slash is dropped first:
    // "a/b.png/" gives the same results as "a/b.png".
    const Case cases[] = {
        {"a/b.png", "png", "b.png", "a/b", "b", "a/b@2x.png", "a/b@2x.png"},
        {"a.png.png", "png", "a.png.png", "a.png", "a.png", "a.png@2x.png", "a.png@2x.png"},
        {"name", "", "name", "name", "name", "name@2x", "name@2x"},
        {"dir.d/name", "", "name", "dir.d/name", "name", "dir.d/name@2x", "dir.d/name@2x"},
        {".hidden", "", ".hidden", ".hidden", ".hidden", ".hidden@2x", ".hidden@2x"},
        {"a/b.png/", "png", "b.png", "a/b", "b", "a/b@2x.png", "a/b@2x.png"},
        {"皮肤/背景.jpg", "jpg", "背景.jpg", "皮肤/背景", "背景", "皮肤/背景@2x.jpg", "皮肤/背景@2x.jpg"},
        // "@2x" names: the model's "@2x" name adds another, the twin goes back to the 1x name.
        {"a/b@2x.png", "png", "b@2x.png", "a/b@2x", "b@2x", "a/b@2x@2x.png", "a/b.png"},
        {"name@2x", "", "name@2x", "name@2x", "name@2x", "name@2x@2x", "name"},
        {"b@2X.png", "png", "b@2X.png", "b@2X", "b@2X", "b@2X@2x.png", "b@2X@2x.png"},
        {"b@2x.png.gif", "gif", "b@2x.png.gif", "b@2x.png", "b@2x.png", "b@2x.png@2x.gif", "b@2x.png@2x.gif"},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(pathtext::extension(path), QString::fromUtf8(c.extension)) << c.path;
        EXPECT_EQ(pathtext::lastComponent(path), QString::fromUtf8(c.last)) << c.path;
        EXPECT_EQ(pathtext::deletingExtension(path), QString::fromUtf8(c.withoutExtension)) << c.path;
        EXPECT_EQ(pathtext::baseName(path), QString::fromUtf8(c.base)) << c.path;
        EXPECT_EQ(pathtext::retinaTwin(path), QString::fromUtf8(c.retinaTwin)) << c.path;
        EXPECT_EQ(pathtext::twin(path), QString::fromUtf8(c.twin)) << c.path;
        // The expected flag is derived: the two twin columns differ just for the names that
        // already end in a lower-case "@2x" before the extension. One side is made a std::string
        // because comparing two char pointers would compare addresses.
        EXPECT_EQ(pathtext::isRetinaName(path), std::string(c.twin) != c.retinaTwin) << c.path;
    }
}

TEST(PathText, FoldersAndJoining)
{
    // The root is its own parent, a lone name has an empty one, and doubled or trailing slashes
    // leave no trace in the result.
    const std::pair<const char *, const char *> parents[] = {
        {"a/b", "a"}, {"/a", "/"}, {"a", ""}, {"/", "/"}, {"a/b/", "a"}, {"a//b", "a"},
    };
    for (const auto &[path, parent] : parents)
        EXPECT_EQ(pathtext::deletingLastComponent(QString::fromUtf8(path)), QString::fromUtf8(parent)) << path;

    // Slashes on both sides of the seam shrink to one, and an empty head adds none, so a relative
    // tail stays relative.
    const std::tuple<const char *, const char *, const char *> joins[] = {
        {"a", "b", "a/b"}, {"a/", "/b", "a/b"}, {"", "b", "b"}, {"/", "b", "/b"}, {"a//", "b/c", "a/b/c"},
    };
    for (const auto &[head, tail, joined] : joins)
        EXPECT_EQ(pathtext::appendingComponent(QString::fromUtf8(head), QString::fromUtf8(tail)),
                  QString::fromUtf8(joined))
            << head << " + " << tail;
}

TEST(PathText, PlainFileNames)
{
    for (const char *ok : {"skin.plist", "..x", "皮肤.zvsk", ".hidden"})
        EXPECT_TRUE(pathtext::isPlainFileName(QString::fromUtf8(ok))) << ok;
    // Backslashes are refused as well as slashes. The dot names are matched whole, which is why
    // "..x" passes above while ".." does not.
    for (const char *bad : {"", ".", "..", "a/b", "/abs", "..\\x", "a\\b"})
        EXPECT_FALSE(pathtext::isPlainFileName(QString::fromUtf8(bad))) << bad;
}
