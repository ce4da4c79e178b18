/*
 * Sends a named notification as a D-Bus signal. post() first has fitsOnBus walk the whole user
 * info, then looks for a session bus, and only then builds and sends the message.
 */
#include "DistributedNotificationCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

#include <algorithm>

namespace {

// Lists and maps are checked down to their innermost values, so a single unsuitable value rejects
// the whole. Empty ones pass.
bool fitsOnBus(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), fitsOnBus);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), fitsOnBus);
    }
    default:
        return false;
    }
}

} // namespace

DistributedNotificationCenter &DistributedNotificationCenter::defaultCenter()
{
    static DistributedNotificationCenter center;
    return center;
}

void DistributedNotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    // The map is wrapped in a QVariant here and so enters the QVariantMap case.
    if (!fitsOnBus(userInfo))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createSignal(QLatin1String(objectPath),
                                                      QLatin1String(interfaceName),
                                                      QLatin1String(signalName));
    // The order of the arguments sets the signature: the name first, then the map.
    message << name << userInfo;
    bus.send(message);
}
