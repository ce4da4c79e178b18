#pragma once

#include "Image.h"

#include <QString>

// A picture source that hands out plain pictures by file name, as the notification picture
// helpers ask both the editor's source and the input method's for them.
class ZVNamedImageSourceProtocol
{
public:
    virtual ~ZVNamedImageSourceProtocol() = default;

    // `atomically` false: the exact name; true: the source's "@2x" twin rule by the screen's
    // scale. Null for no name or no readable picture.
    virtual Image imageByName(const QString &name, bool atomically) const = 0;
    Image imageByName(const QString &name) const { return imageByName(name, true); }
};
