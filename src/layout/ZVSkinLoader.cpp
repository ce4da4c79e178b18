/*
 * Decides which of two kinds of skin a folder holds, reads it and hands the result to whichever of
 * the three views are set. A load runs in one pass: choose the folder and description name, read
 * by kind, fill the views, announce, then report a failure and return. A view that is not set is
 * skipped and does not change the result.
 */
#include "ZVSkinLoader.h"

#include "FileManager.h"
#include "KVDictionary.h"
#include "PathText.h"
#include "Value.h"
#include "ZVInputMethodUtils.h"
#include "ZVLogManager.h"
#include "ZVSkinData.h"
#include "ZVSkinFileErrors.h"
#include "ZVSkinFileUtility.h"
#include "ZVSkinSetting.h"
#include "ZVSkinSourceLoader.h"

namespace {

constexpr qint64 kLogType = 58;

const QString kMacSkinFolder = QStringLiteral("Skin");
const QString kMacDescription = QStringLiteral("skin.plist");
const QString kPcDescription = QStringLiteral("skin.ini");

// A text of the skin's additional information; null when it is missing or no text.
QString additionalText(const QSharedPointer<KVDictionary> &info, const QString &key)
{
    const QVariant v = info ? info->value(key) : QVariant();
    return value::isString(v) ? v.toString() : QString();
}

} // namespace

ZVSkinLoader::ZVSkinLoader() : m_announcer(SendDistributedNotification) {}

ZVSkinLoader &ZVSkinLoader::defaultLoader()
{
    static ZVSkinLoader loader;
    return loader;
}

bool ZVSkinLoader::loadSkinAtPath(const QString &path, ZVError *error)
{
    return loadSkinAtPath(path, error, true);
}

bool ZVSkinLoader::loadSkinAtPath(const QString &path, ZVError *error, bool versionCheck)
{
    ZVLogManager &log = ZVLogManager::sharedInstance();
    log.recordRunLogP5(Q_FUNC_INFO, __LINE__, QStringLiteral("path"), path, kLogType);
    log.recordRunLogP5(Q_FUNC_INFO, __LINE__, QStringLiteral("versionCheck"), int(versionCheck), kLogType);
    if (!fileman::isDirectory(path))
        return false;

    const QString macFolder = pathtext::appendingComponent(path, kMacSkinFolder);
    const bool macSkin = fileman::isDirectory(macFolder);
    const QString skinFolder = macSkin ? macFolder : path;
    const bool found = !fileman::findIgnoringCase(skinFolder, macSkin ? kMacDescription : kPcDescription).isEmpty();
    auto source = QSharedPointer<ZVSkinSourceLoader>::create();
    // Picture names are looked up where the description lies: inside "Skin" for a Mac skin, in the
    // folder itself for a PC skin.
    source->setPathToSkin(skinFolder);

    // A failure is kept here first, so that the announcement below goes out before the caller's
    // error is written.
    ZVError failure;
    quint64 defaultNotification = 0;
    bool loaded = false;
    if (found && macSkin) {
        const QSharedPointer<ZVSkinData> skin = ZVSkinFileUtility::initSkinFile(skinFolder, &failure, versionCheck);
        if (skin) {
            if (m_candiView) {
                m_candiView->setMacSkin(skin->candViewNode(), source);
                m_candiView->setSkinName(additionalText(skin->additInfo(), QStringLiteral("SkinName")),
                                         additionalText(skin->additInfo(), QStringLiteral("AssignedSkinID")));
            }
            if (m_hummingView)
                m_hummingView->setHummingNodes(skin->hummingArr(), source);
            if (m_notifView)
                m_notifView->setBannerData(skin->bannerNode(), skin->growlArr(), source);
            defaultNotification = skin->defaultNotification();
            loaded = true;
        }
    } else if (found) {
        // Here path and skinFolder are the same, since this branch means there is no "Skin"
        // sub-folder. The reader answers its default setting rather than null, so the result is
        // used without a check.
        const std::unique_ptr<_ZVSkinSetting> setting = ZVReadSkinSettingAtPath(path);
        if (m_candiView)
            m_candiView->setPcSkin(*setting, source);
        // Empty values replace the humming, banner and growl data that an earlier Mac skin may
        // have left in these views.
        if (m_hummingView)
            m_hummingView->setHummingNodes({}, nullptr);
        if (m_notifView)
            m_notifView->setBannerData(nullptr, {}, nullptr);
        loaded = true;
    } else {
        failure = ZVError(kErrorDomain, kSkinIncomplete, {{QString(), skinerrors::kIncompleteMessage}});
    }

    // The value is written whole: a default notification is an unsigned 64-bit number.
    if (m_announcer)
        m_announcer(kAuthorSpecifiedNotification, {{kAuthorSpecifiedKey, QString::number(defaultNotification)}});
    // The test looks at the failure itself, not at loaded, so whatever the Mac reader put there is
    // passed on.
    if (!failure.isNull())
        ZVError::report(error, failure.domain(), failure.code(), failure.userInfo());
    return loaded;
}
