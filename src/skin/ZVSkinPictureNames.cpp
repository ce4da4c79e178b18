/*
 * Maps the pictures of a skin to the file names they are saved under. pictures walks the model and
 * gives each picture a kind and an index, stem turns these two into a base name, and imageName
 * adds the extension of the picture's present name or falls back to the built-in default.
 * decorativeFirstIndexes supplies the running count that keeps decorative names distinct across
 * layers. Indexes follow positions in the model, so adding, removing or moving a picture can
 * change the names of others at the next save.
 */
#include "ZVSkinPictureNames.h"

#include "CFormat.h"
#include "PathText.h"

namespace {

using Kind = ZVSkinPictureNames::Kind;

QString prefix(Kind kind)
{
    switch (kind) {
    case Kind::Background:
        return QStringLiteral("skin");
    case Kind::PageUp:
        return QStringLiteral("pageup_");
    case Kind::PageDown:
        return QStringLiteral("pagedown_");
    case Kind::Decorative:
        return QStringLiteral("chars_");
    case Kind::Growl:
        return QStringLiteral("growl_");
    case Kind::Humming:
        return QStringLiteral("humming_");
    case Kind::Banner:
        return QStringLiteral("banner");
    }
    return {};
}

// Kinds with at most one picture per skin have no number in their name; pictures gives them the
// index -1, which stem ignores.
bool hasIndex(Kind kind)
{
    return kind != Kind::Background && kind != Kind::Banner;
}

struct DefaultNames
{
    QString normal;
    QString retina;
};

// The tables are static, so the returned reference stays valid after the call.
const DefaultNames &defaultNames(Kind kind)
{
    static const DefaultNames none{QString(QLatin1String("")), QString(QLatin1String(""))};
    static const DefaultNames background{QStringLiteral("skin_def.png"), QStringLiteral("skin_def@2x.png")};
    static const DefaultNames decorative{QStringLiteral("chars_def.png"), QStringLiteral("chars_def@2x.png")};
    static const DefaultNames growl{QStringLiteral("growl_def.png"), QStringLiteral("growl_def@2x.png")};
    static const DefaultNames humming{QStringLiteral("humming_def.png"), QStringLiteral("humming_def@2x.png")};
    static const DefaultNames banner{QStringLiteral("banner_def.png"), QStringLiteral("banner_def@2x.png")};
    switch (kind) {
    case Kind::Background:
        return background;
    case Kind::Decorative:
        return decorative;
    case Kind::Growl:
        return growl;
    case Kind::Humming:
        return humming;
    case Kind::Banner:
        return banner;
    case Kind::PageUp:
    case Kind::PageDown:
        break;
    }
    return none;
}

void appendLayer(QList<ZVSkinPictureNames::Picture> &out, Kind kind, const QSharedPointer<ZVImageLayerNode> &layer)
{
    if (!layer)
        return;
    const auto nodes = layer->imageNodes();
    // k advances over null nodes too: with nodes a, null, b the indexes are 0 and 2, each the
    // node's own position.
    for (int k = 0; k < nodes.size(); ++k) {
        if (nodes.at(k))
            out.append({kind, k, nodes.at(k)});
    }
}

} // namespace

QString ZVSkinPictureNames::stem(Kind kind, int index)
{
    return hasIndex(kind) ? prefix(kind) + cformat("%d", index) : prefix(kind);
}

QString ZVSkinPictureNames::defaultNormalName(Kind kind)
{
    return defaultNames(kind).normal;
}

QString ZVSkinPictureNames::defaultRetinaName(Kind kind)
{
    return defaultNames(kind).retina;
}

QString ZVSkinPictureNames::imageName(Kind kind, int index, const ZVImageNode *node)
{
    const DefaultNames &defaults = defaultNames(kind);
    const QString normal = node ? node->seNormalImageName() : QString();
    if (!normal.isEmpty() && normal != defaults.normal)
        return pathtext::withExtension(stem(kind, index), pathtext::extension(normal));
    const QString retina = node ? node->seRetinaImageName() : QString();
    if (!retina.isEmpty() && retina != defaults.retina)
        return pathtext::withExtension(stem(kind, index), pathtext::extension(retina));
    return defaults.normal;
}

QList<int> ZVSkinPictureNames::decorativeFirstIndexes(const ZVCandViewNode &candView)
{
    const auto layers = candView.charNodesArr();
    QList<int> firsts;
    firsts.reserve(layers.size());
    int next = 0;
    for (const auto &layer : layers) {
        // Recorded for null layers as well, which keeps the list aligned with charNodesArr. Layers
        // of 3 pictures, null and 2 pictures give 0, 3, 3, and the last layer's pictures become
        // "chars_3" and "chars_4".
        firsts.append(next);
        if (layer)
            next += int(layer->imageNodes().size());
    }
    return firsts;
}

QList<ZVSkinPictureNames::Picture> ZVSkinPictureNames::pictures(const ZVSkinData &skin)
{
    QList<Picture> out;
    const auto candView = skin.candViewNode();
    if (candView) {
        if (const auto background = candView->bgNode(); background && background->imgNode())
            out.append({Kind::Background, -1, background->imgNode()});
        appendLayer(out, Kind::PageUp, candView->pageUpNode());
        appendLayer(out, Kind::PageDown, candView->pageDownNode());
        const auto layers = candView->charNodesArr();
        const QList<int> firsts = decorativeFirstIndexes(*candView);
        for (int l = 0; l < layers.size(); ++l) {
            if (!layers.at(l))
                continue;
            const auto nodes = layers.at(l)->imageNodes();
            for (int k = 0; k < nodes.size(); ++k) {
                if (nodes.at(k))
                    out.append({Kind::Decorative, firsts.at(l) + k, nodes.at(k)});
            }
        }
    }
    // An empty slot is skipped without renumbering: if only slot 3 has a picture, it is still
    // "growl_3".
    for (int slot = 0; slot < ZVSkinData::kStateSlots; ++slot) {
        if (const auto state = skin.growlState(slot); state && state->imgNode())
            out.append({Kind::Growl, slot, state->imgNode()});
    }
    for (int slot = 0; slot < ZVSkinData::kStateSlots; ++slot) {
        if (const auto state = skin.hummingState(slot); state && state->imgNode())
            out.append({Kind::Humming, slot, state->imgNode()});
    }
    if (const auto banner = skin.bannerNode(); banner && banner->bgImg())
        out.append({Kind::Banner, -1, banner->bgImg()});
    return out;
}
