/*
 * Builds the nested maps and lists of a "skin.plist" bottom-up: text helpers feed the shadow,
 * picture and layer dictionaries, the section methods combine these, and skinPlist() joins the
 * sections. A missing node either gets default values or makes its section an invalid QVariant,
 * which skinPlist() tests for in order to leave the key out. Pictures are named by the kind and
 * index handed to pictureDict(), so a change to how indexes are counted here also changes the
 * names written. No state is kept between calls.
 */
#include "ZVSkinEditorSkinFileUtility.h"

#include "CFormat.h"
#include "TextAttributes.h"
#include "ZVSkinPictureNames.h"
#include "ZVSkinProtocolValueTransformer.h"

namespace {

using Kind = ZVSkinPictureNames::Kind;
using Transformer = ZVSkinProtocolValueTransformer;

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// The parameter widens smaller arguments, such as a literal 0, to the 64 bits that "%lld" reads;
// plain int values that are passed on unwidened go through int32Text().
QString integerText(qint64 value)
{
    return cformat("%lld", value);
}

QString int32Text(int value)
{
    return cformat("%d", value);
}

QString paddingText(const QSharedPointer<ZVSkinPadding> &padding)
{
    return padding ? padding->dStr() : QStringLiteral("0,0,0,0");
}

QString blackText()
{
    return Transformer::stringFromColor(Color::calibratedRGB(0, 0, 0, 1));
}

// The layer may be null, as trunkImageInfo() passes the pointer of a background that may be
// missing. No layer and a layer without a shadow node give the same result: a complete dictionary
// with the shadow switched off.
QVariantMap shadowDict(const ZVSkinLayerNode *layer)
{
    const QSharedPointer<ZVShadowNode> shadow = layer ? layer->shadowNode() : nullptr;
    if (!shadow) {
        return {{QStringLiteral("Available"), flagText(false)},
                {QStringLiteral("Color"), blackText()},
                {QStringLiteral("Offset"), QStringLiteral("0,0")},
                {QStringLiteral("Radius"), integerText(0)}};
    }
    return {{QStringLiteral("Available"), flagText(shadow->available())},
            {QStringLiteral("Color"), Transformer::stringFromColor(shadow->color())},
            {QStringLiteral("Offset"), Transformer::stringFromPoint(shadow->offset())},
            {QStringLiteral("Radius"), integerText(shadow->radius())}};
}

// The background writes its stretch types as unsigned decimals without digits for zero.
QVariantMap pictureDict(Kind kind, int index, const ZVImageNode *node)
{
    // A default-constructed node supplies the sizes and stretch values when there is no picture.
    // imageName() still gets the original pointer, so it sees that the node is null.
    const ZVImageNode empty;
    const ZVImageNode &picture = node ? *node : empty;
    // A precision of 0 makes the C format print nothing for the value 0: a background type of 0
    // becomes an empty text, where int32Text() gives "0". A type of 2 becomes "2" either way.
    const auto stretchText = [kind](int type) {
        return kind == Kind::Background ? cformat("%.0u", static_cast<unsigned>(type)) : int32Text(type);
    };
    return {{QStringLiteral("ImgName"), ZVSkinPictureNames::imageName(kind, index, node)},
            {QStringLiteral("ScalSize"), Transformer::stringFromSize(picture.scalSize())},
            {QStringLiteral("StretchCenter"), Transformer::stringFromRect(picture.stretchCenter())},
            {QStringLiteral("StretchTypeH"), stretchText(picture.stretchTypeH())},
            {QStringLiteral("StretchTypeV"), stretchText(picture.stretchTypeV())}};
}

// Stands in for the pictures of a page button that has none, so that its "Component" list still
// has four entries.
QVariantList placeholderComponents()
{
    QVariantList components;
    for (int i = 0; i < 4; ++i)
        components.append(ZVImageLayerNode::placeholderPictureDict());
    return components;
}

QVariantList components(Kind kind, int firstIndex, const ZVImageLayerNode &layer)
{
    QVariantList out;
    const auto nodes = layer.imageNodes();
    // A null node is not skipped: it gets a dictionary and uses up its index, so the nodes after
    // it keep their numbers. With firstIndex 4, three nodes are written with the indexes 4, 5 and
    // 6.
    for (int k = 0; k < nodes.size(); ++k)
        out.append(pictureDict(kind, firstIndex + k, nodes.at(k).data()));
    return out;
}

QVariantMap imageLayerDict(Kind kind, int firstIndex, const ZVImageLayerNode &layer)
{
    return {{QStringLiteral("Padding"), paddingText(layer.padding())},
            {QStringLiteral("Alignment"), int32Text(layer.align())},
            {QStringLiteral("Level"), integerText(layer.level())},
            {QStringLiteral("Shadow"), shadowDict(&layer)},
            {QStringLiteral("Component"), components(kind, firstIndex, layer)}};
}

QVariantMap pageButtonInfo(Kind kind, const QSharedPointer<ZVImageLayerNode> &layer)
{
    // This fallback is not the one of shadowDict(): the shadow is switched on with radius 5, and
    // padding, alignment and level are empty texts instead of zeros.
    if (!layer) {
        const QString empty(QLatin1String(""));
        return {{QStringLiteral("Padding"), empty},
                {QStringLiteral("Alignment"), empty},
                {QStringLiteral("Level"), empty},
                {QStringLiteral("Shadow"), QVariantMap{{QStringLiteral("Color"), blackText()},
                                                       {QStringLiteral("Offset"), QStringLiteral("0,0")},
                                                       {QStringLiteral("Available"), flagText(true)},
                                                       {QStringLiteral("Radius"), integerText(5)}}},
                {QStringLiteral("Component"), placeholderComponents()}};
    }
    QVariantMap info = imageLayerDict(kind, 0, *layer);
    // insert() overwrites the empty list that imageLayerDict() has just written. The layer's own
    // padding, alignment, level and shadow stay as they are.
    if (layer->imageNodes().isEmpty())
        info.insert(QStringLiteral("Component"), placeholderComponents());
    return info;
}

QSharedPointer<ZVCandViewNode> candViewOf(const ZVSkinData &skinData)
{
    return skinData.candViewNode();
}

// Humming states are passed in here too, and hummingNotif() then adds their "Offset". "Type" comes
// from the state but the picture's index from the slot, so the two agree only while a state sits
// in the slot of its own type.
QVariantMap stateDict(const ZVGrowlStateNode &state, Kind kind, int slot, bool hidden)
{
    return {{QStringLiteral("Type"), integerText(state.type())},
            {QStringLiteral("Hidden"), flagText(hidden)},
            {QStringLiteral("TextPos"), Transformer::stringFromPoint(state.textPos())},
            {QStringLiteral("AnimIn"), integerText(state.animIn())},
            {QStringLiteral("AnimOut"), integerText(state.animOut())},
            {QStringLiteral("TextAttr"), Transformer::rawDictFromAttrDict(state.textAttrDict())},
            {QStringLiteral("ImgNode"), pictureDict(kind, slot, state.imgNode().data())}};
}

} // namespace

