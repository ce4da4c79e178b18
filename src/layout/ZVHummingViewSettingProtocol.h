#pragma once

#include "GuardedPointer.h"

#include <QSharedPointer>
#include <QVariantList>

class ZVSkinSourceLoader;

// What the skin loader hands the view that shows the humming notifications (the hint beside
// the text cursor): the skin's humming states and the picture source of the skin's folder.
class ZVHummingViewSettingProtocol : public Guarded
{
public:
    virtual ~ZVHummingViewSettingProtocol() = default;

    // Eight slots indexed by state type, an empty slot holding the null object; empty, with no
    // source, for a skin without notifications (a "skin.ini" skin).
    virtual void setHummingNodes(const QVariantList &hummingNodes,
                                 const QSharedPointer<ZVSkinSourceLoader> &sourceLoader) = 0;
};
