#pragma once

#include "AnimFileDecoder.h"
#include "Image.h"
#include "KVObject.h"
#include "ZVNamedImageSourceProtocol.h"
#include "ZVNotificationAnimations.h"
#include "ZVSkinLayoutSourceLoaderProtocol.h"

#include <QSharedPointer>
#include <QString>

#include <memory>

// The input method's picture source for one skin folder: the skin loader makes one per folder
// it loads and hands it to the views it fills (no shared instance). A name is looked for in
// three places: the skin folder, the application's resources, and the common skins folder of
// the installed input method (Contents/Resources/Skins/_common in the bundle folder named by
// the user default "InputMethodBundlePath"; nothing is found there without one). A picture
// that is found nowhere is null at every level; nothing is cached. Main thread only.
//
// Names come from skin files: one that could lead out of a folder (an absolute name, a "."
// or ".." component) finds nothing.
class ZVSkinSourceLoader : public KVObject, public ZVSkinLayoutSourceLoaderProtocol, public ZVNamedImageSourceProtocol
{
    Q_OBJECT
    Q_PROPERTY(QString pathToSkin READ pathToSkin WRITE setPathToSkin)

public:
    ZVSkinSourceLoader();
    ~ZVSkinSourceLoader() override;

    QString pathToSkin() const { return m_pathToSkin; }
    void setPathToSkin(const QString &path);

    // The decoder, made on first use and kept.
    AnimFileDecoder &decoder();

    // Whether a screen has a backing scale factor above 1: the screens are asked in order up
    // to the first such one, once per process (with no screens at all, again at the next call).
    static bool isRetina();
    // Makes the next isRetina() ask the screens again; for tests.
    static void forgetScreenScaleForTesting();

    // The first of: skin folder / name, the application's resource of the name's last
    // component, common skins folder / name, that exists; null when none does.
    QString imagePathByName(const QString &name) const;
    // With `atomically` false, imagePathByName of the exact name. With true the twin rule on
    // the name's last component (any folder part is dropped): on a Retina screen the "@2x"
    // form first and the 1x form second, whichever was named; on an ordinary screen the exact
    // name first, then its twin. Null when no candidate exists anywhere.
    QString pathToImageByName(const QString &name, bool atomically) const;

    using ZVNamedImageSourceProtocol::imageByName;
    // The picture at the resolved path; null for no name or no picture.
    Image imageByName(const QString &name, bool atomically) const override;
    // PNG, animated PNG and GIF through the decoder (scale factor 2 for a base name ending in
    // "@2x"), anything else the system reads as one still frame of scale factor 1; null for
    // no name or no picture.
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name, bool atomically);
    // With the twin rule.
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override;
    // Whether anything exists at skin folder / name.
    bool fileExistInSkin(const QString &name) override;

    // The notification animations of this source's table, which has no group for the growl
    // entry 101 (see ZVNotificationAnimations).
    std::shared_ptr<AnimationGroup> animationGroupByType(qint64 code, QObject *target, QObject *background) const;

private:
    QString m_pathToSkin;
    std::unique_ptr<AnimFileDecoder> m_animDecoder;
};
