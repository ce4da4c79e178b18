#include "InstanceHandOff.h"

#include "PathText.h"
#include "TempRoot.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

namespace {

const QString kSocketName = QStringLiteral("editor.socket");
const QString kLockName = QStringLiteral("editor.lock");
// A hand-over is a few paths; anything larger is not one.
constexpr qint64 kMaxMessage = 256 * 1024;
constexpr char kTaken = '1';

} // namespace

InstanceHandOff::InstanceHandOff(const QString &folder)
{
    const QString root = folder.isEmpty() ? TempRoot::path() : folder;
    m_socketPath = pathtext::appendingComponent(root, kSocketName);
    m_lock = std::make_unique<QLockFile>(pathtext::appendingComponent(root, kLockName));
    // Taken over only when the editor that holds it has ended.
    m_lock->setStaleLockTime(0);
}

InstanceHandOff::~InstanceHandOff() = default;

bool InstanceHandOff::isFirst()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

bool InstanceHandOff::handOver(const QStringList &paths, int timeoutMs) const
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << paths;
    const QDeadlineTimer deadline(timeoutMs);
    // What is left of the time, at least a millisecond.
    const auto remaining = [&deadline] { return int(qMax<qint64>(1, deadline.remainingTime())); };
    // The first editor may still be starting: try again until it listens.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(remaining())) {
            socket.write(message);
            if (!socket.waitForBytesWritten(remaining()))
                return false;
            while (socket.bytesAvailable() < 1) {
                if (!socket.waitForReadyRead(remaining()))
                    return false;
            }
            return socket.read(1) == QByteArray(1, kTaken);
        }
        QThread::msleep(50);
    }
    return false;
}

bool InstanceHandOff::listen(std::function<void(const QString &)> open, std::function<void()> activate)
{
    if (!isFirst())
        return false;
    m_open = std::move(open);
    m_activate = std::move(activate);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, a socket that is there is one a crashed editor left.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        qWarning("InstanceHandOff: cannot listen on %s: %s", qPrintable(m_socketPath),
                 qPrintable(m_server->errorString()));
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceHandOff::receive);
    return true;
}

void InstanceHandOff::receive()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxMessage) {
                socket->abort();
                return;
            }
            QDataStream in(socket);
            in.startTransaction();
            QStringList paths;
            in >> paths;
            if (!in.commitTransaction()) {
                if (in.status() == QDataStream::ReadCorruptData)
                    socket->abort();
                return; // more to come
            }
            socket->write(QByteArray(1, kTaken));
            socket->flush();
            socket->disconnectFromServer();
            // Opening asks questions and shows alerts: not inside the socket's signal.
            QTimer::singleShot(0, this, [this, paths] {
                if (paths.isEmpty()) {
                    if (m_activate)
                        m_activate();
                    return;
                }
                for (const QString &path : paths) {
                    if (m_open)
                        m_open(path);
                }
            });
        });
    }
}
