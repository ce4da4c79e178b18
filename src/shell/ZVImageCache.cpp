/*
 * Answers skin pictures by name from one shared table, loading through the delegate's picture
 * source on a miss. The table does not exist until a picture is first stored, so lookups test for
 * it before searching.
 */
#include "ZVImageCache.h"

#include "Screen.h"
#include "ZVAppDelegate.h"

#include <QHash>

#include <memory>

namespace {

// Made on the first insertion, dropped whole by clearCache().
std::unique_ptr<QHash<QString, Image>> &cache()
{
    static std::unique_ptr<QHash<QString, Image>> pictures;
    return pictures;
}

} // namespace

Image ZVImageCache::imageFromName(const QString &name)
{
    return imageFromName(name, false);
}

Image ZVImageCache::imageFromName(const QString &name, bool atomically)
{
    // Tests for null, not empty: an empty but non-null name still goes to the picture source.
    if (name.isNull())
        return Image();
    if (!atomically && cache()) {
        const auto it = cache()->constFind(name);
        if (it != cache()->constEnd())
            return *it;
    }
    const QSharedPointer<ZVSkinEditorSourceLoader> loader = ZVAppDelegate::sharedDelegate()->srcLoader();
    if (!loader)
        return Image();
    const Image image = loader->imageByName(name, atomically);
    // A failed load is refused by addImageToCache, so the next request for that name tries the
    // source again.
    if (!atomically)
        addImageToCache(name, image);
    return image;
}

void ZVImageCache::addImageToCache(const QString &name, const Image &image)
{
    if (name.isNull() || image.isNull())
        return;
    if (!cache())
        cache() = std::make_unique<QHash<QString, Image>>();
    const auto it = cache()->find(name);
    if (it != cache()->end()) {
        *it = image;
        return;
    }
    const Image copy = image.copy();
    if (!copy.isNull())
        cache()->insert(name, copy);
}

void ZVImageCache::clearCache()
{
    // Pictures already handed out stay valid, since callers hold their own Image values.
    cache().reset();
}

bool ZVImageCache::isRetina()
{
    return Screen::scaleFactorOfScreens() > 1.0f;
}
