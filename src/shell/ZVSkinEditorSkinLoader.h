#pragma once

#include "ZVError.h"

#include <QString>

// Opens an installed work folder as the editor's document: reads its "Skin/skin.plist" into a
// new skin object, points the editor's picture source and the path helper at "Skin", resets
// undo and hands the skin object to the application delegate and the undo manager.
//
// A load that fails changes nothing of the open document: the skin object, the undo history,
// the picture source's and the path helper's folder all stay on the skin that stays open.
// Main thread only.
class ZVSkinEditorSkinLoader
{
public:
    // A work folder without a folder "Skin", or a "Skin" without "skin.plist" at its top
    // (compared ignoring case): code 1010, the message "皮肤不完整" under the empty key.
    static const QString errorDomain;
    static constexpr qint64 kSkinIncomplete = 1010;

    static ZVSkinEditorSkinLoader &defaultLoader();

    ZVSkinEditorSkinLoader(const ZVSkinEditorSkinLoader &) = delete;
    ZVSkinEditorSkinLoader &operator=(const ZVSkinEditorSkinLoader &) = delete;

    // True when the skin in workFolder/"Skin" is open in the editor. False without an error
    // when workFolder is not a folder; with the 1010 error above, or the error of reading the
    // folder (ZVSkinEditorSkinFileUtility::initSkinFile: 901 no readable description, 905 an
    // unsupported protocol, 911 no model from the description).
    bool loadSkinAtPath(const QString &workFolder, ZVError *error = nullptr);

    // The built-in default skin, "DefaultSkin.zvsk" in the application's resources, which a
    // new document starts from (the application delegate installs it into a fresh work
    // folder and opens that with loadSkinAtPath).
    static QString defaultSkinPackage();

private:
    ZVSkinEditorSkinLoader() = default;
};
