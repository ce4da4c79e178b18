/*
 * Reports property changes to whoever observes a key path. addObserver and observe build an
 * Observation and start it in the one Registry, which links it to the objects along its path.
 * Setters arrive through didChangeValueForKey, which picks the listeners of that object and key,
 * relinks the rest of each path and calls the observer or handler. An observation ends by removal,
 * with its KVObserver or KVObservation handle, or with its target. The registry is shared and
 * takes no lock, so calls from different threads must not overlap.
 */
#include "KeyValueObserving.h"

#include "KeyValueCoding.h"
#include "Value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVarLengthArray>

#include <unordered_map>
#include <vector>

// An observation of a key path is a chain of links: link j listens to keys[j] on the object that
// the first j keys lead to. A reported change of link j re-resolves the links after it, so the
// chain follows replaced intermediate objects. Links end early where the path reaches none, a
// dictionary value (its entries change only with the whole map) or a destroyed object.
//
// Each observed object has a list of listeners (observation, link index, link serial). A
// listener is current only while its link still carries the same serial, which lets delivery
// work on a snapshot while observers add, remove or re-attach observations.

namespace kvo::detail {

// The object is not owned; the pointer stays usable because the object's destroyed signal takes
// the link away.
struct Link
{
    QObject *object = nullptr;
    quint64 serial = 0;
};

// Shared ownership lets listeners, handles and running deliveries each keep the observation alive.
// Either observer or handler is set, depending on how it was registered. Once active turns false
// it stays so.
struct Observation : std::enable_shared_from_this<Observation>
{
    QObject *target = nullptr;
    QString keyPath;
    QStringList keys;
    int options = 0;
    void *context = nullptr;
    KVObserver *observer = nullptr;
    std::function<void(const KVChange &)> handler;
    std::vector<Link> links;
    bool active = true;
};

} // namespace kvo::detail

namespace {

using kvo::detail::Observation;
using ObservationPtr = std::shared_ptr<Observation>;

struct Listener
{
    QString key;
    ObservationPtr observation;
    qsizetype index = 0;
    quint64 serial = 0;

    // The index is checked first because the chain may have become shorter. The serial then tells
    // a renewed link from the old one: if link 1 had serial 5 and was re-attached with serial 8, a
    // snapshot entry carrying 5 is skipped.
    bool isCurrent() const
    {
        const Observation &o = *observation;
        return o.active && index < qsizetype(o.links.size()) && o.links[index].serial == serial;
    }
};

struct ObjectEntry
{
    QList<Listener> listeners;
    QMetaObject::Connection destroyedConnection;
};

// Indexes observations by the objects they listen to and by their observer. An object has an entry
// in m_objects only while it has listeners, which is what isObserved relies on.
class Registry
{
public:
    void attachLink(Observation &observation, qsizetype index, QObject *object);
    void detachLinksFrom(Observation &observation, qsizetype index);
    QVariant attachFrom(Observation &observation, qsizetype index, const QVariant &holder,
                        bool wantLeaf);
    void deactivate(Observation &observation);
    void start(const ObservationPtr &observation);
    void linkChanged(Observation &observation, qsizetype index, const QVariant &oldValue,
                     const QVariant &newValue);
    void didChange(QObject *object, QAnyStringView key, const QVariant &oldValue,
                   const QVariant &newValue);
    void objectDestroyed(QObject *object);
    void observerDestroyed(KVObserver *observer);
    void remove(QObject *target, KVObserver *observer, const QString *keyPath, void *context);
    bool isObserved(const QObject *object) const { return m_objects.count(object) != 0; }

    // Holds only observations made by addObserver; those from observe() have no observer to be
    // listed under.
    QHash<KVObserver *, QList<ObservationPtr>> byObserver;

private:
    void removeListener(QObject *object, const Observation &observation, qsizetype index,
                        quint64 serial);
    static void deliver(Observation &observation, KVChange &change, bool initial = false);