// This section is written even without a candidate window or background: level 0, a default point,
// a switched-off shadow and the values of an empty picture node. The index -1 goes with the kinds
// that have a single picture here, the background and the banner.
QVariantMap ZVSkinEditorSkinFileUtility::trunkImageInfo(const ZVSkinData &skinData)
{
    const auto candView = candViewOf(skinData);
    const QSharedPointer<ZVBGLayerNode> background = candView ? candView->bgNode() : nullptr;
    return {{QStringLiteral("Level"), integerText(background ? background->level() : 0)},
            {QStringLiteral("CurOffset"), Transformer::stringFromPoint(background ? background->cursorOffset() : Point{})},
            {QStringLiteral("Shadow"), shadowDict(background.data())},
            {QStringLiteral("ImgNode"),
             pictureDict(Kind::Background, -1, background ? background->imgNode().data() : nullptr)}};
}

QVariantMap ZVSkinEditorSkinFileUtility::pageUpInfo(const ZVSkinData &skinData)
{
    const auto candView = candViewOf(skinData);
    return pageButtonInfo(Kind::PageUp, candView ? candView->pageUpNode() : nullptr);
}

QVariantMap ZVSkinEditorSkinFileUtility::pageDownInfo(const ZVSkinData &skinData)
{
    const auto candView = candViewOf(skinData);
    return pageButtonInfo(Kind::PageDown, candView ? candView->pageDownNode() : nullptr);
}

QVariant ZVSkinEditorSkinFileUtility::fontSetting(const ZVSkinData &skinData)
{
    const auto candView = candViewOf(skinData);
    const QSharedPointer<ZVCandLayerNode> text = candView ? candView->candLayerNode() : nullptr;
    if (!text)
        return {};
    QVariantMap hotStyle = text->hotStyle();
    const QVariantMap style = text->style();
    // Changes only the local map, not the layer. When the normal style has no font, the
    // highlighted style keeps whatever font it has.
    if (style.contains(TextAttributes::font))
        hotStyle.insert(TextAttributes::font, style.value(TextAttributes::font));
    return QVariantMap{{QStringLiteral("Level"), integerText(text->level())},
                       {QStringLiteral("Padding"), paddingText(text->padding())},
                       {QStringLiteral("Shadow"), shadowDict(text.data())},
                       {QStringLiteral("Style"), Transformer::rawDictFromAttrDict(style)},
                       {QStringLiteral("HotStyle"), Transformer::rawDictFromAttrDict(hotStyle)},
                       {QStringLiteral("HotBgColor"), Transformer::stringFromColor(text->hotBgColor())},
                       {QStringLiteral("HotBgPadding"), paddingText(text->hotBgPadding())}};
}

