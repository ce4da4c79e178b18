/*
 * Builds a banner from its dictionary, writing the fields directly, and routes later changes
 * through assign. Each setter gives assign the property's name as declared in the header, together
 * with the field and the new value.
 */
#include "ZVBannerNode.h"

#include "NumberText.h"
#include "Value.h"
#include "ZVSkinProtocolValueTransformer.h"

ZVBannerNode::ZVBannerNode() = default;

ZVBannerNode::ZVBannerNode(const QVariant &dataDict)
{
    using Transformer = ZVSkinProtocolValueTransformer;
    const QVariantMap dict = dataDict.toMap();
    // The two text styles are converted alike, with 1 as second argument, where the candidate node
    // passes 0.
    m_contentAttrDict = Transformer::attrDictFromRawDict(dict.value(QStringLiteral("ContentAttr")), 1);
    m_titleAttrDict = Transformer::attrDictFromRawDict(dict.value(QStringLiteral("TitleAttr")), 1);
    m_animIn = numtext::integerValue(dict.value(QStringLiteral("AnimIn")));
    m_animOut = numtext::integerValue(dict.value(QStringLiteral("AnimOut")));
    // The two positions are not parsed alike: the title passes 3 and the content 0, so these calls
    // can't be merged into one without keeping that argument.
    m_titlePos = Transformer::pointFromString(dict.value(QStringLiteral("TitlePos")), 3);
    m_contentPos = Transformer::pointFromString(dict.value(QStringLiteral("ContentPos")), 0);
    const QVariant image = dict.value(QStringLiteral("ImgNode"));
    // The background stays null unless the entry is a dictionary, so users of bgImg must check it.
    if (value::isDictionary(image))
        m_bgImg = QSharedPointer<ZVImageNode>::create(image);
}

void ZVBannerNode::setContentAttrDict(const QVariantMap &value)
{
    assign("contentAttrDict", m_contentAttrDict, value);
}

void ZVBannerNode::setTitleAttrDict(const QVariantMap &value)
{
    assign("titleAttrDict", m_titleAttrDict, value);
}

void ZVBannerNode::setAnimIn(qint64 value)
{
    assign("animIn", m_animIn, value);
}

void ZVBannerNode::setAnimOut(qint64 value)
{
    assign("animOut", m_animOut, value);
}

void ZVBannerNode::setTitlePos(const Point &value)
{
    assign("titlePos", m_titlePos, value);
}

void ZVBannerNode::setContentPos(const Point &value)
{
    assign("contentPos", m_contentPos, value);
}

void ZVBannerNode::setBgImg(const QSharedPointer<ZVImageNode> &value)
{
    assign("bgImg", m_bgImg, value);
}
