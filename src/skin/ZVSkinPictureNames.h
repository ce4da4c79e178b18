#pragma once

#include "ZVSkinData.h"

#include <QList>
#include <QString>

// The canonical file names under which a saved skin stores its pictures. Both the description
// writer (the "ImgName" of every picture) and the package writer (the files it gathers) take
// the names from here, so the two always agree.
//
//   background "skin.ext"          page buttons "pageup_k.ext", "pagedown_k.ext" (k = position)
//   decorative "chars_n.ext"       growl / humming states "growl_t.ext", "humming_t.ext" (t = slot)
//   banner     "banner.ext"
//
// n counts every decorative picture in list order, across layers, so no two pictures share a
// name. Each 1x name has an "@2x" twin ("chars_3@2x.png"). A name without an extension has no
// trailing dot ("chars_3", "chars_3@2x").
class ZVSkinPictureNames
{
public:
    enum class Kind { Background, PageUp, PageDown, Decorative, Growl, Humming, Banner };

    // One picture of a skin and the index its canonical name uses (-1 for none).
    struct Picture
    {
        Kind kind;
        int index;
        QSharedPointer<ZVImageNode> node;
    };

    // "skin", "pageup_2", "chars_5", "growl_3", "banner".
    static QString stem(Kind kind, int index);
    // The built-in default pictures of the kind ("" for the page buttons, which have none).
    static QString defaultNormalName(Kind kind);
    static QString defaultRetinaName(Kind kind);
    // The 1x canonical name a picture is saved under: from the extension of its 1x name when
    // that is set and is not the default picture, else from its "@2x" name on the same terms,
    // else the default 1x name ("" for page buttons). A null node counts as no names.
    static QString imageName(Kind kind, int index, const ZVImageNode *node);

    // The index of the first picture of each decorative layer (one entry per layer).
    static QList<int> decorativeFirstIndexes(const ZVCandViewNode &candView);
    // Every picture node of the skin, in the order background, page up, page down, decorative,
    // growl, humming, banner (null nodes and empty slots left out).
    static QList<Picture> pictures(const ZVSkinData &skin);
};
