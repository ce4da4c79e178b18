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

// The editor's picture source: one object for the whole process (defaultLoader()), pointed at
// the open skin's picture folder by the editor skin loader and kept as the application
// delegate's srcLoader. Names are looked up in the skin folder first, then in the
// application's resources folder; nothing is cached, every request reads the file again.
// Main thread only (the decoder makes QObjects).
class ZVSkinEditorSourceLoader : public KVObject,
                                 public ZVSkinLayoutSourceLoaderProtocol,
                                 public ZVNamedImageSourceProtocol
{
    Q_OBJECT
    Q_PROPERTY(QString pathToSkin READ pathToSkin WRITE setPathToSkin)

public:
    // The shared source, made on first use; it lives until the process ends.
    static QSharedPointer<ZVSkinEditorSourceLoader> defaultLoader();

    // A source over the application's resources folder (appresources::resourcePath()).
    ZVSkinEditorSourceLoader();
    // A source over another resources folder.
    explicit ZVSkinEditorSourceLoader(const QString &resourcesPath);
    ~ZVSkinEditorSourceLoader() override;

    // The open skin's picture folder; empty before a skin is opened (then only the resources
    // can supply pictures).
    QString pathToSkin() const { return m_pathToSkin; }
    void setPathToSkin(const QString &path);
    QString resourcesPath() const { return m_resourcesPath; }

    // The decoder, made on first use and kept.
    AnimFileDecoder &decoder();

    // Whether the main screen's backing scale factor is above 1; read once per process.
    static bool isRetina();
    // Makes the next isRetina() read the screen again; for tests.
    static void forgetScreenScaleForTesting();

    // The file a name stands for; always a path, which names no file when nothing is found.
    // With `atomically` false the exact name: the skin folder's file, else the resources'.
    // With `atomically` true the "@2x" twin rule applies (the twin of "a.png" is "a@2x.png" and
    // back): on a Retina screen the "@2x" file is preferred, on an ordinary one the exact name;
    // the other form stands in when the preferred one is missing. The skin folder always wins
    // over the resources for the same name.
    QString pathToImageByName(const QString &name, bool atomically) const;
    using ZVNamedImageSourceProtocol::imageByName;
    // The picture at that path; null for no name or a file that cannot be read. Without
    // `atomically`, with the twin rule.
    Image imageByName(const QString &name, bool atomically) const override;
    // The frames of the picture at that path: PNG, animated PNG and GIF through the decoder
    // (scale factor 2 for a base name ending in "@2x"), anything else the system reads as one
    // still frame of scale factor 1. Null for no name or no picture.
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name, bool atomically);
    // With the twin rule.
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override;
    // Whether anything exists at skin folder / name (no twin rule, no resources).
    bool fileExistInSkin(const QString &name) override;

    // The entry or exit animation of a notification animation code, for the notification
    // preview stage (see ZVNotificationAnimations, editor's table).
    std::shared_ptr<AnimationGroup> animationGroupByType(qint64 code, QObject *target, QObject *background) const;

private:
    QString inSkin(const QString &name) const;
    QString inResources(const QString &name) const;

    QString m_pathToSkin;
    QString m_resourcesPath;
    std::unique_ptr<AnimFileDecoder> m_animDecoder;
};