    std::unordered_map<const QObject *, ObjectEntry> m_objects;
    // Counts up from 1 and is shared by all observations, so the 0 of a default Link is never
    // handed out.
    quint64 m_nextSerial = 1;
};

// Never destroyed: observers and objects may end during static destruction.
Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}

void Registry::attachLink(Observation &observation, qsizetype index, QObject *object)
{
    Q_ASSERT(qsizetype(observation.links.size()) == index);
    const quint64 serial = m_nextSerial++;
    observation.links.push_back({object, serial});
    auto [it, inserted] = m_objects.try_emplace(object);
    if (inserted) {
        // One connection serves all listeners of the object, so it is made only with a new entry.
        it->second.destroyedConnection = QObject::connect(
            object, &QObject::destroyed, [](QObject *dead) { registry().objectDestroyed(dead); });
    }
    it->second.listeners.append(
        {observation.keys.at(index), observation.shared_from_this(), index, serial});
}

void Registry::removeListener(QObject *object, const Observation &observation, qsizetype index,
                              quint64 serial)
{
    auto it = m_objects.find(object);
    if (it == m_objects.end())
        return;
    QList<Listener> &listeners = it->second.listeners;
    for (qsizetype i = 0; i < listeners.size(); ++i) {
        const Listener &l = listeners.at(i);
        // All three are compared because one observation can listen to the same object twice, as
        // "next.next" does on an object whose next is itself.
        if (l.observation.get() == &observation && l.index == index && l.serial == serial) {
            listeners.removeAt(i);
            break;
        }
    }
    // The connection goes together with the entry; otherwise observing the object again would add
    // a second one.
    if (listeners.isEmpty()) {
        QObject::disconnect(it->second.destroyedConnection);
        m_objects.erase(it);
    }
}

// Works from the end so that the links left always form an unbroken start of the path. Each
// removed listener gives up a reference to the observation, so the caller must hold one of its own
// throughout.
void Registry::detachLinksFrom(Observation &observation, qsizetype index)
{
    for (qsizetype j = qsizetype(observation.links.size()) - 1; j >= index; --j) {
        const kvo::detail::Link link = observation.links[j];
        observation.links.pop_back();
        removeListener(link.object, observation, j, link.serial);
    }
}

// Links keys[index...] starting at the object `holder` holds, and answers the value at the end
// of the path when asked.
QVariant Registry::attachFrom(Observation &observation, qsizetype index, const QVariant &holder,
                              bool wantLeaf)
{
    const qsizetype count = observation.keys.size();
    QVariant current = holder;
    for (qsizetype j = index; j < count; ++j) {
        // The path has left the objects, so nothing further can be listened to; the remaining keys
        // are read as plain dictionary steps if the value is wanted.
        QObject *object = kvc::objectFromVariant(current);
        if (!object)
            return wantLeaf ? kvc::valueForKeyPath(current, observation.keys, j) : QVariant();
        attachLink(observation, j, object);
        // The last getter is not called when nobody asked for the value.
        if (j == count - 1 && !wantLeaf)
            return {};
        current = kvc::valueForKey(object, observation.keys.at(j));
    }
    return current;
}

void Registry::deactivate(Observation &observation)
{
    if (!observation.active)
        return;
    // Cleared before the links go, so that listeners in a snapshot still being delivered are no
    // longer current.
    observation.active = false;
    detachLinksFrom(observation, 0);
    if (observation.observer) {
        auto it = byObserver.find(observation.observer);
        // The list is already gone when observerDestroyed is the caller, since it takes the list
        // out first.
        if (it != byObserver.end()) {
            it->removeIf([&](const ObservationPtr &o) { return o.get() == &observation; });
            if (it->isEmpty())
                byObserver.erase(it);
        }
    }
}

// The initial report has no old value, whatever the options.
void Registry::deliver(Observation &observation, KVChange &change, bool initial)
{
    // A requested value that resolves to none is delivered as the null object, so an invalid value
    // in the change means that it was not requested.
    if (observation.options & KVOOld && !initial && !change.oldValue.isValid())
        change.oldValue = value::null();
    if (observation.options & KVONew && !change.newValue.isValid())
        change.newValue = value::null();
    if (observation.observer)
        observation.observer->observeValueForKeyPath(observation.keyPath, observation.target,
                                                     change, observation.context);
    else if (observation.handler)
        observation.handler(change);
}

