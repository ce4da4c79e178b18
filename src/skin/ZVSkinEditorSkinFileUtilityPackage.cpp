// Saving: gathering the pictures in use under their canonical names and packing them.

#include "ZVSkinEditorSkinFileUtility.h"

#include "CFormat.h"
#include "FileManager.h"
#include "PathText.h"
#include "PropertyList.h"
#include "ZVSkinFileErrors.h"
#include "ZVSkinPictureNames.h"
#include "ZipArchive.h"
#include "ZVUndoStack.h"

#include <QFile>

namespace {

using Kind = ZVSkinPictureNames::Kind;

// Builds a skin package from an unpacked skin folder and its model. writeFile drives the work:
// gatherNecessaryFile fills a fresh folder with the pictures in use and the description,
// generateSkin zips that folder and wraps the archive in a second one, and writeFile puts the
// resulting bytes at the destination. Each stage hands the next a path, and an empty path stops
// the save. The undo stack's unsaved mark is cleared only after the destination is written, so a
// failed save leaves it as it was.
const QString kSkinFolder = QStringLiteral("Skin");
const QString kGatheredFolder = QStringLiteral("TMP");
const QString kDescription = QStringLiteral("skin.plist");
const QString kInnerArchive = QStringLiteral("Skin");
const QString kInnerArchiveTemp = QStringLiteral("Skin.zip");
const QString kPackage = QStringLiteral("theSkin.zvsk");

bool fail(ZVError *error, qint64 code, const QString &message, const QString &picture = {})
{
    QVariantMap info{{skinerrors::kMessageKey, message}};
    // The default argument is a null string and means that no picture is concerned; an empty but
    // non-null name is still recorded.
    if (!picture.isNull())
        info.insert(skinerrors::kPictureKey, picture);
    ZVError::report(error, skinerrors::kSaveDomain, code, info);
    return false;
}

// Which names of a picture are gathered. Shorter names than these are not real pictures;
// the background is gathered only while its picture is named.
struct GatherRule
{
    qsizetype minNormal;
    qsizetype minRetina;
    bool needsImgName;
};

GatherRule ruleFor(Kind kind)
{
    switch (kind) {
    case Kind::Background:
        return {1, 1, true};
    case Kind::Banner:
        return {1, 1, false};
    case Kind::PageUp:
    case Kind::PageDown:
    case Kind::Decorative:
    case Kind::Growl:
    case Kind::Humming:
        break;
    }
    return {2, 5, false};
}

// The built-in default picture of the kind, which the application ships: the description
// writer keeps exactly these names (ZVSkinPictureNames::imageName) and renames every other, so
// these are the only names that are not gathered.
bool isDefaultName(Kind kind, const QString &name, bool retina)
{
    // Each density is compared with its own default only, so a default "@2x" name set as the 1x
    // name counts as an ordinary picture. Page buttons have no built-in name, so none of their
    // names is taken for a default.
    const QString builtIn = retina ? ZVSkinPictureNames::defaultRetinaName(kind) : ZVSkinPictureNames::defaultNormalName(kind);
    return !builtIn.isEmpty() && name == builtIn;
}

// Copies skinFolder/name to gathered/target. A name that is not a file in the folder fails the
// save: the package would lack a picture its description names.
bool gatherOne(const QString &skinFolder, const QString &gathered, const QString &name, const QString &target,
               ZVError *error)
{
    // Checked before the path is built, so that a name such as "../a.png" cannot lead out of the
    // skin folder.
    if (!pathtext::isPlainFileName(name))
        return fail(error, skinerrors::kPictureMissing, cformat("picture name %@ is not a file name", name), name);
    const QString source = pathtext::appendingComponent(skinFolder, name);
    if (!fileman::isRegularFile(source)) {
        return fail(error, skinerrors::kPictureMissing,
                    cformat("picture %@ is not a file in %@", name, skinFolder), name);
    }
    if (!fileman::copyItem(source, pathtext::appendingComponent(gathered, target)))
        return fail(error, skinerrors::kWriteFailed, cformat("cannot copy picture %@ to %@", name, target), name);
    return true;
}

// The node is used without a null check because ZVSkinPictureNames::pictures leaves null nodes
// out. The two names are handled independently: a picture may yield two files, one or none, and a
// skipped name is not a failure.
bool gatherPicture(const QString &skinFolder, const QString &gathered, const ZVSkinPictureNames::Picture &picture,
                   ZVError *error)
{
    const GatherRule rule = ruleFor(picture.kind);
    const ZVImageNode &node = *picture.node;
    if (rule.needsImgName && node.imgName().isEmpty())
        return true;
    const QString stem = ZVSkinPictureNames::stem(picture.kind, picture.index);
    const QString normal = node.seNormalImageName();
    if (normal.size() >= rule.minNormal && !isDefaultName(picture.kind, normal, false)) {
        // The stem comes from the picture's place and the extension from its present name: the
        // decorative picture with index 3 and the name "cat.gif" is stored as "chars_3.gif".
        const QString target = pathtext::withExtension(stem, pathtext::extension(normal));
        if (!gatherOne(skinFolder, gathered, normal, target, error))
            return false;
    }
    const QString retina = node.seRetinaImageName();
    if (retina.size() >= rule.minRetina && !isDefaultName(picture.kind, retina, true)) {
        const QString target = pathtext::retinaTwin(pathtext::withExtension(stem, pathtext::extension(retina)));
        if (!gatherOne(skinFolder, gathered, retina, target, error))
            return false;
    }
    return true;
}

} // namespace

