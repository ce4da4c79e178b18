/*
 * Checks the address of a token login, the hand-over of packages from a later start to the first,
 * and the desktop files that tie the package type to the editor. The instances of a hand-over meet
 * only through the path of a temporary folder, so each test has its own lock and socket. The first
 * instance answers from the event loop, which a test has to turn by hand while the later start
 * waits on another thread. The desktop files are judged by the system's own tools, and that test
 * is skipped where one of them is absent.
 */
#include "AppServices.h"
#include "InstanceHandOff.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <future>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TokenLogin, EveryValueOfTheAddressIsEscapedOnItsOwn)
{
    // The user id holds the characters that would break a query apart: a bare & would start a new
    // parameter and a bare # would cut off the rest as a fragment. The + in the token matters too,
    // since form decoders read it as a space.
    const QString address = AppAccount::tokenLoginAddress(
        QStringLiteral("https://accounts.test"), QStringLiteral("https://skins.test"), QStringLiteral("me&you=1#x"),
        QStringLiteral("t+k/n"), QStringLiteral("/skins/ucenter.php"));
    EXPECT_EQ(address.toStdString(), QStringLiteral("https://accounts.test/act/authtoken?appid=1105&userid=me%26you%3D1%23x"
                                      "&token=t%2Bk%2Fn&livetime=3600&authtype=1"
                                      "&ru=https%3A%2F%2Fskins.test%2Fskins%2Fucenter.php").toStdString());
    // Parsed again as a receiver would do it: the escaped user id comes back whole instead of
    // ending at its &.
    const QUrlQuery query(QUrl(address).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("userid"), QUrl::FullyDecoded), QStringLiteral("me&you=1#x"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("ru"), QUrl::FullyDecoded),
              QStringLiteral("https://skins.test/skins/ucenter.php"));
    // Without the services there is no address to open.
    EXPECT_TRUE(AppAccount::tokenLoginAddress(QString(), QStringLiteral("https://skins.test"), QStringLiteral("a"),
                                              QStringLiteral("b"), QStringLiteral("/skins/task.php"))
                    .isEmpty());
}

// Runs the event loop until `done` holds or the time is up.
bool spinUntil(const std::function<bool()> &done, int ms = 5000)
{
    // processEvents() returns at once when nothing is pending, so this polls without sleeping. The
    // condition is asked once more at the end, so one met in the last round still counts when the
    // time is up.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(InstanceHandOff, ALaterStartHandsItsPackagesToTheFirst)
{
    QTemporaryDir folder;
    InstanceHandOff first(folder.path());
    ASSERT_TRUE(first.isFirst());
    QStringList opened;
    int activations = 0;
    ASSERT_TRUE(first.listen([&](const QString &path) { opened << path; }, [&] { ++activations; }));

    // The first instance is still alive and holds the lock, so this one learns in its constructor
    // that it came later.
    InstanceHandOff second(folder.path());
    EXPECT_FALSE(second.isFirst());
    // The later start blocks while it waits for the answer: it runs beside the first's loop.
    auto handed = std::async(std::launch::async, [&] {
        // The line break inside a path shows that paths are not split at line ends on their way,
        // and the other path that characters beyond ASCII survive.
        return second.handOver({QStringLiteral("/a/一.zvsk"), QStringLiteral("/b/line\nbreak.zvsk")});
    });
    ASSERT_TRUE(spinUntil([&] { return opened.size() == 2; }));
    // Fetched only after the spinning: get() blocks this thread, and the first instance could not
    // answer meanwhile.
    EXPECT_TRUE(handed.get());
    EXPECT_EQ(opened, (QStringList{"/a/一.zvsk", "/b/line\nbreak.zvsk"}));

    // A start without packages still reaches the first instance, which counts it as an activation.
    auto empty = std::async(std::launch::async, [&] { return second.handOver({}); });
    ASSERT_TRUE(spinUntil([&] { return activations == 1; }));
    EXPECT_TRUE(empty.get());
}

TEST(InstanceHandOff, TheLockAndSocketOfACrashedEditorAreTakenOver)
{
    QTemporaryDir folder;
    // An editor that ended without letting go: a lock of a dead process and its socket file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit() runs no destructors, so the lock stays behind as after a crash. The exit status
        // tells the parent whether the child held the lock at all; without that the takeover below
        // would prove nothing.
        InstanceHandOff crashed(folder.path());
        ::_exit(crashed.isFirst() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A plain file takes the socket's name, so listen() has to get past a name already in use.
    QFile(folder.filePath(QStringLiteral("editor.socket"))).open(QIODevice::WriteOnly);

    InstanceHandOff next(folder.path());
    EXPECT_TRUE(next.isFirst());
    EXPECT_TRUE(next.listen([](const QString &) {}, [] {}));
    // Nobody listens where nobody holds the lock: a hand-over gives up.
    QTemporaryDir empty;
    EXPECT_FALSE(InstanceHandOff(empty.path()).handOver({QStringLiteral("/x.zvsk")}, 200));
}

TEST(DesktopFiles, TheEntryIsValidAndTheFileTypeClaimsZvsk)
{
    const QString desktop = QStringLiteral(APP_DESKTOP_DIR "/local.zorvi.SkinEditor.desktop");
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    const QString mimeTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (validator.isEmpty() || mimeTool.isEmpty())
        GTEST_SKIP() << "desktop-file-utils or shared-mime-info is missing (scripts/install-deps)";
    QProcess validate;
    validate.start(validator, {desktop});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    QFile entry(desktop);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // The line breaks on both sides pin the whole line: a longer value or another key ending the
    // same way does not match.
    EXPECT_TRUE(text.contains("\nMimeType=application/x-zvsk;\n"));
    EXPECT_TRUE(text.contains("\nExec=skin-editor %F\n"));

    QTemporaryDir mime;
    // The tool reads the packages folder below the directory it is given and writes its results
    // into that directory, so the system's own database is left alone.
    ASSERT_TRUE(QDir(mime.path()).mkpath(QStringLiteral("packages")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(APP_DESKTOP_DIR "/local.zorvi.SkinEditor.xml"),
                            mime.filePath(QStringLiteral("packages/local.zorvi.SkinEditor.xml"))));
    QProcess update;
    update.start(mimeTool, {mime.path()});
    ASSERT_TRUE(update.waitForFinished(30000));
    EXPECT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
    QFile globs(mime.filePath(QStringLiteral("globs2")));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    // A line of globs2 reads weight:type:pattern. The search begins at the first colon, so the
    // weight does not matter.
    EXPECT_TRUE(globs.readAll().contains(":application/x-zvsk:*.zvsk"));
}

} // namespace
