/*
 * Fills the background node from its dictionary, after the base class has read its part of the
 * same one; the setters pass later changes through assign.
 */
#include "ZVBGLayerNode.h"

#include "Value.h"
#include "ZVSkinProtocolValueTransformer.h"

ZVBGLayerNode::ZVBGLayerNode() = default;

ZVBGLayerNode::ZVBGLayerNode(const QVariant &dataDict)
    : ZVSkinLayerNode(dataDict)
{
    const QVariantMap dict = dataDict.toMap();
    const QVariant image = dict.value(QStringLiteral("ImgNode"));
    // An entry that is missing or not a dictionary leaves the image null.
    if (value::isDictionary(image))
        m_imgNode = QSharedPointer<ZVImageNode>::create(image);
    m_cursorOffset = ZVSkinProtocolValueTransformer::pointFromString(dict.value(QStringLiteral("CurOffset")), 0);
}

void ZVBGLayerNode::setImgNode(const QSharedPointer<ZVImageNode> &value)
{
    assign("imgNode", m_imgNode, value);
}

void ZVBGLayerNode::setCursorOffset(const Point &value)
{
    assign("cursorOffset", m_cursorOffset, value);
}
