#pragma once

#include "CIniparse.h"

// The reader of "skin.ini" files as the skins come: UTF-8 with a byte-order mark is read as it
// is; UTF-16 little-endian with a mark, and any other file taken as GB18030, are decoded to
// UTF-8 in memory first. Nothing is written to disk.
class CMacIniParse : public CIniparse
{
public:
    // False when the file cannot be read, holds fewer than two bytes or does not decode.
    bool Init(const QString &path);

    // The value with comments cut.
    bool GetValue(const char *section, const char *key, char *out, std::size_t outLength) const
    {
        return CIniparse::GetValue(section, key, out, outLength, false);
    }
    using CIniparse::GetValue;
};
