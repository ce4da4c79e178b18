#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

// One editor per user: the first one to start holds a lock and listens on a local socket in the
// private per-user temporary root (only this user can reach it); a later start hands its paths
// over to it and ends. A lock or socket left by an editor that crashed is taken over.
class InstanceHandOff : public QObject
{
    Q_OBJECT
public:
    // The lock and the socket live in `folder` (default: the private temporary root).
    explicit InstanceHandOff(const QString &folder = QString());
    ~InstanceHandOff() override;

    // True when this is the first editor (it holds the lock from now on).
    bool isFirst();
    // Hands the paths (possibly none) over to the first editor and waits until it took them;
    // false when it could not be reached within `timeoutMs`.
    bool handOver(const QStringList &paths, int timeoutMs = 5000) const;
    // The first editor listens: each later start's paths go to `open` one by one, a start
    // without paths to `activate`; both run from the event loop. False when it cannot listen.
    bool listen(std::function<void(const QString &)> open, std::function<void()> activate);

    QString socketPath() const { return m_socketPath; }

private:
    void receive();

    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void(const QString &)> m_open;
    std::function<void()> m_activate;
};
