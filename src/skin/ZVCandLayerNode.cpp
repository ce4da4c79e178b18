/*
 * Reads the candidate text's styles, highlight colour and insets from a dictionary, on top of what
 * the base class takes from it, and passes later changes through assign.
 */
#include "ZVCandLayerNode.h"

#include "ZVSkinProtocolValueTransformer.h"

// Opaque black is set for a node made without a dictionary; both paddings stay null.
ZVCandLayerNode::ZVCandLayerNode()
    : m_hotBgColor(Color::calibratedRGB(0, 0, 0, 1))
{
}

ZVCandLayerNode::ZVCandLayerNode(const QVariant &dataDict)
    : ZVSkinLayerNode(dataDict)
{
    using Transformer = ZVSkinProtocolValueTransformer;
    const QVariantMap dict = dataDict.toMap();
    m_padding = ZVSkinPadding::fromEntry(dict.value(QStringLiteral("Padding")));
    m_style = Transformer::attrDictFromRawDict(dict.value(QStringLiteral("Style")), 0);
    m_hotStyle = Transformer::attrDictFromRawDict(dict.value(QStringLiteral("HotStyle")), 0);
    // The default constructor's black doesn't apply here: the colour is what colorFromString makes
    // of the entry, even when the entry is missing.
    m_hotBgColor = Transformer::colorFromString(dict.value(QStringLiteral("HotBgColor")));
    m_hotBgPadding = ZVSkinPadding::fromEntry(dict.value(QStringLiteral("HotBgPadding")));
}

void ZVCandLayerNode::setPadding(const QSharedPointer<ZVSkinPadding> &value)
{
    assign("padding", m_padding, value);
}

void ZVCandLayerNode::setStyle(const QVariantMap &value)
{
    assign("style", m_style, value);
}

void ZVCandLayerNode::setHotStyle(const QVariantMap &value)
{
    assign("hotStyle", m_hotStyle, value);
}

void ZVCandLayerNode::setHotBgColor(const Color &value)
{
    assign("hotBgColor", m_hotBgColor, value);
}

void ZVCandLayerNode::setHotBgPadding(const QSharedPointer<ZVSkinPadding> &value)
{
    assign("hotBgPadding", m_hotBgPadding, value);
}
