// The built program as a user runs it: on a virtual X server, started with a package, a second
// start handing over another package, then quitting from the keyboard.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace {

// How long a step may take on a loaded machine; a normal run takes about a second in all.
constexpr int kPatienceMs = 60000;

class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }

    // Starts Xvfb on the first free display from :140 on; false when none starts.
    bool start()
    {
        for (int display = 140 + int(::getpid() % 200); display < 540; ++display) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
                continue;
            m_server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"),
                                                     QStringLiteral("0"), QStringLiteral("1280x900x24"),
                                                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!m_server.waitForStarted(5000))
                return false;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 10000 && m_server.state() == QProcess::Running && !QFile::exists(socket))
                QThread::msleep(50);
            if (m_server.state() == QProcess::Running && QFile::exists(socket)) {
                m_name = QStringLiteral(":%1").arg(display);
                return true;
            }
            m_server.waitForFinished(1000);
        }
        return false;
    }
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

class Program : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "xdotool", "import"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is missing (scripts/install-deps)";
        }
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_display.start()) << "no virtual X server";
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_env.insert(QStringLiteral("DISPLAY"), m_display.name());
        // Everything the editor writes stays in the test's folder; no session bus is reached.
        m_env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
        m_env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("home/.local/share")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        for (const char *folder : {"tmp", "home", "runtime"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        QFile::setPermissions(path(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner);
    }

    QString path(const QString &relative) const { return m_home.filePath(relative); }

    // A package the editor can open, under its own name (the window's title).
    QString package(const QString &name) const
    {
        const QString target = path(name);
        QFile::copy(QStringLiteral(APP_RESOURCES_DIR "/DefaultSkin.zvsk"), target);
        return target;
    }

    void startEditor(QProcess &editor, const QStringList &arguments) const
    {
        editor.setProcessEnvironment(m_env);
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QStringLiteral(SKIN_EDITOR_PROGRAM), arguments);
        ASSERT_TRUE(editor.waitForStarted(10000));
    }

    QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr) const
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(program, arguments);
        process.waitForFinished(kPatienceMs);
        if (exitCode)
            *exitCode = process.exitCode();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The id of the window with exactly this title, waited for; empty when it does not come.
    QString windowTitled(const QString &title) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kPatienceMs) {
            const QString ids = run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--name"),
                                     QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$")});
            if (!ids.isEmpty())
                return ids.split(QLatin1Char('\n')).last();
            QThread::msleep(200);
        }
        return {};
    }

    QString workFolders() const
    {
        return path(QStringLiteral("tmp/skin-editor-%1/local.zorvi.skinEditer").arg(::geteuid()));
    }

private:
    QTemporaryDir m_home;
    VirtualDisplay m_display;
    QProcessEnvironment m_env;
};

TEST_F(Program, StartsWithAPackageTakesASecondStartsPackageAndQuitsClean)
{
    const QString first = package(QStringLiteral("first.zvsk"));
    const QString second = package(QStringLiteral("second.zvsk"));
    QProcess editor;
    startEditor(editor, {first});

    const QString window = windowTitled(QStringLiteral("first.zvsk"));
    ASSERT_FALSE(window.isEmpty()) << "the edit window did not appear; the editor "
                                   << (editor.state() == QProcess::Running
                                           ? std::string("still runs")
                                           : "ended with status " + std::to_string(editor.exitCode()));
    // The window may be mapped before it has painted: look again until it shows its pages.
    const QString shot = path(QStringLiteral("window.png"));
    QImage picture;
    QSet<QRgb> colours;
    QElapsedTimer painting;
    painting.start();
    do {
        QThread::msleep(250);
        int status = -1;
        run(QStringLiteral("import"), {QStringLiteral("-window"), window, shot}, &status);
        ASSERT_EQ(status, 0);
        picture = QImage(shot);
        ASSERT_FALSE(picture.isNull());
        colours.clear();
        for (int y = 0; y < picture.height(); y += 3) {
            for (int x = 0; x < picture.width(); x += 3)
                colours.insert(picture.pixel(x, y));
        }
    } while (colours.size() <= 20 && painting.elapsed() < kPatienceMs);
    EXPECT_GE(picture.width(), 1000);
    EXPECT_GT(colours.size(), 20) << "the window looks blank";

    // A second start hands its package to the first and ends.
    QProcess again;
    startEditor(again, {second});
    ASSERT_TRUE(again.waitForFinished(kPatienceMs)) << "the second start did not end";
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(again.exitCode(), 0);
    const QString reopened = windowTitled(QStringLiteral("second.zvsk"));
    ASSERT_FALSE(reopened.isEmpty()) << "the first editor did not open the handed-over package";
    EXPECT_EQ(editor.state(), QProcess::Running);

    // Quit from the keyboard: the document is clean, so nothing is asked.
    // Under load the window may take the focus late: the key is pressed again until it lands.
    QElapsedTimer quitting;
    quitting.start();
    do {
        run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), reopened});
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+q")});
    } while (!editor.waitForFinished(2000) && quitting.elapsed() < kPatienceMs);
    ASSERT_EQ(editor.state(), QProcess::NotRunning) << "the editor did not quit";
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_TRUE(QDir(workFolders()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << QDir(workFolders()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')).toStdString();
}

} // namespace
