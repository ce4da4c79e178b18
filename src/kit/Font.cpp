/*
 * Builds fonts from a catalogue face, a name to go by and a size. named() and the two system font
 * methods settle on a face through FontCatalog and pass it to make(), which sets up the QFont,
 * measures it once and stores the lot in a Data. Copies of a Font share that Data, which is
 * constant from then on, and the accessors read from it, giving zero or empty values for a null
 * Font.
 */
#include "Font.h"

#include "FontCatalog.h"

#include <QFontMetricsF>

#include <cmath>

struct Font::Data
{
    // Points into the catalogue's own list and is not owned here.
    const FontFace *face = nullptr;
    QString name;
    QString family;
    double pointSize = 0;
    QFont qfont;
    double ascent = 0;
    // Positive, as Qt gives it; descender() turns the sign.
    double descent = 0;
    double leading = 0;
};

namespace {

constexpr double kDefaultSize = 12;
constexpr double kDefaultSystemSize = 13;

} // namespace

// For a substitute, `name` and `family` are those of the font asked for, not those of `face`. A
// null face gives a null Font.
Font Font::make(const FontFace *face, const QString &name, const QString &family, double pointSize)
{
    if (!face)
        return Font();
    auto data = std::make_shared<Data>();
    data->face = face;
    data->name = name;
    data->family = family;
    data->pointSize = pointSize;
    QFont &q = data->qfont;
    q.setFamily(face->family);
    q.setStyleName(face->style);
    // Qt takes no pixel size below 1, so a size of 0.3, which rounds to 0, is raised to 1. A size
    // of 12.4 is drawn at 12 pixels, while pointSize() still answers 12.4.
    q.setPixelSize(std::max(1, int(std::lround(pointSize))));
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferAntialias);
    // A pixel-sized font measures the same on every device, so the metrics hold everywhere.
    const QFontMetricsF metrics(q);
    data->ascent = metrics.ascent();
    data->descent = metrics.descent();
    data->leading = metrics.leading();
    Font font;
    font.d = std::move(data);
    return font;
}

Font Font::named(const QString &name, double pointSize)
{
    if (pointSize <= 0)
        pointSize = kDefaultSize;
    const FontCatalog &catalog = FontCatalog::instance();
    if (const FontFace *face = catalog.faceWithPostScriptName(name))
        return make(face, face->postScriptName, face->family, pointSize);
    if (const FontFace *face = catalog.regularFaceOfFamily(name))
        return make(face, face->postScriptName, face->family, pointSize);
    if (const FontSubstitute *s = catalog.substituteFor(name)) {
        const FontFace *face = s->postScriptName.isEmpty() ? catalog.systemFace()
                                                           : catalog.faceWithPostScriptName(s->postScriptName);
        return make(face, s->name, s->family, pointSize);
    }
    return Font();
}

Font Font::systemFont(double pointSize)
{
    if (pointSize <= 0)
        pointSize = kDefaultSystemSize;
    const FontFace *face = FontCatalog::instance().systemFace();
    return face ? make(face, face->postScriptName, face->family, pointSize) : Font();
}

Font Font::boldSystemFont(double pointSize)
{
    if (pointSize <= 0)
        pointSize = kDefaultSystemSize;
    const FontCatalog &catalog = FontCatalog::instance();
    const FontFace *regular = catalog.systemFace();
    if (!regular)
        return Font();
    const FontFace *bold = catalog.faceWithTraits(*regular, true, false);
    // With no bold face in the family the regular one serves, so isBold() can be false on the
    // result.
    const FontFace *face = bold ? bold : regular;
    return make(face, face->postScriptName, face->family, pointSize);
}

QString Font::fontName() const { return d ? d->name : QString(); }
QString Font::familyName() const { return d ? d->family : QString(); }
double Font::pointSize() const { return d ? d->pointSize : 0; }
double Font::ascender() const { return d ? d->ascent : 0; }
double Font::descender() const { return d ? -d->descent : 0; }
double Font::leading() const { return d ? d->leading : 0; }
double Font::lineHeight() const { return d ? d->ascent + d->descent + d->leading : 0; }
bool Font::isBold() const { return d && d->face->bold(); }
bool Font::isItalic() const { return d && d->face->italic(); }
const FontFace *Font::face() const { return d ? d->face : nullptr; }

Font Font::withSize(double pointSize) const
{
    if (!d)
        return Font();
    // Passes the stored name on without a new look-up, so a substitute keeps the name it was asked
    // by.
    return make(d->face, d->name, d->family, pointSize <= 0 ? kDefaultSize : pointSize);
}

QFont Font::toQFont() const
{
    return d ? d->qfont : QFont();
}

bool operator==(const Font &a, const Font &b)
{
    if (!a.d || !b.d)
        return !a.d && !b.d;
    // Compares the sizes before rounding: 12 and 12.2 are unequal although both are drawn at 12
    // pixels.
    return a.d->name == b.d->name && a.d->pointSize == b.d->pointSize;
}
