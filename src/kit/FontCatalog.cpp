#include "FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace {

// Original font names and the faces that stand in for them. The system face is DejaVu Sans;
// Chinese faces are served by WenQuanYi Micro Hei.
const FontSubstitute kSubstitutes[] = {
    {"Helvetica", "Helvetica", "DejaVuSans"},
    {"Helvetica-Bold", "Helvetica", "DejaVuSans-Bold"},
    {"Lucida Grande", "Lucida Grande", "DejaVuSans"},
    {"LucidaGrande", "Lucida Grande", "DejaVuSans"},
    {"LucidaGrande-Bold", "Lucida Grande", "DejaVuSans-Bold"},
    {"SystemDefault", "SystemDefault", ""},
    {"PingFangSC-Regular", "PingFang SC", "WenQuanYiMicroHei"},
    {"Hei", "Hei", "WenQuanYiMicroHei"},
    {"STHeiti", "STHeiti", "WenQuanYiMicroHei"},
    {"STHeitiSC-Light", "Heiti SC", "WenQuanYiMicroHei"},
    {"Arial Unicode MS", "Arial Unicode MS", "WenQuanYiMicroHei"},
    {"Apple Color Emoji", "Apple Color Emoji", "DejaVuSans"},
};

const char kSystemFace[] = "DejaVuSans";

QString fcString(FcPattern *p, const char *object, int index = 0)
{
    // fontconfig keeps ownership of the string, so it is copied and not freed. A missing value
    // gives a null QString, which the constructor takes as the end of a list of names.
    FcChar8 *s = nullptr;
    if (FcPatternGetString(p, object, index, &s) != FcResultMatch || !s)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(s));
}

int fcInt(FcPattern *p, const char *object, int fallback)
{
    int v = 0;
    // The fallback also serves when the value is not a single number, such as the weight range of
    // a variable font.
    return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

// How far a face is from the plain upright regular one of its family.
int distanceFromRegular(const FontFace &f)
{
    // Slant counts for more than weight: in fontconfig's units an upright bold face (200 against
    // 80) scores 120, a regular one of width 75 scores 250, and an italic regular one 1000.
    return std::abs(f.weight - FC_WEIGHT_REGULAR) + (f.italic() ? 1000 : 0)
           + std::abs(f.width - FC_WIDTH_NORMAL) * 10;
}

} // namespace

bool FontFace::bold() const
{
    // Demibold already counts as bold; medium does not.
    return weight >= FC_WEIGHT_DEMIBOLD;
}

bool FontFace::italic() const
{
    // Oblique faces count as italic too.
    return slant != FC_SLANT_ROMAN;
}

const FontCatalog &FontCatalog::instance()
{
    static const FontCatalog catalog;
    return catalog;
}

FontCatalog::FontCatalog()
{
    FcInit();
    // An empty pattern matches every font; the object set names the properties to fetch for each.
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, FC_WEIGHT,
                                            FC_SLANT, FC_WIDTH, FC_SCALABLE, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern *p = set->fonts[i];
        FcBool scalable = FcFalse;
        // Skips bitmap faces. A face that does not say whether it scales is kept.
        if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
            continue;
        FontFace face;
        face.postScriptName = fcString(p, FC_POSTSCRIPT_NAME);
        for (int k = 0;; ++k) {
            const QString family = fcString(p, FC_FAMILY, k);
            if (family.isEmpty())
                break;
            face.families << family;
        }
        // Look-ups and Font go by these names, so a face that lacks either is of no use here.
        if (face.postScriptName.isEmpty() || face.families.isEmpty())
            continue;
        face.family = face.families.first();
        face.style = fcString(p, FC_STYLE);
        face.weight = fcInt(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
        face.slant = fcInt(p, FC_SLANT, FC_SLANT_ROMAN);
        face.width = fcInt(p, FC_WIDTH, FC_WIDTH_NORMAL);
        m_faces.push_back(face);
    }
    // This frees the patterns as well; the faces hold their own copies of the strings.
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);

    // Pointers into m_faces may be taken only from here on, since a push_back can move the
    // elements.
    m_system = faceWithPostScriptName(QString::fromLatin1(kSystemFace));
    if (!m_system)
        m_system = regularFaceOfFamily(QStringLiteral("DejaVu Sans"));
    if (!m_system && !m_faces.empty())
        m_system = &m_faces.front();

    for (const FontSubstitute &s : kSubstitutes) {
        if (s.postScriptName.isEmpty() ? m_system != nullptr : faceWithPostScriptName(s.postScriptName) != nullptr)
            m_substitutes.push_back(s);
    }
}

const FontFace *FontCatalog::faceWithPostScriptName(const QString &name) const
{
    for (const FontFace &f : m_faces) {
        if (f.postScriptName == name)
            return &f;
    }
    return nullptr;
}

const FontFace *FontCatalog::regularFaceOfFamily(const QString &name) const
{
    const FontFace *best = nullptr;
    for (const FontFace &f : m_faces) {
        if (!f.families.contains(name))
            continue;
        // The comparison is strict, so of equally near faces the first listed wins.
        if (!best || distanceFromRegular(f) < distanceFromRegular(*best))
            best = &f;
    }
    return best;
}

const FontFace *FontCatalog::faceWithTraits(const FontFace &like, bool bold, bool italic) const
{
    const FontFace *best = nullptr;
    for (const FontFace &f : m_faces) {
        // Compares first family names only, unlike regularFaceOfFamily(), which accepts any of
        // them. `like` itself can be the answer when the traits asked for are its own.
        if (f.family != like.family || f.width != like.width || f.bold() != bold || f.italic() != italic)
            continue;
        // Among several bold faces take the one nearest to plain bold.
        const int target = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
        // Without bold, light (50) and medium (100) faces are candidates too; if there is no
        // regular one (80), medium wins, at 20 away against 30.
        if (!best || std::abs(f.weight - target) < std::abs(best->weight - target))
            best = &f;
    }
    return best;
}

const FontSubstitute *FontCatalog::substituteFor(const QString &name) const
{
    for (const FontSubstitute &s : m_substitutes) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

// The reverse of substituteFor(): from the original family and an installed face back to an entry.
// Several entries can fit, and the first in table order wins: for "Lucida Grande" and the
// DejaVuSans face that is the entry named "Lucida Grande", not "LucidaGrande".
const FontSubstitute *FontCatalog::substituteNaming(const QString &family, const FontFace *face) const
{
    for (const FontSubstitute &s : m_substitutes) {
        if (s.family != family)
            continue;
        const FontFace *target = s.postScriptName.isEmpty() ? m_system : faceWithPostScriptName(s.postScriptName);
        if (target == face)
            return &s;
    }
    return nullptr;
}
