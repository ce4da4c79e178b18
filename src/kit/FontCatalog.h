#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One installed face as fontconfig lists it.
struct FontFace
{
    QString postScriptName;
    QString family;       // the first family name (the one Qt lists the face under)
    QStringList families; // every family name the face answers to
    QString style;        // the first style name (Qt's style name of the face)
    int weight = 0;       // fontconfig weight
    int slant = 0;        // fontconfig slant
    int width = 0;        // fontconfig width
    bool bold() const;
    bool italic() const;
};

// A name of a font the skins were made with that is not installed here, and the installed
// face that stands in for it. The font keeps the original name (so skins keep it when they
// are saved, and code that asks for the name sees it).
struct FontSubstitute
{
    QString name;           // PostScript or family name asked for
    QString family;         // the family the original name belongs to
    QString postScriptName; // the installed face used in its place; empty: the system face
};

// The installed faces and the substitution table, read once.
class FontCatalog
{
public:
    static const FontCatalog &instance();

    const FontFace *faceWithPostScriptName(const QString &name) const;
    // The upright regular face of the family named `name` (any of its family names).
    const FontFace *regularFaceOfFamily(const QString &name) const;
    // The face of `like`'s family and width with exactly these traits; null when there is none.
    const FontFace *faceWithTraits(const FontFace &like, bool bold, bool italic) const;
    const FontFace *systemFace() const { return m_system; }

    // The substitute for a name that is not installed; null when the name is not in the table.
    const FontSubstitute *substituteFor(const QString &name) const;
    // The table's name for `face` within the original family `family`; null when none.
    const FontSubstitute *substituteNaming(const QString &family, const FontFace *face) const;

private:
    FontCatalog();

    std::vector<FontFace> m_faces;
    std::vector<FontSubstitute> m_substitutes;
    const FontFace *m_system = nullptr;
};
