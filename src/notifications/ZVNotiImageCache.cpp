/*
 * Holds the imported pictures in memory, two hashes keyed by state type and one single picture for
 * the banner. The getters return a null picture where nothing is kept, which tells a caller to
 * look elsewhere.
 */
#include "ZVNotiImageCache.h"

ZVNotiImageCache &ZVNotiImageCache::sharedCache()
{
    static ZVNotiImageCache cache;
    return cache;
}

void ZVNotiImageCache::store(QHash<qint64, Image> &pictures, const Image &image, qint64 type)
{
    // Removing the entry here means the hashes never hold a null picture.
    if (image.isNull())
        pictures.remove(type);
    else
        pictures.insert(type, image);
}

void ZVNotiImageCache::setGrowlImage(const Image &image, qint64 type)
{
    store(m_growl, image, type);
}

Image ZVNotiImageCache::growlImage(qint64 type) const
{
    return m_growl.value(type);
}

void ZVNotiImageCache::clearGrowlCache()
{
    m_growl.clear();
}

void ZVNotiImageCache::setHummingImage(const Image &image, qint64 type)
{
    store(m_humming, image, type);
}

Image ZVNotiImageCache::hummingImage(qint64 type) const
{
    return m_humming.value(type);
}

void ZVNotiImageCache::clearHummingCache()
{
    m_humming.clear();
}

void ZVNotiImageCache::setBannerImage(const Image &image)
{
    m_banner = image;
}

void ZVNotiImageCache::clearBannerCache()
{
    m_banner = Image();
}
