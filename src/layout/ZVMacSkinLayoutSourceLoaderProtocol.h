#pragma once

#include "ZVImageNode.h"
#include "ZVSkinLayoutSourceLoaderProtocol.h"

// A picture source that picks the picture of an image node itself (which of its names, at
// which scale). The Mac layout engine asks a source by node when it has this interface
// (dynamic cast), and by the node's imgName otherwise.
class ZVMacSkinLayoutSourceLoaderProtocol : public ZVSkinLayoutSourceLoaderProtocol
{
public:
    virtual QSharedPointer<AnimationFrames> animationFramesByImageNode(const QSharedPointer<ZVImageNode> &node) = 0;
};
