#pragma once

#include "AnimationFrames.h"

#include <QSharedPointer>
#include <QString>

// A picture source: turns the picture names of the skin being shown into frames. Layout
// engines and views never open picture files themselves. Sources report no errors: a picture
// that cannot be found or read is null.
class ZVSkinLayoutSourceLoaderProtocol
{
public:
    virtual ~ZVSkinLayoutSourceLoaderProtocol() = default;

    // The frames of the picture file `name` (a file name); null when there is none.
    virtual QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) = 0;
    // Whether the skin's own folder holds `name`.
    virtual bool fileExistInSkin(const QString &name) = 0;
};