void Registry::start(const ObservationPtr &observation)
{
    const bool initial = observation->options & KVOInitial;
    const bool wantNew = observation->options & KVONew;
    // The leaf is read only when an initial report will carry it; otherwise this just builds the
    // links.
    const QVariant leaf =
        attachFrom(*observation, 0, QVariant::fromValue(observation->target), initial && wantNew);
    if (!initial)
        return;
    KVChange change;
    if (wantNew)
        change.newValue = leaf;
    // Keep the observation alive should the observer end it while it is being told.
    ObservationPtr keep = observation;
    deliver(*keep, change, true);
}

void Registry::linkChanged(Observation &observation, qsizetype index, const QVariant &oldValue,
                           const QVariant &newValue)
{
    const bool wantOld = observation.options & KVOOld;
    const bool wantNew = observation.options & KVONew;
    const qsizetype last = observation.keys.size() - 1;
    KVChange change;
    if (index == last) {
        if (wantOld)
            change.oldValue = oldValue;
        if (wantNew)
            change.newValue = newValue;
    } else {
        if (wantOld) {
            // The rest of the old path is read from the object the chain was following. A bare
            // QObject pointer without a link may be dangling, so it reads as none.
            if (qsizetype(observation.links.size()) > index + 1) {
                // This must come before the relinking below, which drops the old object. For
                // "document.title" with document going from A to B, the old value is A's title,
                // read through link 1; then link 1 moves to B and the new value is B's title.
                change.oldValue = kvc::valueForKeyPath(
                    QVariant::fromValue(observation.links[index + 1].object), observation.keys,
                    index + 1);
            } else if (!(oldValue.metaType().flags() & QMetaType::PointerToQObject)) {
                change.oldValue = kvc::valueForKeyPath(oldValue, observation.keys, index + 1);
            }
        }
        detachLinksFrom(observation, index + 1);
        const QVariant leaf = attachFrom(observation, index + 1, newValue, wantNew);
        if (wantNew)
            change.newValue = leaf;
    }
    // Delivery comes last, so an observer that changes or removes something in its callback meets
    // a chain that is already relinked.
    deliver(observation, change);
}

void Registry::didChange(QObject *object, QAnyStringView key, const QVariant &oldValue,
                         const QVariant &newValue)
{
    auto it = m_objects.find(object);
    if (it == m_objects.end())
        return;
    // The copies also hold references, keeping each observation alive during delivery. A callback
    // may alter the listener list or erase the object's entry, so `it` is not used after this
    // loop.
    QVarLengthArray<Listener, 8> matching;
    for (const Listener &l : std::as_const(it->second.listeners)) {
        if (QAnyStringView(l.key) == key)
            matching.append(l);
    }
    for (const Listener &l : matching) {
        // Checked just before each delivery, because an earlier callback may have ended or
        // relinked this observation.
        if (l.isCurrent())
            linkChanged(*l.observation, l.index, oldValue, newValue);
    }
}

void Registry::objectDestroyed(QObject *object)
{
    auto it = m_objects.find(object);
    if (it == m_objects.end())
        return;
    // The list is moved out and the entry erased first, so the detaching below finds no entry for
    // the dying object, while the moved list keeps the observations alive.
    const QList<Listener> listeners = std::move(it->second.listeners);
    m_objects.erase(it);
    for (const Listener &l : listeners) {
        if (!l.isCurrent())
            continue;
        // Link 0 listens to the target itself, and without it no earlier link could ever revive
        // the path.
        if (l.index == 0)
            deactivate(*l.observation);
        else // the path resumes when an earlier link reports a replacement
            detachLinksFrom(*l.observation, l.index);
    }
}

void Registry::observerDestroyed(KVObserver *observer)
{
    const QList<ObservationPtr> observations = byObserver.take(observer);
    for (const ObservationPtr &o : observations)
        deactivate(*o);
}

