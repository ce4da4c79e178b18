#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// CTest runs every test as a process of its own, many at once. The editor keeps per-user state
// (settings, the run log and its configuration, work folders and their locks, the hand-off
// socket) under the home, runtime and temporary folders, so each process gets private ones:
// no test sees another's files, and none touches the user's own.
void isolateUserFolders(const QTemporaryDir &sandbox)
{
    const auto use = [&](const char *variable, const QString &name) {
        const QString path = sandbox.filePath(name);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(path));
    };
    use("HOME", QStringLiteral("home"));
    use("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    use("TMPDIR", QStringLiteral("tmp"));
    for (const char *derived : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(derived);
}

} // namespace

int main(int argc, char **argv)
{
    // Test binaries run without a display, also while CTest lists their tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/skin-editor-test-XXXXXX"));
    if (!sandbox.isValid())
        return 2;
    isolateUserFolders(sandbox);
    // Keep the user's real data and settings folders out of reach of the tests.
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
