#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

struct Notification
{
    QString name;
    QObject *object = nullptr;
    QVariantMap userInfo;
};

// Named notifications within the process. Delivery is synchronous, in the order the observers
// registered, on the thread that posts: a post from a worker thread runs the handlers on that
// worker, so a handler that touches widgets hops to the main thread itself (mainqueue::async),
// and an observer that may be destroyed while a worker posts must not be reached that way.
// Registering and removing is safe from any thread and from inside a handler; a registration
// made during a post is not told of that post, one removed during it is not told any more.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    static NotificationCenter &defaultCenter();

    // An empty name observes every name; a null sender observes every sender. The registration
    // ends when `observer` (required) is destroyed. A sender that is destroyed matches no more.
    void addObserver(QObject *observer, const QString &name, QObject *sender, Handler handler);
    void removeObserver(QObject *observer);
    // Ends the observer's registrations for `name` (empty: any name) and `sender` (null: any).
    void removeObserver(QObject *observer, const QString &name, QObject *sender = nullptr);
    void post(const QString &name, QObject *sender = nullptr, const QVariantMap &userInfo = {});

private:
    struct State;
    std::unique_ptr<State> d;
};
