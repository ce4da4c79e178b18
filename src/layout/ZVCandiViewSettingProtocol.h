#pragma once

#include "GuardedPointer.h"
#include "ZVSkinSetting.h"

#include <QSharedPointer>
#include <QString>

class ZVCandViewNode;
class ZVSkinLayoutSourceLoaderProtocol;

// How a skin reaches a candidate window: the skin loader hands the window either a skin model
// node tree or a "skin.ini" setting, each with its picture source, and the skin's name and id.
class ZVCandiViewSettingProtocol : public Guarded
{
public:
    virtual ~ZVCandiViewSettingProtocol() = default;

    // The window makes its Mac engine current with this skin (either may be null).
    virtual void setMacSkin(const QSharedPointer<ZVCandViewNode> &skin,
                            const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader) = 0;
    // The window makes its PC engine current with this setting.
    virtual void setPcSkin(const _ZVSkinSetting &setting,
                           const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader) = 0;
    // The window keeps the skin's name and id in its Mac engine.
    virtual void setSkinName(const QString &name, const QString &skinID) = 0;
};
