/*
 * Checks that TempRoot keeps its files in a folder with mode 0700 under the temporary folder,
 * named after the effective user id, and moves to another folder when that name is taken by
 * something foreign. Each test first points TMPDIR at a folder of its own, then prepares what
 * TempRoot will find there, and then asks for the path.
 */
#include "TempRoot.h"

#include "CFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat looks at a link itself and not at its target. A failed call gives 0, which cannot pass for
// the expected 0700.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Points QDir::tempPath() at a folder of the test while it lives.
class TempDirOverride
{
public:
    explicit TempDirOverride(const QString &path) : m_old(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TempDirOverride()
    {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray m_old;
    // Tells an unset variable from an empty one; qgetenv gives an empty array for both, and the
    // destructor must restore the right state.
    bool m_had;
};

QString fixedRootIn(const QString &tmp)
{
    return tmp + cformat("/skin-editor-%u", unsigned(::geteuid()));
}

} // namespace

TEST(TempRoot, RootIsPrivateAndInsideTheTemporaryFolder)
{
    QTemporaryDir tmp;
    TempDirOverride override(tmp.path());
    const QString expected = fixedRootIn(tmp.path());
    ASSERT_TRUE(QDir().mkdir(expected));
    // Set by chmod because the mode given by mkdir depends on the umask. The path() call below has
    // to tighten it to 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0755), 0); // left open earlier

    EXPECT_EQ(TempRoot::path(), expected);
    EXPECT_EQ(modeOf(expected), mode_t(0700));

    const QString folder = TempRoot::folder("local.zorvi.tmp.skin");
    EXPECT_EQ(folder, expected + "/local.zorvi.tmp.skin");
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    // A name that would climb out of the root, or an empty one, is answered with an empty string.
    EXPECT_TRUE(TempRoot::folder("../escape").isEmpty());
    EXPECT_TRUE(TempRoot::folder("").isEmpty());
}

TEST(TempRoot, AForeignRootIsNotUsed)
{
    QTemporaryDir tmp;
    TempDirOverride override(tmp.path());
    const QString fixed = fixedRootIn(tmp.path());
    const QString victim = tmp.filePath("victim");
    ASSERT_TRUE(QDir().mkdir(victim));

    struct Case
    {
        const char *what;
        // Sets up the obstacle and returns false where it cannot, as for the chown without root
        // rights; the row is then skipped.
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"a link placed at the root's name", [&] { return QFile::link(victim, fixed); }},
        {"a file placed at the root's name", [&] { return QFile(fixed).open(QIODevice::WriteOnly); }},
        {"a folder of another user",
         [&] { return ::geteuid() == 0 && QDir().mkdir(fixed) && ::chown(QFile::encodeName(fixed).constData(), 65534, 65534) == 0; }},
    };
    for (const Case &c : cases) {
        // The link itself is removed first, so the recursive removal cannot follow it into the
        // victim folder.
        QFile::remove(fixed);
        QDir(fixed).removeRecursively();
        // Clears the root used for the previous row so that path() chooses again.
        TempRoot::setPathForTesting(QString());
        if (!c.plant()) {
            std::cout << "skipped: " << c.what << " (needs root)\n";
            continue;
        }
        const QString root = TempRoot::path();
        EXPECT_FALSE(root.isEmpty()) << c.what;
        EXPECT_NE(root, fixed) << c.what;
        // isDir follows links, so a link to a folder has to be ruled out separately.
        EXPECT_TRUE(QFileInfo(root).isDir() && !QFileInfo(root).isSymLink()) << c.what;
        EXPECT_EQ(modeOf(root), mode_t(0700)) << c.what;
        EXPECT_TRUE(root.startsWith(tmp.path() + "/")) << c.what;
        TempRoot::folder("local.zorvi.tmp.skin");
        // The subfolder must not have been created through the planted link.
        EXPECT_TRUE(QDir(victim).isEmpty()) << c.what;
    }
}
