#include "HeldFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A folder made by a process that then ended without letting go: its lock names a dead process.
void createInDyingProcess(const QString &parent, const QString &name)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto folder = HeldFolder::create(parent, name);
        ::_exit(folder ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(HeldFolder, CleaningTakesOnlyFoldersNoRunningProcessHolds)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    auto held = HeldFolder::create(parent.path(), QStringLiteral("held"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->path(), parent.filePath(QStringLiteral("held")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(held->path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode_t(0700));
    EXPECT_TRUE(HeldFolder::isHeld(held->path()));
    // The name is taken while it is held, and a folder that exists is never taken over.
    EXPECT_FALSE(HeldFolder::create(parent.path(), QStringLiteral("held")));
    QDir(parent.path()).mkdir(QStringLiteral("plain"));
    EXPECT_FALSE(HeldFolder::create(parent.path(), QStringLiteral("plain")));
    EXPECT_FALSE(HeldFolder::create(parent.path(), QStringLiteral("../out")));

    createInDyingProcess(parent.path(), QStringLiteral("crashed"));
    ASSERT_TRUE(QFileInfo::exists(parent.filePath(QStringLiteral("crashed.lock"))));
    EXPECT_FALSE(HeldFolder::isHeld(parent.filePath(QStringLiteral("crashed"))));
    QFile(parent.filePath(QStringLiteral("note.txt"))).open(QIODevice::WriteOnly);
    QDir(parent.path()).mkdir(QStringLiteral("target"));
    QFile::link(parent.filePath(QStringLiteral("target")), parent.filePath(QStringLiteral("link")));

    {
        auto released = HeldFolder::create(parent.path(), QStringLiteral("released"));
        ASSERT_TRUE(released);
    }
    HeldFolder::removeAbandoned(parent.path());
    // "plain" and "target" had no lock, "crashed" a dead one, "released" was let go of; a link
    // is never followed or removed.
    EXPECT_EQ(entries(parent.path()), (QStringList{"held", "held.lock", "link", "note.txt"}));

    held->remove();
    EXPECT_EQ(entries(parent.path()), (QStringList{"link", "note.txt"}));
}

} // namespace