QVariant ZVSkinEditorSkinFileUtility::characterization(const ZVSkinData &skinData)
{
    const auto candView = candViewOf(skinData);
    if (!candView)
        return {};
    const auto layers = candView->charNodesArr();
    // Holds the first picture index of each layer, looked up by the layer's position in the full
    // list, null layers included.
    const QList<int> firsts = ZVSkinPictureNames::decorativeFirstIndexes(*candView);
    QVariantList out;
    for (int l = 0; l < layers.size(); ++l) {
        // A null layer is left out of the result but still counts in l. For the layers A, null, B
        // the list has two entries, which take their first indexes from positions 0 and 2.
        if (layers.at(l))
            out.append(imageLayerDict(Kind::Decorative, firsts.at(l), *layers.at(l)));
    }
    // An empty list still makes a valid QVariant, so skinPlist() writes an empty
    // "Characterization" for a candidate window without decorative layers.
    return out;
}

QVariantList ZVSkinEditorSkinFileUtility::growlNotif(const ZVSkinData &skinData, bool global)
{
    QVariantList out;
    for (int slot = 0; slot < ZVSkinData::kStateSlots; ++slot) {
        // Empty slots leave no gap, so a position in the list is not a slot number. With only
        // slots 1 and 5 filled, the list has two entries, whose pictures are named with the
        // indexes 1 and 5.
        if (const auto state = skinData.growlState(slot))
            out.append(stateDict(*state, Kind::Growl, slot, global));
    }
    return out;
}

QVariantList ZVSkinEditorSkinFileUtility::hummingNotif(const ZVSkinData &skinData, bool global)
{
    QVariantList out;
    for (int slot = 0; slot < ZVSkinData::kStateSlots; ++slot) {
        if (const auto state = skinData.hummingState(slot)) {
            // The shared state dictionary is completed before it is appended, since append()
            // stores a copy.
            QVariantMap dict = stateDict(*state, Kind::Humming, slot, global);
            dict.insert(QStringLiteral("Offset"), Transformer::stringFromPoint(state->cursorOffset()));
            out.append(dict);
        }
    }
    return out;
}

QVariant ZVSkinEditorSkinFileUtility::bannerNotif(const ZVSkinData &skinData)
{
    const auto banner = skinData.bannerNode();
    if (!banner)
        return {};
    return QVariantMap{{QStringLiteral("TitleAttr"), Transformer::rawDictFromAttrDict(banner->titleAttrDict())},
                       {QStringLiteral("ContentAttr"), Transformer::rawDictFromAttrDict(banner->contentAttrDict())},
                       {QStringLiteral("TitlePos"), Transformer::stringFromPoint(banner->titlePos())},
                       {QStringLiteral("ContentPos"), Transformer::stringFromPoint(banner->contentPos())},
                       {QStringLiteral("AnimIn"), integerText(banner->animIn())},
                       {QStringLiteral("AnimOut"), integerText(banner->animOut())},
                       {QStringLiteral("ImgNode"), pictureDict(Kind::Banner, -1, banner->bgImg().data())}};
}

QVariantMap ZVSkinEditorSkinFileUtility::skinPlist(const ZVSKinEditorSkinObject &skinObject)
{
    // Must live as long as the reference below, which is bound to it when the skin object has no
    // data. The result is then still a dictionary with both main sections, filled from the
    // fallbacks of the section methods.
    const ZVSkinData empty;
    const QSharedPointer<ZVSkinData> data = skinObject.skinData();
    const ZVSkinData &skinData = data ? *data : empty;

    QVariantMap skinInfo{{QStringLiteral("TrunkImageInfo"), trunkImageInfo(skinData)},
                         {QStringLiteral("PageUpInfo"), pageUpInfo(skinData)},
                         {QStringLiteral("PageDownInfo"), pageDownInfo(skinData)}};
    if (const QVariant chars = characterization(skinData); chars.isValid())
        skinInfo.insert(QStringLiteral("Characterization"), chars);
    if (const QVariant font = fontSetting(skinData); font.isValid())
        skinInfo.insert(QStringLiteral("FontSetting"), font);

    // The two state lists are written even when they are empty, unlike the banner, whose key is
    // left out when there is none.
    QVariantMap notificationInfo{
        {QStringLiteral("GrowlNotif"), growlNotif(skinData, skinObject.growlTextHidden())},
        {QStringLiteral("HummingNotif"), hummingNotif(skinData, skinObject.hummingTextHidden())},
        {QStringLiteral("AuthorSpecifiedNotification"), cformat("%llu", skinData.defaultNotification())}};
    if (const QVariant banner = bannerNotif(skinData); banner.isValid())
        notificationInfo.insert(QStringLiteral("BannerNotif"), banner);

    QVariantMap plist{{QStringLiteral("SkinInfo"), skinInfo}, {QStringLiteral("NotificationInfo"), notificationInfo}};
    if (const auto author = skinData.authorInfo())
        plist.insert(QStringLiteral("AuthorInfo"), author->toMap());
    if (const auto additional = skinData.additInfo()) {
        // A local copy, so the fixed version reaches the file but not the model. It replaces a
        // "MiniumSupportVersion" the skin already had; a skin without additional information gets
        // no version entry at all.
        QVariantMap info = additional->toMap();
        info.insert(QStringLiteral("MiniumSupportVersion"), QStringLiteral("2.9"));
        plist.insert(QStringLiteral("AdditionalInfo"), info);
    }
    return plist;
}
