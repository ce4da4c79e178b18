#pragma once

#include "ZVError.h"
#include "ZVSkinData.h"

#include <QSharedPointer>
#include <QString>

// The input method's reader of an unpacked skin folder (the folder that directly holds
// "skin.plist" and the pictures), as its skin loader uses it. Unlike the editor's reader it can
// refuse a skin that asks for a newer input method than the one installed.
class ZVSkinFileUtility
{
public:
    // Error of a skin that needs a newer input method: domain "InstallSkin", user info
    // {"installError": the skin's "TipInformation"}, or empty when the skin has none.
    static constexpr qint64 kInputMethodTooOld = 906;

    // Reads skinFolder's "skin.plist" (found at the folder's top level ignoring case) into a
    // new model. Null without an error when skinFolder is not a folder. Null with
    // - "LoadSkinError" 901 when there is no description or it does not read as a dictionary;
    // - "InstallSkin" 905 when "ProtocolVersion" of "AdditionalInfo" is not exactly "1.0.0";
    // - "InstallSkin" 906 when `versionCheck` is set and the installed input method's version
    //   is not numerically greater than the skin's "MiniumSupportVersion" ("2.10" > "2.9"),
    //   also when no input method is installed. A skin without a minimum passes whenever an
    //   input method is installed.
    // The installed version is asked for in every call that gets past the description, with or
    // without the check. Nothing is written to `error` on success, nor to disk ever. Picture
    // names are resolved against skinFolder itself: ZVSkinPathHelper names it while the model
    // is built and names the folder it named before afterwards.
    static QSharedPointer<ZVSkinData> initSkinFile(const QString &skinFolder, ZVError *error, bool versionCheck);
};
