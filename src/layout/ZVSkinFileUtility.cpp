#include "ZVSkinFileUtility.h"

#include "FileManager.h"
#include "PathText.h"
#include "PropertyList.h"
#include "TextUtil.h"
#include "Value.h"
#include "ZVInputMethodUtils.h"
#include "ZVSkinFileErrors.h"
#include "ZVSkinPathHelper.h"

namespace {

const QString kDescription = QStringLiteral("skin.plist");
const QString kSupportedProtocol = QStringLiteral("1.0.0");

// A text entry of "AdditionalInfo"; a null string when it is missing or not a text.
QString additionalText(const QVariantMap &additionalInfo, const QString &key)
{
    const QVariant v = additionalInfo.value(key);
    return value::isString(v) ? v.toString() : QString();
}

} // namespace

QSharedPointer<ZVSkinData> ZVSkinFileUtility::initSkinFile(const QString &skinFolder, ZVError *error,
                                                           bool versionCheck)
{
    if (!fileman::isDirectory(skinFolder))
        return {};

    const QString name = fileman::findIgnoringCase(skinFolder, kDescription);
    const QVariant root = name.isEmpty() ? QVariant()
                                         : PropertyList::read(pathtext::appendingComponent(skinFolder, name));
    if (!value::isDictionary(root)) {
        ZVError::report(error, skinerrors::kLoadDomain, skinerrors::kNoDescription,
                        {{skinerrors::kReasonKey, skinerrors::kSkinIncompleteReason}});
        return {};
    }
    const QVariantMap description = root.toMap();

    const QVariant additional = description.value(QStringLiteral("AdditionalInfo"));
    const QVariantMap additionalInfo = value::isDictionary(additional) ? additional.toMap() : QVariantMap();
    const QString protocolVersion = additionalText(additionalInfo, QStringLiteral("ProtocolVersion"));
    const QString minimumVersion = additionalText(additionalInfo, QStringLiteral("MiniumSupportVersion"));
    const QString tip = additionalText(additionalInfo, QStringLiteral("TipInformation"));
    const QString installedVersion = GetInputMethodVersion();

    if (protocolVersion != kSupportedProtocol) {
        ZVError::report(error, skinerrors::kInstallDomain, skinerrors::kUnsupportedSkin,
                        {{skinerrors::kInstallErrorKey, skinerrors::kUnsupportedMessage}});
        return {};
    }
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
    const ZVSkinPathHelper::Listing listing;
    return QSharedPointer<ZVSkinData>::create(description);
}