QString ZVSkinEditorSkinFileUtility::gatherNecessaryFile(const QString &tmpSkinDir,
                                                         const ZVSKinEditorSkinObject &skinObject, ZVError *error)
{
    const QString skinFolder = pathtext::appendingComponent(tmpSkinDir, kSkinFolder);
    const QString gathered = pathtext::appendingComponent(tmpSkinDir, kGatheredFolder);
    // Starts from an empty folder, since generateSkin packs what it finds there and a picture left
    // by an earlier save would end up in the package.
    if (!fileman::removeItem(gathered) || !fileman::createDirectory(gathered)) {
        fail(error, skinerrors::kWriteFailed, cformat("cannot create folder %@", gathered));
        return {};
    }
    // Without skin data no picture is copied, but the description is still written. The first
    // picture that fails ends the gathering and leaves the half-filled folder behind for the next
    // call to remove.
    if (const QSharedPointer<ZVSkinData> skinData = skinObject.skinData()) {
        for (const ZVSkinPictureNames::Picture &picture : ZVSkinPictureNames::pictures(*skinData)) {
            if (!gatherPicture(skinFolder, gathered, picture, error))
                return {};
        }
    }
    ZVError plistError;
    if (!PropertyList::write(pathtext::appendingComponent(gathered, kDescription), skinPlist(skinObject),
                             PropertyList::Format::Xml, &plistError)) {
        fail(error, skinerrors::kWriteFailed,
             cformat("cannot write the description: %@", plistError.userInfo().value(skinerrors::kMessageKey)));
        return {};
    }
    return gathered;
}

// Leaves both the inner archive "Skin" and the package in tmpFolder and returns the package's
// path. A tmpFolder that is not a folder gives an empty path with the error left untouched.
QString ZVSkinEditorSkinFileUtility::generateSkin(const QString &tmpFolder, ZVError *error)
{
    if (!fileman::isDirectory(tmpFolder))
        return {};
    // The archives of an earlier packing of the folder are not part of the skin.
    QStringList names;
    for (const QString &name : fileman::contentsOfDirectory(tmpFolder)) {
        if (!name.startsWith(u'.') && name != kInnerArchive && name != kInnerArchiveTemp && name != kPackage)
            names.append(name);
    }
    const QString innerTemp = pathtext::appendingComponent(tmpFolder, kInnerArchiveTemp);
    const QString inner = pathtext::appendingComponent(tmpFolder, kInnerArchive);
    const QString package = pathtext::appendingComponent(tmpFolder, kPackage);
    ZVError zipError;
    const auto zipFailed = [&](const QString &what) {
        fail(error, skinerrors::kWriteFailed,
             cformat("cannot write %@: %@", what, zipError.userInfo().value(skinerrors::kMessageKey)));
        return QString();
    };
    if (!fileman::removeItem(innerTemp) || !ZipArchive::zipFiles(tmpFolder, names, innerTemp, &zipError))
        return zipFailed(innerTemp);
    if (!fileman::removeItem(inner) || !fileman::moveItem(innerTemp, inner)) {
        fail(error, skinerrors::kWriteFailed, cformat("cannot rename %@ to %@", innerTemp, inner));
        return {};
    }
    QFile innerFile(inner);
    if (!innerFile.open(QIODevice::ReadOnly)) {
        fail(error, skinerrors::kWriteFailed, cformat("cannot read %@", inner));
        return {};
    }
    const QByteArray innerBytes = innerFile.readAll();
    // The package has a single entry, the inner archive, stored as it is instead of being
    // compressed a second time.
    if (!fileman::removeItem(package)
        || !ZipArchive::zipData(kInnerArchive, innerBytes, package, &zipError, ZipArchive::Store))
        return zipFailed(package);
    return package;
}

bool ZVSkinEditorSkinFileUtility::writeFile(const QString &destPath, const QString &tmpSkinDir,
                                            const ZVSKinEditorSkinObject *skinObject, ZVError *error)
{
    if (!skinObject)
        return false;
    const QString gathered = gatherNecessaryFile(tmpSkinDir, *skinObject, error);
    if (gathered.isEmpty())
        return false;
    const QString package = generateSkin(gathered, error);
    if (package.isEmpty())
        return false;
    QFile packageFile(package);
    if (!packageFile.open(QIODevice::ReadOnly))
        return fail(error, skinerrors::kWriteFailed, cformat("cannot read %@", package));
    const QByteArray bytes = packageFile.readAll();
    packageFile.close();
    // Written beside the destination and renamed over it: an old package stays whole until the
    // new one is complete.
    if (!fileman::writeAtomically(destPath, bytes))
        return fail(error, skinerrors::kWriteFailed, cformat("cannot write the package to %@", destPath));
    // The result is ignored: the skin is saved by now, and the next gathering clears the whole
    // folder anyway.
    fileman::removeItem(package);
    ZVUndoStack::sharedInstance()->setNeedSave(false);
    return true;
}
