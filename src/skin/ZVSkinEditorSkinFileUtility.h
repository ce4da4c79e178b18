#pragma once

#include "ZVSKinEditorSkinObject.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Writes the editor's skin back into a "skin.plist" dictionary. Every number and flag is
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
};
