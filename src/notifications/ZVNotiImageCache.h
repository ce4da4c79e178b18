#pragma once

#include "Image.h"

#include <QHash>

// The notification pictures the user has just imported: one per growl state type, one per
// humming state type and one for the banner. Previews take a picture from here before the
// model's file names, so an import shows at once. The editors clear their part whenever they
// are handed a new state array or banner node, so nothing outlives the skin it was imported
// for. Main thread only.
class ZVNotiImageCache
{
public:
    // The one cache of the process, made on first use.
    static ZVNotiImageCache &sharedCache();

    ZVNotiImageCache(const ZVNotiImageCache &) = delete;
    ZVNotiImageCache &operator=(const ZVNotiImageCache &) = delete;

    // A null picture removes the type's entry; the picture already stored changes nothing.
    void setGrowlImage(const Image &image, qint64 type);
    // Null when none is stored.
    Image growlImage(qint64 type) const;
    void clearGrowlCache();

    void setHummingImage(const Image &image, qint64 type);
    Image hummingImage(qint64 type) const;
    void clearHummingCache();

    // A null picture drops the banner picture.
    void setBannerImage(const Image &image);
    Image bannerImage() const { return m_banner; }
    void clearBannerCache();

private:
    ZVNotiImageCache() = default;

    static void store(QHash<qint64, Image> &pictures, const Image &image, qint64 type);

    QHash<qint64, Image> m_growl;
    QHash<qint64, Image> m_humming;
    Image m_banner;
};
