#pragma once

#include "GuardedPointer.h"

#include <QSharedPointer>
#include <QVariantList>

class ZVBannerNode;
class ZVSkinSourceLoader;

// What the skin loader hands the view that shows the banner and the growl notifications: the
// skin's banner, its growl states and the picture source of the skin's folder.
class ZVNotifViewProtocol : public Guarded
{
public:
    virtual ~ZVNotifViewProtocol() = default;

    // The growl states in eight slots as ZVHummingViewSettingProtocol has them; no banner, no
    // states and no source for a skin without notifications.
    virtual void setBannerData(const QSharedPointer<ZVBannerNode> &bannerNode, const QVariantList &growlNodes,
                               const QSharedPointer<ZVSkinSourceLoader> &sourceLoader) = 0;
};
