// Installing packages into a work folder and reading a skin folder into the model.

#include "ZVSkinEditorSkinFileUtility.h"

#include "CFormat.h"
#include "FileManager.h"
#include "HeldFolder.h"
#include "PathText.h"
#include "PropertyList.h"
#include "TempRoot.h"
#include "ZVSkinDescription.h"
#include "ZVSkinFileErrors.h"
#include "ZipArchive.h"

#include <QRandomGenerator>

#include <memory>

namespace {

const QString kSharedTmpFolder = QStringLiteral("local.zorvi.tmp.skin");
const QString kSkinFolder = QStringLiteral("Skin");
const QString kOuterFolder = QStringLiteral("Tmp");
const QString kActivePlist = QStringLiteral("active.plist");

bool failInstall(ZVError *error, qint64 code, const QString &message)
{
    ZVError::report(error, skinerrors::kInstallDomain, code, {{skinerrors::kInstallErrorKey, message}});
    return false;
}

// The archive opened but was refused or is damaged: the package is not a sound skin. A file
// that is no archive at all, or a destination that cannot be written, is not reported as such.
bool isDamagedArchive(const ZVError &zipError)
{
    return zipError.code() != ZipArchive::OpenFailed && zipError.code() != ZipArchive::WriteFailed;
}

// A fresh staging folder in the shared temporary folder, held by this process until it lets go
// of it, so that another editor's installer does not take it meanwhile.
std::unique_ptr<HeldFolder> makeStagingFolder(const QString &shared)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = cformat("install-%08x%08x", unsigned(QRandomGenerator::system()->generate()),
                                     unsigned(QRandomGenerator::system()->generate()));
        if (auto folder = HeldFolder::create(shared, name))
            return folder;
    }
    return nullptr;
}

// Puts the folder `fresh` in place of `dest`. The old content is moved aside into `aside`
// first and comes back when the new folder cannot take its place.
bool replaceFolder(const QString &fresh, const QString &dest, const QString &aside)
{
    const bool hadOld = fileman::exists(dest) || fileman::isSymLink(dest);
    if (!hadOld && !fileman::createDirectory(pathtext::deletingLastComponent(dest)))
        return false;
    if (hadOld && !fileman::moveItem(dest, aside))
        return false;
    if (fileman::moveItem(fresh, dest))
        return true;
    if (hadOld)
        fileman::moveItem(aside, dest);
    return false;
}

} // namespace

QSharedPointer<ZVSkinData> ZVSkinEditorSkinFileUtility::initSkinFile(const QString &skinFolder, ZVError *error)
{
    if (!fileman::isDirectory(skinFolder))
        return {};
    const QVariant description = skindescription::read(skinFolder);
    if (!description.isValid()) {
        ZVError::report(error, skinerrors::kLoadDomain, skinerrors::kNoDescription,
                        {{skinerrors::kReasonKey, skinerrors::kSkinIncompleteReason}});
        return {};
    }
    if (!skindescription::hasSupportedProtocol(description.toMap())) {
        failInstall(error, skinerrors::kUnsupportedSkin, skinerrors::kUnsupportedMessage);
        return {};
    }
    auto skinData = QSharedPointer<ZVSkinData>::create(description.toMap());
    if (!skinData)
        ZVError::report(error, skinerrors::kInitDomain, skinerrors::kInitFailed,
                        {{skinerrors::kReasonKey, skinerrors::kInitFailedReason}});
    return skinData;
}

bool ZVSkinEditorSkinFileUtility::unzipSkinFile(const QString &path, const QString &destPath, const QString &type,
                                                ZVError *error)
{
    const bool isVsk = type == QLatin1String("vsk");
    if (!isVsk && type != QLatin1String("zvsk"))
        return false;
    fileman::removeItem(destPath);

    // The outer archive goes into a folder of its own, so that nothing else it holds reaches
    // the destination; only its "Skin" is taken over: the skin folder itself in an input-method
    // skin, the skin folder's archive in a package.
    const QString outer = pathtext::appendingComponent(destPath, kOuterFolder);
    if (!fileman::createDirectory(destPath))
        return false;
    ZVError zipError;
    if (!ZipArchive::extract(path, outer, &zipError)) {
        fileman::removeItem(destPath);
        return isDamagedArchive(zipError)
                   ? failInstall(error, skinerrors::kIncompletePackage, skinerrors::kIncompleteMessage)
                   : false;
    }
    const QString skin = pathtext::appendingComponent(outer, kSkinFolder);
    const QString skinDest = pathtext::appendingComponent(destPath, kSkinFolder);
    if (isVsk) {
        // Without a "Skin" the folder has no description, which the caller reports.
        if (fileman::exists(skin) && !fileman::moveItem(skin, skinDest)) {
            fileman::removeItem(destPath);
            return false;
        }
    } else if (!fileman::isRegularFile(skin) || !ZipArchive::extract(skin, skinDest, &zipError)) {
        fileman::removeItem(destPath);
        return failInstall(error, skinerrors::kIncompletePackage, skinerrors::kIncompleteMessage);
    }
    fileman::removeItem(outer);
    return true;
}

bool ZVSkinEditorSkinFileUtility::installSkin(const QString &path, qint64 installFlag, const QString &destPath,
                                              ZVError *error)
{
    const QString shared = TempRoot::folder(kSharedTmpFolder);
    // Staging folders of installs that no running editor holds (a crash leaves one behind).
    HeldFolder::removeAbandoned(shared);
    if (!fileman::exists(path) || fileman::isDirectory(path))
        return false;
    if (fileman::readPrefix(path, 4) == QByteArrayLiteral("Skin"))
        return failInstall(error, skinerrors::kFlashSkin, skinerrors::kFlashSkinMessage);
    const QString type = pathtext::extension(path);
    if (type != QLatin1String("zvsk") && type != QLatin1String("vsk"))
        return false;
    const std::unique_ptr<HeldFolder> stagingFolder = shared.isEmpty() ? nullptr : makeStagingFolder(shared);
    if (!stagingFolder)
        return false;
    const QString staging = stagingFolder->path();

    // Everything is unpacked and checked in the staging folder; the work folder changes only
    // in the final replacement.
    const QString fresh = pathtext::appendingComponent(staging, QStringLiteral("new"));
    const auto install = [&]() {
        if (!unzipSkinFile(path, fresh, type, error))
            return false;
        const QVariant description = skindescription::read(pathtext::appendingComponent(fresh, kSkinFolder));
        if (!skindescription::hasSupportedProtocol(description.toMap()))
            return failInstall(error, skinerrors::kUnsupportedPackage, skinerrors::kUnsupportedMessage);
        const QVariantMap active{{QStringLiteral("active"), cformat("%lld", installFlag)}};
        return PropertyList::write(pathtext::appendingComponent(fresh, kActivePlist), active)
               && replaceFolder(fresh, destPath, pathtext::appendingComponent(staging, QStringLiteral("old")));
    };
    const bool installed = install();
    stagingFolder->remove();
    return installed;
}
