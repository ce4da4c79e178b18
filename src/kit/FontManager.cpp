/*
 * Changes a font's weight or slant by moving to another installed face of its family, and tests
 * the traits of a font given by name. The choice of face is left to FontCatalog.
 */
#include "FontManager.h"

#include "FontCatalog.h"

Font FontManager::convertFont(const Font &font, int traitMask)
{
    const FontFace *face = font.face();
    if (!face)
        return font;
    bool bold = face->bold();
    bool italic = face->italic();
    // The removing bits are applied after the adding ones, so they win when a mask holds both.
    if (traitMask & BoldTrait)
        bold = true;
    if (traitMask & UnboldTrait)
        bold = false;
    if (traitMask & ItalicTrait)
        italic = true;
    if (traitMask & UnitalicTrait)
        italic = false;
    if (bold == face->bold() && italic == face->italic())
        return font;
    const FontCatalog &catalog = FontCatalog::instance();
    const FontFace *converted = catalog.faceWithTraits(*face, bold, italic);
    if (!converted)
        return font;
    // Keeps a substitute under its original family: bold "Helvetica" becomes "Helvetica-Bold", not
    // "DejaVuSans-Bold".
    if (const FontSubstitute *s = catalog.substituteNaming(font.familyName(), converted))
        return Font::make(converted, s->name, s->family, font.pointSize());
    return Font::make(converted, converted->postScriptName, converted->family, font.pointSize());
}

bool FontManager::fontNamedHasTraits(const QString &name, int traitMask)
{
    const Font font = Font::named(name, 12);
    if (font.isNull())
        return false;
    // Sets exactly one bit of each pair, so a mask that asks for both bold and unbold is never
    // met.
    const int traits = (font.isBold() ? BoldTrait : UnboldTrait) | (font.isItalic() ? ItalicTrait : UnitalicTrait);
    return (traits & traitMask) == traitMask;
}
