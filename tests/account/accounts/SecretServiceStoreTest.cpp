/*
 * Checks the system credential store against a real keyring daemon: write, read, overwrite and
 * remove. The test has two roles, chosen by an environment variable. The first run starts this
 * same program again under a private session bus and judges its output; the second run, inside
 * that bus, makes the store calls.
 */
#include "ZVCredentialStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr char childVariable[] = "ACCOUNT_TEST_IN_KEYRING_SESSION";
// Has to match the suite and test name below: it filters the second run and is searched for in its
// output.
constexpr char keyringTest[] = "SecretServiceStore.KeepsSecretsInTheDesktopKeyring";

} // namespace

// Runs itself again in a private session bus with a keyring daemon of its own (in a temporary
// home), so the user's own keyring is never touched.
TEST(SecretServiceStore, KeepsSecretsInTheDesktopKeyring)
{
    if (qEnvironmentVariableIsEmpty(childVariable)) {
        const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (runner.isEmpty() || daemon.isEmpty())
            GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.remove(QStringLiteral("DISPLAY"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The sh after the script becomes $0, so $1 is the daemon, $2 this program and $3 the
        // filter. The program starts only if the daemon command succeeded.
        const QString script = QStringLiteral(
            "printf keyring | \"$1\" --unlock --components=secrets --daemonize >/dev/null && exec \"$2\" \"$3\"");
        child.start(runner, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                             QStringLiteral("sh"), daemon, QCoreApplication::applicationFilePath(),
                             QStringLiteral("--gtest_filter=") + QString::fromLatin1(keyringTest)});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
        // The exit code is also 0 when the test was skipped or the filter matched nothing, so the
        // OK line is what proves it ran.
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] ") + QString::fromLatin1(keyringTest)))
            << qPrintable(output);
        return;
    }

    ZVCredentialStore &store = ZVCredentialStore::system();
    const QString key = QStringLiteral("kCurrentUserToken");
    EXPECT_TRUE(store.read(key).isNull());
    ASSERT_TRUE(store.write(key, QStringLiteral("token 令牌")));
    EXPECT_EQ(store.read(key), QStringLiteral("token 令牌"));
    // A second write under the same key replaces the value.
    ASSERT_TRUE(store.write(key, QStringLiteral("second")));
    EXPECT_EQ(store.read(key), QStringLiteral("second"));
    EXPECT_TRUE(store.read(QStringLiteral("kCurrentDict")).isNull());
    ASSERT_TRUE(store.remove(key));
    EXPECT_TRUE(store.read(key).isNull());
}
