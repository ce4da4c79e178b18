/*
 * Opening a skin is a chain of checks, and the first one to fail decides the error: folder,
 * description, protocol, then version. A skin with both an unsupported protocol and too high a
 * minimum version is thus reported for its protocol. The model is built once all of them have
 * passed.
 */
#include "ZVSkinFileUtility.h"

#include "FileManager.h"
#include "TextUtil.h"
#include "ZVInputMethodUtils.h"
#include "ZVSkinDescription.h"
#include "ZVSkinFileErrors.h"
#include "ZVSkinPathHelper.h"

QSharedPointer<ZVSkinData> ZVSkinFileUtility::initSkinFile(const QString &skinFolder, ZVError *error,
                                                           bool versionCheck)
{
    if (!fileman::isDirectory(skinFolder))
        return {};

    const QVariant root = skindescription::read(skinFolder);
    if (!root.isValid()) {
        ZVError::report(error, skinerrors::kLoadDomain, skinerrors::kNoDescription,
                        {{skinerrors::kReasonKey, skinerrors::kSkinIncompleteReason}});
        return {};
    }
    const QVariantMap description = root.toMap();
    const QString minimumVersion = skindescription::additionalText(description, QStringLiteral("MiniumSupportVersion"));
    const QString tip = skindescription::additionalText(description, QStringLiteral("TipInformation"));
    const QString installedVersion = GetInputMethodVersion();

    if (!skindescription::hasSupportedProtocol(description)) {
        ZVError::report(error, skinerrors::kInstallDomain, skinerrors::kUnsupportedSkin,
                        {{skinerrors::kInstallErrorKey, skinerrors::kUnsupportedMessage}});
        return {};
    }
    // An equal version is refused too: installed "2.9" against minimum "2.9" compares as 0. The
    // null test comes first, so a missing input method never reaches the comparison.
    if (versionCheck && (installedVersion.isNull() || text::numericCompare(installedVersion, minimumVersion) <= 0)) {
        QVariantMap info;
        if (!tip.isNull())
            info.insert(skinerrors::kInstallErrorKey, tip);
        ZVError::report(error, skinerrors::kInstallDomain, kInputMethodTooOld, info);
        return {};
    }

    // The model takes every dictionary (what it cannot read gets its defaults), so nothing
    // fails from here on.
    const ZVSkinPathHelper::Scope scope(skinFolder);
    // Both helpers must be named locals: a temporary would end at its own semicolon, before the
    // model is built. They are destroyed after the return value exists, this one before scope.
    const ZVSkinPathHelper::Listing listing;
    return QSharedPointer<ZVSkinData>::create(description);
}
