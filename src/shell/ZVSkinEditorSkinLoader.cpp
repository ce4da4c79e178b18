#include "ZVSkinEditorSkinLoader.h"

#include "ApplicationResources.h"
#include "FileManager.h"
#include "PathText.h"
#include "ZVAppDelegate.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinEditorSourceLoader.h"
#include "ZVSkinFileErrors.h"
#include "ZVSkinPathHelper.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

namespace {

const QString kSkinFolder = QStringLiteral("Skin");
const QString kDescription = QStringLiteral("skin.plist");
const QString kDefaultSkin = QStringLiteral("DefaultSkin.zvsk");

// Reads the skin folder with the path helper pointing at it, as the model's picture names
// are checked against that folder; the helper goes back to its folder when the read fails.
QSharedPointer<ZVSkinData> readSkinFolder(const QString &skinFolder, ZVError *error)
{
    ZVSkinPathHelper &helper = ZVSkinPathHelper::defaultHelper();
    const QString previous = helper.pathToSkin();
    helper.setPathToSkin(skinFolder);
    QSharedPointer<ZVSkinData> skinData = ZVSkinEditorSkinFileUtility::initSkinFile(skinFolder, error);
    if (!skinData)
        helper.setPathToSkin(previous);
    return skinData;
}

} // namespace

const QString ZVSkinEditorSkinLoader::errorDomain = QStringLiteral("LoadSkinErr");

ZVSkinEditorSkinLoader &ZVSkinEditorSkinLoader::defaultLoader()
{
    static ZVSkinEditorSkinLoader loader;
    return loader;
}

bool ZVSkinEditorSkinLoader::loadSkinAtPath(const QString &workFolder, ZVError *error)
{
    if (!fileman::isDirectory(workFolder))
        return false;
    const QString skinFolder = pathtext::appendingComponent(workFolder, kSkinFolder);
    if (!fileman::isDirectory(skinFolder) || fileman::findIgnoringCase(skinFolder, kDescription).isEmpty()) {
        ZVError::report(error, errorDomain, kSkinIncomplete, {{QString(), skinerrors::kIncompleteMessage}});
        return false;
    }
    const QSharedPointer<ZVSkinData> skinData = readSkinFolder(skinFolder, error);
    if (!skinData)
        return false;

    // The skin is good: from here on it is the open document.
    const QSharedPointer<ZVSkinEditorSourceLoader> source = ZVSkinEditorSourceLoader::defaultLoader();
    source->setPathToSkin(skinFolder);
    ZVUndoStack::sharedInstance()->clear();
    const auto skinObject = QSharedPointer<ZVSKinEditorSkinObject>::create(skinData);
    ZVUndoManager *undoManager = ZVUndoManager::sharedUndoManager();
    undoManager->setSkinObj(skinObject);
    undoManager->startObserver();
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    delegate->setSkinObject(skinObject);
    delegate->setSrcLoader(source);
    // The values as first loaded, read again so that they share nothing with the edited model.
    undoManager->setDefaultSkinData(ZVSkinEditorSkinFileUtility::initSkinFile(skinFolder));
    return true;
}

QString ZVSkinEditorSkinLoader::defaultSkinPackage()
{
    return pathtext::appendingComponent(appresources::resourcePath(), kDefaultSkin);
}
