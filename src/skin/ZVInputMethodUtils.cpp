/*
 * Finds the installed input method through a user default and caches what its Info.plist says, and
 * posts notifications without letting exceptions out. The version lookup goes through the
 * dictionary lookup, which goes through the bundle path, and both results live in one process-wide
 * record. Only successes are cached, so a failed lookup is repeated on the next call.
 */
#include "ZVInputMethodUtils.h"

#include "DistributedNotificationCenter.h"
#include "NotificationCenter.h"
#include "PathText.h"
#include "PropertyList.h"
#include "UserDefaults.h"
#include "Value.h"
#include "ZVLogManager.h"

namespace {

// What GetInfoDictionary and GetInputMethodVersion found; kept for the process.
struct FoundInfo
{
    QVariantMap dictionary;
    // Separate from the dictionary because an Info.plist may be a valid but empty dictionary,
    // which still counts as read.
    bool found = false;
    QString version;
};

FoundInfo &foundInfo()
{
    // Created on first use; the callers share this one object by reference, so writing through it
    // updates the cache.
    static FoundInfo info;
    return info;
}

} // namespace

QString GetInputMethodBundlePath()
{
    const QVariant path = UserDefaults::standard().value(kInputMethodBundlePathKey);
    return value::isString(path) ? path.toString() : QString();
}

QVariant GetInfoDictionary()
{
    // Logged before the cache is checked, so cached calls appear in the log too.
    ZVLogManager::sharedInstance().recordRunLogP4("GetInfoDictionary", __LINE__, QStringLiteral("beg"),
                                                  kInputMethodUtilsLogType);
    FoundInfo &info = foundInfo();
    if (info.found)
        return info.dictionary;
    const QString bundle = GetInputMethodBundlePath();
    if (bundle.isEmpty())
        return {};
    const QVariant read = PropertyList::read(pathtext::appendingComponent(bundle, QStringLiteral("Contents/Info.plist")));
    if (!value::isDictionary(read))
        return {};
    info.dictionary = read.toMap();
    info.found = true;
    return info.dictionary;
}

QString GetInputMethodVersion()
{
    QString &cached = foundInfo().version;
    // Null means not found yet. If the dictionary was read but holds no version string, the next
    // call searches the kept dictionary again and does not reread the file.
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

void ForgetInputMethodInfoForTesting()
{
    // Assigns over the existing record instead of replacing it, so references from foundInfo()
    // stay valid.
    foundInfo() = FoundInfo();
}

void SendDistributedNotification(const QString &name, const QVariantMap &userInfo)
{
    // An exception from posting ends here, and the caller gets no sign that the post failed.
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
