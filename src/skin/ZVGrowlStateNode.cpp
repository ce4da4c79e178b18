/*
 * Parses one notification state and routes its later edits through assign. The public constructor
 * delegates to the protected one, which does all the reading and which a subclass can call with
 * its own text value type. Text style and position come from the protocol transformer, flags and
 * codes from numtext, and the picture is a child node that parses its own dictionary.
 */
#include "ZVGrowlStateNode.h"

#include "NumberText.h"
#include "Value.h"
#include "ZVSkinProtocolValueTransformer.h"

ZVGrowlStateNode::ZVGrowlStateNode() = default;

// Delegates with text value type 1; the humming subclass passes 2 to the same constructor.
ZVGrowlStateNode::ZVGrowlStateNode(const QVariant &dataDict)
    : ZVGrowlStateNode(dataDict, 1)
{
}

ZVGrowlStateNode::ZVGrowlStateNode(const QVariant &dataDict, int textValueType)
{
    using Transformer = ZVSkinProtocolValueTransformer;
    const QVariantMap dict = dataDict.toMap();
    m_textAttrDict = Transformer::attrDictFromRawDict(dict.value(QStringLiteral("TextAttr")), textValueType);
    m_textPos = Transformer::pointFromString(dict.value(QStringLiteral("TextPos")), 1);
    m_textHidden = numtext::boolValue(dict.value(QStringLiteral("Hidden")));
    m_type = numtext::integerValue(dict.value(QStringLiteral("Type")));
    const QVariant image = dict.value(QStringLiteral("ImgNode"));
    // Without a dictionary the state keeps a null imgNode, so users of imgNode() must expect null.
    if (value::isDictionary(image))
        m_imgNode = QSharedPointer<ZVImageNode>::create(image);
    m_animIn = numtext::integerValue(dict.value(QStringLiteral("AnimIn")));
    m_animOut = numtext::integerValue(dict.value(QStringLiteral("AnimOut")));
}

void ZVGrowlStateNode::setTextAttrDict(const QVariantMap &value)
{
    assign("textAttrDict", m_textAttrDict, value);
}

void ZVGrowlStateNode::setTextPos(const Point &value)
{
    assign("textPos", m_textPos, value);
}

void ZVGrowlStateNode::setTextHidden(bool value)
{
    assign("textHidden", m_textHidden, value);
}

void ZVGrowlStateNode::setType(qint64 value)
{
    assign("type", m_type, value);
}

void ZVGrowlStateNode::setImgNode(const QSharedPointer<ZVImageNode> &value)
{
    assign("imgNode", m_imgNode, value);
}

void ZVGrowlStateNode::setAnimIn(qint64 value)
{
    assign("animIn", m_animIn, value);
}

void ZVGrowlStateNode::setAnimOut(qint64 value)
{
    assign("animOut", m_animOut, value);
}
