#pragma once

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <type_traits>

// Key-value observing: an observer registers a key path on an object and is told, synchronously
// inside the setter, every time a setter along the path reports an assignment (also of an equal
// value). Setters report through kvo::didChangeValueForKey (or the kvo::assign helper, or
// KVObject::assign). Everything here is for the main thread.

// One reported change: the key path's value before and after. A value the observer did not ask
// for (KVONew, KVOOld) is an invalid QVariant; a value that was asked for but is none (nothing at
// the path) is the null object.
struct KVChange
{
    QVariant oldValue;
    QVariant newValue;

    // "old" and "new", each present when it was asked for.
    QVariantMap toMap() const;
};

enum KVOOption { KVONew = 1, KVOOld = 2, KVOInitial = 4 };

class KVObserver
{
public:
    // Ends every observation this observer still has, so a dead observer is never called.
    virtual ~KVObserver();
    // `keyPath` and `object` are those given at registration.
    virtual void observeValueForKeyPath(const QString &keyPath, QObject *object,
                                        const KVChange &change, void *context) = 0;
};

namespace kvo::detail {
struct Observation;
}

class KVObservation;
namespace kvo {
[[nodiscard]] KVObservation observe(QObject *target, const QString &keyPath, int options,
                                    std::function<void(const KVChange &)> handler);
}

// The handle of an observation made with kvo::observe; the observation ends with the handle.
class KVObservation
{
public:
    KVObservation() = default;
    KVObservation(KVObservation &&other) noexcept;
    KVObservation &operator=(KVObservation &&other) noexcept;
    KVObservation(const KVObservation &) = delete;
    KVObservation &operator=(const KVObservation &) = delete;
    ~KVObservation();

    void reset();
    // False once reset, or once the target was destroyed.
    bool isActive() const;

private:
    friend KVObservation kvo::observe(QObject *, const QString &, int,
                                      std::function<void(const KVChange &)>);
    explicit KVObservation(std::shared_ptr<kvo::detail::Observation> observation);

    std::shared_ptr<kvo::detail::Observation> m_observation;
};

namespace kvo {

// Observes `keyPath` on `target`. A path of several keys follows the objects along it: when an
// intermediate object is replaced, the observation moves to the new one and reports the whole
// path's old and new values. KVOInitial calls the observer at once with the current value.
// The same registration made twice is called twice. Ends by itself when the target or the
// observer is destroyed.
void addObserver(QObject *target, KVObserver *observer, const QString &keyPath, int options,
                 void *context = nullptr);
// Ends the latest matching registration (same target, observer, key path and context); nothing
// when there is none.
void removeObserver(QObject *target, KVObserver *observer, const QString &keyPath,
                    void *context = nullptr);
// Ends every registration of `observer` on `target`.
void removeObserver(QObject *target, KVObserver *observer);

// What a setter calls after storing a value: tells the observers of `key` on `object`. Any
// QObject can report, widgets included.
void didChangeValueForKey(QObject *object, QAnyStringView key, const QVariant &oldValue,
                          const QVariant &newValue);
// Whether anything observes a key of `object`: lets a setter skip building the change.
bool isObserved(const QObject *object);

// The one-line setter: stores `value` in `field` and reports the assignment, also of an equal
// value.
template <typename T>
void assign(QObject *object, const char *key, T &field, const std::type_identity_t<T> &value)
{
    if (!isObserved(object)) {
        field = value;
        return;
    }
    QVariant oldValue = QVariant::fromValue(field);
    field = value;
    didChangeValueForKey(object, QLatin1String(key), oldValue, QVariant::fromValue(field));
}

// Observes `keyPath` on `target` with a function, for code that is not a KVObserver.
[[nodiscard]] KVObservation observe(QObject *target, const QString &keyPath, int options,
                                    std::function<void(const KVChange &)> handler);

} // namespace kvo