void Registry::remove(QObject *target, KVObserver *observer, const QString *keyPath,
                      void *context)
{
    auto it = byObserver.constFind(observer);
    if (it == byObserver.cend())
        return;
    // A copy, because deactivate edits the list in byObserver and may erase it.
    const QList<ObservationPtr> observations = *it;
    // Newest first: after adding the same path and context twice, one removal with a path ends the
    // second and leaves the first. Without a path the loop goes on through everything on this
    // target.
    for (qsizetype i = observations.size() - 1; i >= 0; --i) {
        Observation &o = *observations.at(i);
        if (o.target != target)
            continue;
        if (keyPath && (o.keyPath != *keyPath || o.context != context))
            continue;
        deactivate(o);
        if (keyPath)
            return;
    }
}

} // namespace

QVariantMap KVChange::toMap() const
{
    QVariantMap map;
    if (oldValue.isValid())
        map.insert(QStringLiteral("old"), oldValue);
    if (newValue.isValid())
        map.insert(QStringLiteral("new"), newValue);
    return map;
}

KVObserver::~KVObserver()
{
    registry().observerDestroyed(this);
}

KVObservation::KVObservation(std::shared_ptr<kvo::detail::Observation> observation)
    : m_observation(std::move(observation))
{
}

// The moved-from handle is left empty, so its destructor does not end the observation.
KVObservation::KVObservation(KVObservation &&other) noexcept
    : m_observation(std::move(other.m_observation))
{
}

KVObservation &KVObservation::operator=(KVObservation &&other) noexcept
{
    if (this != &other) {
        // Ends the observation this handle had before it takes over the other one.
        reset();
        m_observation = std::move(other.m_observation);
    }
    return *this;
}

KVObservation::~KVObservation()
{
    reset();
}

// May be called repeatedly, and also from within the handler: a running delivery holds its own
// reference, so the handler is not destroyed under itself.
void KVObservation::reset()
{
    if (m_observation)
        registry().deactivate(*m_observation);
    m_observation.reset();
}

// Turns false when the target is destroyed, even though the handle still holds the observation.
bool KVObservation::isActive() const
{
    return m_observation && m_observation->active;
}

namespace kvo {

void addObserver(QObject *target, KVObserver *observer, const QString &keyPath, int options,
                 void *context)
{
    if (!target || !observer)
        return;
    auto observation = std::make_shared<Observation>();
    observation->target = target;
    observation->keyPath = keyPath;
    observation->keys = keyPath.split(QLatin1Char('.'));
    observation->options = options;
    observation->context = context;
    observation->observer = observer;
    // Listed before it starts, because the initial report may already call removeObserver, which
    // searches this list.
    registry().byObserver[observer].append(observation);
    registry().start(observation);
}

void removeObserver(QObject *target, KVObserver *observer, const QString &keyPath, void *context)
{
    registry().remove(target, observer, &keyPath, context);
}

void removeObserver(QObject *target, KVObserver *observer)
{
    registry().remove(target, observer, nullptr, nullptr);
}

// To be called after the new value is stored. The two values are not compared, so equal ones are
// reported too.
void didChangeValueForKey(QObject *object, QAnyStringView key, const QVariant &oldValue,
                          const QVariant &newValue)
{
    registry().didChange(object, key, oldValue, newValue);
}

// Also true for an object in the middle of someone's path, not just for a target.
bool isObserved(const QObject *object)
{
    return registry().isObserved(object);
}

KVObservation observe(QObject *target, const QString &keyPath, int options,
                      std::function<void(const KVChange &)> handler)
{
    if (!target || !handler)
        return {};
    auto observation = std::make_shared<Observation>();
    observation->target = target;
    observation->keyPath = keyPath;
    observation->keys = keyPath.split(QLatin1Char('.'));
    observation->options = options;
    observation->handler = std::move(handler);
    // With KVOInitial the handler runs here, before the caller has received the handle.
    registry().start(observation);
    return KVObservation(observation);
}

} // namespace kvo
