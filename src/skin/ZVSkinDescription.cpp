/*
 * Finds and reads a folder's description, then takes entries from it with a type check at each
 * level, so that wrongly typed data comes out empty instead of converted.
 */
#include "ZVSkinDescription.h"

#include "FileManager.h"
#include "PathText.h"
#include "PropertyList.h"
#include "Value.h"

namespace skindescription {

namespace {
const QString kDescription = QStringLiteral("skin.plist");
}

QVariant read(const QString &skinFolder)
{
    const QString name = fileman::findIgnoringCase(skinFolder, kDescription);
    if (name.isEmpty())
        return {};
    // Uses the name as found on disk, whose case may differ from the constant's.
    const QVariant root = PropertyList::read(pathtext::appendingComponent(skinFolder, name));
    return value::isDictionary(root) ? root : QVariant();
}

QVariantMap additionalInfo(const QVariantMap &description)
{
    const QVariant info = description.value(QStringLiteral("AdditionalInfo"));
    return value::isDictionary(info) ? info.toMap() : QVariantMap();
}

QString additionalText(const QVariantMap &description, const QString &key)
{
    const QVariant text = additionalInfo(description).value(key);
    return value::isString(text) ? text.toString() : QString();
}

bool hasSupportedProtocol(const QVariantMap &description)
{
    // A missing or non-text version arrives as a null string, which never equals the supported
    // one.
    return additionalText(description, QStringLiteral("ProtocolVersion")) == kSupportedProtocol;
}

} // namespace skindescription
