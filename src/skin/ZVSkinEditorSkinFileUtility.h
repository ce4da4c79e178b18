#pragma once

#include "ZVError.h"
#include "ZVSKinEditorSkinObject.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Skin files: reading a skin folder, installing a package into a work folder, and saving the
// editor's skin as a package.
//
// A package (".zvsk") is a zip archive whose single entry "Skin" is itself a zip archive of
// the skin folder: "skin.plist" and the pictures at its top level. The input method's own
// skins (".vsk") are one zip archive of a folder that holds "Skin".
//
// The description writer turns the editor's skin back into a "skin.plist" dictionary. Every number and flag is
// written as decimal text, every value in the text forms of ZVSkinProtocolValueTransformer,
// every picture under its canonical name (ZVSkinPictureNames). The two text-hidden switches
// of the skin object become every state's "Hidden", "MiniumSupportVersion" is "2.9" and the
// highlighted candidate takes the normal candidates' font. The writer works on copies: the
// model itself is never changed.
class ZVSkinEditorSkinFileUtility
{
public:
    // The whole dictionary: "SkinInfo", "NotificationInfo", and "AuthorInfo" and
    // "AdditionalInfo" when the skin has them.
    static QVariantMap skinPlist(const ZVSKinEditorSkinObject &skinObject);

    // The sections of "SkinInfo"; a missing page-button layer is written as a placeholder.
    static QVariantMap trunkImageInfo(const ZVSkinData &skinData);
    static QVariantMap pageUpInfo(const ZVSkinData &skinData);
    static QVariantMap pageDownInfo(const ZVSkinData &skinData);
    // None without a candidate text layer.
    static QVariant fontSetting(const ZVSkinData &skinData);
    // None without a candidate window (whose decorative list may be empty).
    static QVariant characterization(const ZVSkinData &skinData);
    // One dictionary per occupied slot, in slot order; `global` is every state's "Hidden".
    static QVariantList growlNotif(const ZVSkinData &skinData, bool global);
    static QVariantList hummingNotif(const ZVSkinData &skinData, bool global);
    // None without a banner.
    static QVariant bannerNotif(const ZVSkinData &skinData);

    // Reads the folder's "skin.plist" (found at its top level ignoring case) into a new model.
    // The picture names are checked against the folder of ZVSkinPathHelper, which the caller
    // points at skinFolder first. Null without an error when skinFolder is not a folder; null
    // with LoadSkinError 901 when there is no description or it is not a dictionary, with
    // InstallSkin 905 when its "ProtocolVersion" is not "1.0.0", with InitFailed 911 when no
    // model can be made of it.
    static QSharedPointer<ZVSkinData> initSkinFile(const QString &skinFolder, ZVError *error = nullptr);

    // Installs a package into the work folder destPath, which then holds "Skin" (the skin
    // folder) and "active.plist" ({"active": installFlag as decimal text}). The package is
    // unpacked into a fresh staging folder inside "local.zorvi.tmp.skin" of the private
    // temporary root and checked there; only a package that proved good replaces destPath,
    // whose previous content is removed then. Every failure leaves destPath as it was.
    // False without an error for a missing package, a folder, an extension other than "zvsk"
    // or "vsk" (compared exactly) or a file that is no archive at all; false with an
    // InstallSkin error for a Flash skin (1001), a damaged or refused archive (1007: entries
    // that leave their folder, links, devices, over-limit sizes, a missing or damaged inner
    // archive) and a skin whose "ProtocolVersion" is not "1.0.0" (1005). The staging folder is
    // held (HeldFolder) while the install runs; staging folders that no running editor holds
    // (left by a crash) are removed first, those of installs running elsewhere stay.
    static bool installSkin(const QString &path, qint64 installFlag, const QString &destPath,
                            ZVError *error = nullptr);
    // Unpacks a package of the given type ("zvsk" or "vsk") into destPath, which is removed
    // first. Only the folder "Skin" is left there. A refused or damaged archive gives
    // InstallSkin 1007 (a damaged inner archive also removes destPath); an unknown type, or a
    // file that does not open as an archive, false without an error.
    static bool unzipSkinFile(const QString &path, const QString &destPath, const QString &type,
                              ZVError *error = nullptr);

    // Saves the skin as a package at destPath: gathers it into tmpSkinDir/"TMP" and packs it
    // there, then replaces destPath with the package atomically (written beside it, then
    // renamed over it) and marks the document saved (the undo stack's needSave). Fails, with a
    // SaveSkin error, when a picture the description names cannot be gathered or anything
    // cannot be written; destPath is then untouched and needSave keeps its value. Without a
    // skin object it fails with no error and touches nothing.
    static bool writeFile(const QString &destPath, const QString &tmpSkinDir,
                          const ZVSKinEditorSkinObject *skinObject, ZVError *error = nullptr);
    // Rebuilds T = tmpSkinDir/"TMP" with the pictures in use, copied from tmpSkinDir/"Skin"
    // under their canonical names, and "skin.plist". Returns T, or "" with a SaveSkin error.
    static QString gatherNecessaryFile(const QString &tmpSkinDir, const ZVSKinEditorSkinObject &skinObject,
                                       ZVError *error = nullptr);
    // Packs a gathered folder T: T/"Skin" is the archive of T's files, T/"theSkin.zvsk" the
    // package holding it. Returns the package's path, or "" (with a SaveSkin error when T
    // exists but cannot be packed).
    static QString generateSkin(const QString &tmpFolder, ZVError *error = nullptr);
};
