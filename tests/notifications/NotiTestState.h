#pragma once

#include "Screen.h"
#include "ZVNotiImageCache.h"
#include "ZVNotiUtil.h"
#include "ZVSkinEditorSourceLoader.h"

// What a notification test leaves behind in the process: the imported pictures and the forced
// screen scale, with the scale every helper has kept.
namespace notitest {

inline void forgetPicturesAndScreenScale()
{
    ZVNotiImageCache &cache = ZVNotiImageCache::sharedCache();
    cache.clearGrowlCache();
    cache.clearHummingCache();
    cache.clearBannerCache();
    Screen::setBackingScaleFactorForTesting(0);
    ZVNotiUtil::forgetScreenScaleForTesting();
    ZVSkinEditorSourceLoader::forgetScreenScaleForTesting();
}

} // namespace notitest
