/*
 * Registers drawing functions by name and turns them into images on request. add() fills one
 * table, and imageNamed() looks there, draws on a miss and stores the result in a second table.
 * Both live for the whole run and nothing is evicted, so each new scale asked for adds an image.
 */
#include "BuiltinPictures.h"

#include "Color.h"
#include "GraphicsContext.h"

#include <QHash>

#include <algorithm>

namespace builtinpictures {
namespace {

struct Registry
{
    QHash<QString, Artwork> artwork;
    QHash<QString, Image> drawn; // keyed by name and scale
};

Registry &registry()
{
    static Registry r;
    return r;
}

QString drawnKey(const QString &name, double scale)
{
    // Seventeen significant digits tell any two doubles apart, so close scales never share an
    // image.
    return name + QLatin1Char('@') + QString::number(scale, 'g', 17);
}

} // namespace

bool add(const QString &name, Artwork artwork)
{
    Registry &r = registry();
    if (name.isEmpty() || !artwork.draw || r.artwork.contains(name))
        return false;
    r.artwork.insert(name, std::move(artwork));
    return true;
}

QStringList addAll(QList<NamedArtwork> pictures)
{
    QStringList names;
    for (NamedArtwork &picture : pictures) {
        // The result is ignored: a name that was refused is still in the answered list.
        add(picture.name, std::move(picture.artwork));
        names.append(picture.name);
    }
    return names;
}

bool contains(const QString &name)
{
    return registry().artwork.contains(name);
}

QStringList names()
{
    QStringList all = registry().artwork.keys();
    std::sort(all.begin(), all.end());
    return all;
}

Image imageNamed(const QString &name, double scale)
{
    Registry &r = registry();
    const auto art = r.artwork.constFind(name);
    // Written as a negation so that NaN is turned away too.
    if (art == r.artwork.constEnd() || !(scale > 0))
        return Image();
    const QString key = drawnKey(name, scale);
    const auto found = r.drawn.constFind(key);
    if (found != r.drawn.constEnd())
        return *found;
    // Drawing may request other pictures, which changes only `drawn`, but must not add any: an
    // insertion could invalidate `art`.
    const Image image = Image::drawn(art->size, scale, [&](GraphicsContext &gc) {
        gc.setFillColor(Color::black());
        gc.setStrokeColor(Color::black());
        art->draw(gc);
    });
    r.drawn.insert(key, image);
    return image;
}

} // namespace builtinpictures
