/*
 * Keeps registrations in a table guarded by one mutex and delivers each post to those that match.
 * Every registration is a shared record reachable two ways, by name for posting and by observer
 * for removal, and both indexes change under the same lock. A post gathers its matches under the
 * lock and calls the handlers after releasing it, so a handler can register, remove or post again
 * without deadlock. Removal also clears a flag on the record, which is how a post already under
 * way learns to skip it.
 */
#include "NotificationCenter.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QVarLengthArray>

#include <atomic>

namespace {

struct Registration
{
    quint64 sequence = 0;
    QObject *observer = nullptr;
    QString name;
    QObject *sender = nullptr;
    // Null once the sender is destroyed, so a new object at the same address is not mistaken for
    // the old sender.
    QPointer<QObject> senderGuard;
    NotificationCenter::Handler handler;
    // Cleared under the mutex but read by a post that no longer holds it, hence atomic.
    std::atomic<bool> active{true};

    bool matches(const QObject *postedBy) const
    {
        return !sender || (sender == postedBy && !senderGuard.isNull());
    }
};

using RegistrationPtr = std::shared_ptr<Registration>;

struct ObserverRecord
{
    QList<RegistrationPtr> registrations;
    QMetaObject::Connection destroyedConnection;
};

} // namespace

struct NotificationCenter::State
{
    QMutex mutex;
    quint64 nextSequence = 1;
    // Keyed by name; the empty name holds the registrations for every name.
    QHash<QString, QList<RegistrationPtr>> byName;
    QHash<QObject *, ObserverRecord> observers;

    // The caller holds the mutex and takes the record out of `observers` itself.
    void unlink(const RegistrationPtr &registration)
    {
        registration->active.store(false, std::memory_order_release);
        auto it = byName.find(registration->name);
        if (it == byName.end())
            return;
        it->removeOne(registration);
        if (it->isEmpty())
            byName.erase(it);
    }
};

NotificationCenter::NotificationCenter()
    : d(std::make_unique<State>())
{
}

// The connections capture `this`, so they must not outlive the center.
NotificationCenter::~NotificationCenter()
{
    for (const ObserverRecord &record : std::as_const(d->observers))
        QObject::disconnect(record.destroyedConnection);
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    // Never destroyed: observers may be destroyed during static destruction.
    static NotificationCenter *center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, QObject *sender,
                                     Handler handler)
{
    if (!observer || !handler)
        return;
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->name = name;
    registration->sender = sender;
    registration->senderGuard = sender;
    registration->handler = std::move(handler);

    QMutexLocker lock(&d->mutex);
    registration->sequence = d->nextSequence++;
    d->byName[name].append(registration);
    auto record = d->observers.find(observer);
    if (record == d->observers.end()) {
        record = d->observers.insert(observer, {});
        // Made once per observer, however many registrations it has; it ends them all when the
        // observer dies.
        record->destroyedConnection = QObject::connect(
            observer, &QObject::destroyed, [this](QObject *dead) { removeObserver(dead); });
    }
    record->registrations.append(registration);
}

void NotificationCenter::removeObserver(QObject *observer)
{
    QMutexLocker lock(&d->mutex);
    const ObserverRecord record = d->observers.take(observer);
    for (const RegistrationPtr &registration : record.registrations)
        d->unlink(registration);
    lock.unlock();
    QObject::disconnect(record.destroyedConnection);
}

// A registration for every name stays when a particular name is given, since its own name is empty
// and differs; the same holds for a null sender.
void NotificationCenter::removeObserver(QObject *observer, const QString &name, QObject *sender)
{
    QMutexLocker lock(&d->mutex);
    auto record = d->observers.find(observer);
    if (record == d->observers.end())
        return;
    record->registrations.removeIf([&](const RegistrationPtr &registration) {
        if ((!name.isEmpty() && registration->name != name)
            || (sender && registration->sender != sender))
            return false;
        d->unlink(registration);
        return true;
    });
    if (!record->registrations.isEmpty())
        return;
    // Copied first, because erasing the entry destroys the record it is read from.
    const QMetaObject::Connection connection = record->destroyedConnection;
    d->observers.erase(record);
    lock.unlock();
    QObject::disconnect(connection);
}

void NotificationCenter::post(const QString &name, QObject *sender, const QVariantMap &userInfo)
{
    QVarLengthArray<RegistrationPtr, 16> matching;
    {
        QMutexLocker lock(&d->mutex);
        // With an empty name both lookups would find the same list and each handler would be
        // called twice, so this one is left empty.
        const auto named = name.isEmpty() ? d->byName.cend() : d->byName.constFind(name);
        const auto any = d->byName.constFind(QString());
        static const QList<RegistrationPtr> none;
        const QList<RegistrationPtr> &a = named == d->byName.cend() ? none : *named;
        const QList<RegistrationPtr> &b = any == d->byName.cend() ? none : *any;
        // Both lists are in registration order; merge them to keep that order overall.
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < a.size() || j < b.size()) {
            const bool takeA =
                j == b.size() || (i < a.size() && a.at(i)->sequence < b.at(j)->sequence);
            const RegistrationPtr &next = takeA ? a.at(i++) : b.at(j++);
            if (next->matches(sender))
                matching.append(next);
        }
    }
    if (matching.isEmpty())
        return;
    const Notification notification{name, sender, userInfo};
    for (const RegistrationPtr &registration : matching) {
        // Checked just before each call, so a removal made by an earlier handler of this post
        // counts.
        if (registration->active.load(std::memory_order_acquire))
            registration->handler(notification);
    }
}
