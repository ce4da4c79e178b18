/*
 * Checks posting with and without a D-Bus session bus. The first test wants no bus and captures
 * Qt's messages to show that posts vanish quietly. The second runs in two processes: the outer run
 * starts this same program under dbus-run-session with childVariable set, and the inner run sees
 * the variable, subscribes and posts. The outer run then judges the inner one by its exit code and
 * output.
 */
#include "DistributedNotificationCenter.h"
#include "QtPrinters.h"
#include "Value.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Set in the child process that runs the bus test inside its own session bus.
constexpr const char *childVariable = "SKIN_EDITOR_OWN_SESSION_BUS";
// Has to match the suite and name of the second test, as it is both the child's filter and the
// text sought in its output.
const char *const busTest = "DistributedNotificationCenter.SignalReachesTheSessionBus";

// The string-based connect below finds the slot by its written signature, so the parameter types
// here and there must agree.
class Receiver : public QObject
{
    Q_OBJECT

public slots:
    void posted(const QString &name, const QVariantMap &userInfo)
    {
        names.append(name);
        infos.append(userInfo);
    }

public:
    QStringList names;
    QList<QVariantMap> infos;
};

// Global because a Qt message handler is a plain function and cannot carry state.
QStringList messages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    messages.append(text);
}

TEST(DistributedNotificationCenter, WithoutBusPostsAreDroppedSilently)
{
    if (QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "a session bus is running";
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    DistributedNotificationCenter::defaultCenter().post(QStringLiteral("kSomething"));
    DistributedNotificationCenter::defaultCenter().post(
        QStringLiteral("kSomething"), {{QStringLiteral("key"), QStringLiteral("value")}});
    // Put back before the check, so that later messages are printed again.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
}

TEST(DistributedNotificationCenter, SignalReachesTheSessionBus)
{
    if (!qEnvironmentVariableIsSet(childVariable)) {
        // Run this test again in a child process with a private session bus.
        const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (runner.isEmpty())
            GTEST_SKIP() << "dbus-run-session is not installed";
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(runner, {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                             QStringLiteral("--gtest_filter=") + QString::fromLatin1(busTest)});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
        // Exit code 0 is not enough: a run whose filter matches nothing, or whose test is skipped,
        // ends with 0 too.
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] ") + QString::fromLatin1(busTest)))
            << qPrintable(output);
        return;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    Receiver receiver;
    // The empty service name accepts the signal from any sender.
    ASSERT_TRUE(bus.connect(QString(), QString::fromLatin1(DistributedNotificationCenter::objectPath),
                            QString::fromLatin1(DistributedNotificationCenter::interfaceName),
                            QString::fromLatin1(DistributedNotificationCenter::signalName),
                            &receiver, SLOT(posted(QString, QVariantMap))));
    const QVariantMap info{{QStringLiteral("AuthorSpecifiedNotification"), QStringLiteral("1")}};
    DistributedNotificationCenter &center = DistributedNotificationCenter::defaultCenter();
    // The bus cannot carry the null object: that post is dropped, the next one arrives.
    center.post(QStringLiteral("kDropped"), {{QStringLiteral("slot"), value::null()}});
    center.post(QStringLiteral("kAuthorSpecified"), info);
    // Waiting runs the event loop that delivers the signal. Signals of one sender keep their
    // order, so kDropped, had it been sent, would stand first in names.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !receiver.names.isEmpty(); }, 10000));
    EXPECT_EQ(receiver.names, QStringList({"kAuthorSpecified"}));
    EXPECT_EQ(receiver.infos.value(0), info);
}

} // namespace

#include "DistributedNotificationCenterTest.moc"
