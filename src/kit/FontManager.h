#pragma once

#include "Font.h"

// Trait conversion between the faces of a family. Only installed faces are used: a trait the
// family has no face for is never synthesised.
class FontManager
{
public:
    enum Trait {
        ItalicTrait = 1,
        BoldTrait = 2,
        UnboldTrait = 4,
        UnitalicTrait = 0x01000000,
    };

    // The face of the font's family with the traits of `traitMask` added (bold 2, italic 1;
    // unbold 4 and unitalic take them away), at the same size; the font itself when the
    // family has no such face.
    static Font convertFont(const Font &font, int traitMask);
    // True when the font named `name` exists and has every trait of `traitMask`
    // (so an empty mask asks only whether it exists).
    static bool fontNamedHasTraits(const QString &name, int traitMask);
};
