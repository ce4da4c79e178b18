#pragma once

#include "Image.h"

#include <QString>

// The process-wide cache of skin pictures by file name, filled through the open skin's picture
// source (the application delegate's srcLoader). Pages store a picture the user has just
// chosen under its new name, so it shows before the model catches up. Main thread only.
class ZVImageCache
{
public:
    ZVImageCache() = delete;

    // imageFromName(name, false).
    static Image imageFromName(const QString &name);
    // Without `atomically` a cached picture is answered, else the picture is loaded and kept.
    // With it the picture is always loaded afresh (the "@2x" twin rule of the picture source
    // applies) and the cache is left alone, so a file replaced under the same name is seen.
    // Null for a null name or a picture the source cannot find; nothing is cached then.
    static Image imageFromName(const QString &name, bool atomically);
    // Nothing when either is missing. An existing entry is replaced by `image` itself; a new
    // one stores a copy, so later changes to the caller's picture do not show.
    static void addImageToCache(const QString &name, const Image &image);
    static void clearCache();

    // Whether any attached screen has more than one pixel per point; false when there is no
    // screen at all. Asked anew at every call.
    static bool isRetina();
};
