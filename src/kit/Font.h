#pragma once

#include <QFont>
#include <QMetaType>
#include <QString>

#include <memory>

struct FontFace;

// A font face at a size in points. One point is one pixel at scale 1, whatever the screen's
// DPI. A font is found by its exact PostScript or family name; the names of fonts the skins
// were made with that are not installed here are served by installed faces (see
// FontCatalog.cpp) and keep their own name. A default-made Font is null: "no such font".
class Font
{
public:
    Font() = default;

    // Null when no installed face answers to `name` and the name is not a known substitute.
    // A size of 0 or less means 12.
    static Font named(const QString &name, double pointSize);
    // The system font (DejaVu Sans); a size of 0 or less means 13.
    static Font systemFont(double pointSize);
    static Font boldSystemFont(double pointSize);

    bool isNull() const { return !d; }

    // The name the font was asked by when it is a substitute, else the face's PostScript name.
    QString fontName() const;
    QString familyName() const;
    double pointSize() const;
    // Above the baseline; descender() is below it and negative.
    double ascender() const;
    double descender() const;
    double leading() const;
    // ascender - descender + leading: the height of one line of text.
    double lineHeight() const;
    bool isBold() const;
    bool isItalic() const;

    // The same face at another size (0 or less means 12).
    Font withSize(double pointSize) const;

    // A QFont of the face with its pixel size set to the point size rounded to a whole pixel
    // (text is laid out and drawn at that size), unhinted, with fallback to other fonts for
    // missing glyphs.
    QFont toQFont() const;

    // Same name and point size.
    friend bool operator==(const Font &a, const Font &b);

private:
    friend class FontManager;
    struct Data;
    static Font make(const FontFace *face, const QString &name, const QString &family, double pointSize);
    const FontFace *face() const;

    std::shared_ptr<const Data> d;
};

Q_DECLARE_METATYPE(Font)
