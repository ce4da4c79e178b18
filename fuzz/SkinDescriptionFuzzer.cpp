// A skin description into the model, as the editor opens a skin folder: the bytes are the
// folder's "skin.plist", read by ZVSkinEditorSkinFileUtility::initSkinFile with the path helper
// pointing at the folder. A skin that opens must also save, and what it saves must open: its
// description, written back by skinPlist, must be a property list that reads as a skin again.

#include "FuzzSupport.h"
#include "PropertyList.h"
#include "ZVError.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinPathHelper.h"

#include <cstdint>

using fuzzsupport::require;

namespace {

QString skinFolder()
{
    return fuzzsupport::scratchFolder() + QStringLiteral("/Skin");
}

QString savedFolder()
{
    return fuzzsupport::scratchFolder() + QStringLiteral("/Saved");
}

// Pictures a skin names; the model keeps a name only when its file is in the folder.
const char *const kPictures[] = {"skin.png", "skin@2x.png", "pageup_0.png", "pagedown_0.png", "chars_0.png",
                                 "chars_0@2x.png", "star.png", "growl_0.png", "humming_2@2x.png", "banner.png",
                                 "a", "a@2x"};

// Where a value holds something a property list cannot store: its key path and type.
QString unstorablePart(const QVariant &value, const QString &path = QString())
{
    if (value.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QString found = unstorablePart(it.value(), path + u'.' + it.key());
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }
    if (value.metaType().id() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString found = unstorablePart(list.at(i), path + u'[' + QString::number(i) + u']');
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }
    if (PropertyList::toData(QVariantList{value}).isEmpty())
        return path + u' ' + QLatin1String(value.metaType().name() ? value.metaType().name() : "none");
    return QString();
}

// The skin folder with its pictures, made once; the path helper points at it.
bool makeSkinFolder()
{
    for (const char *name : kPictures)
        fuzzsupport::writeFile(skinFolder() + u'/' + QLatin1String(name), QByteArray());
    ZVSkinPathHelper::defaultHelper().setPathToSkin(skinFolder());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool prepared = makeSkinFolder();
    Q_UNUSED(prepared);
    fuzzsupport::writeFile(skinFolder() + QStringLiteral("/skin.plist"), fuzzsupport::bytes(data, size));
    ZVError error;
    const QSharedPointer<ZVSkinData> skinData = ZVSkinEditorSkinFileUtility::initSkinFile(skinFolder(), &error);
    if (!skinData) {
        require(!error.isNull(), "a skin that does not open, without its error");
        return 0;
    }
    const ZVSKinEditorSkinObject skinObject(skinData);
    const QVariantMap description = ZVSkinEditorSkinFileUtility::skinPlist(skinObject);
    const QByteArray saved = PropertyList::toData(description);
    require(!saved.isEmpty(), "a skin that opens but cannot be saved", unstorablePart(description));
    fuzzsupport::writeFile(savedFolder() + QStringLiteral("/skin.plist"), saved);
    ZVError reopenError;
    require(ZVSkinEditorSkinFileUtility::initSkinFile(savedFolder(), &reopenError) != nullptr,
            "a saved skin that does not open", reopenError.domain());
    return 0;
}
