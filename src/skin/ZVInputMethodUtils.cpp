#include "ZVInputMethodUtils.h"

#include "DistributedNotificationCenter.h"
#include "NotificationCenter.h"
#include "PathText.h"
#include "PropertyList.h"
#include "UserDefaults.h"
#include "Value.h"
#include "ZVLogManager.h"

QString GetInputMethodBundlePath()
{
    const QVariant path = UserDefaults::standard().value(kInputMethodBundlePathKey);
    return value::isString(path) ? path.toString() : QString();
}

QVariant GetInfoDictionary()
{
    ZVLogManager::sharedInstance().recordRunLogP4("GetInfoDictionary", __LINE__, QStringLiteral("beg"),
                                                  kInputMethodUtilsLogType);
    static QVariantMap cached;
    static bool found = false;
    if (found)
        return cached;
    const QString bundle = GetInputMethodBundlePath();
    if (bundle.isEmpty())
        return {};
    const QVariant info = PropertyList::read(pathtext::appendingComponent(bundle, QStringLiteral("Contents/Info.plist")));
    if (!value::isDictionary(info))
        return {};
    cached = info.toMap();
    found = true;
    return cached;
}

QString GetInputMethodVersion()
{
    static QString cached;
    if (cached.isNull()) {
        const QVariant version = GetInfoDictionary().toMap().value(QStringLiteral("CFBundleFullVersion"));
        if (value::isString(version))
            cached = version.toString();
    }
    ZVLogManager::sharedInstance().recordRunLogP5("GetInputMethodVersion", __LINE__, QStringLiteral("fullVersion"),
                                                  cached.isNull() ? QVariant() : QVariant(cached),
                                                  kInputMethodUtilsLogType);
    return cached;
}

void SendDistributedNotification(const QString &name, const QVariantMap &userInfo)
{
    try {
        DistributedNotificationCenter::defaultCenter().post(name, userInfo);
    } catch (...) {
    }
}

void SendNotification(const QString &name, const QVariantMap &userInfo)
{
    try {
        NotificationCenter::defaultCenter().post(name, nullptr, userInfo);
    } catch (...) {
    }
}
