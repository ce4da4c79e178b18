/*
 * Reads a layer's level and shadow from a skin file's dictionary and routes later changes through
 * assign under the property's name.
 */
#include "ZVSkinLayerNode.h"

#include "NumberText.h"
#include "Value.h"

ZVSkinLayerNode::ZVSkinLayerNode() = default;

ZVSkinLayerNode::ZVSkinLayerNode(const QVariant &dataDict)
{
    if (!value::isDictionary(dataDict))
        return;
    const QVariantMap dict = dataDict.toMap();
    m_level = numtext::integerValue(dict.value(QStringLiteral("Level")));
    const QVariant shadow = dict.value(QStringLiteral("Shadow"));
    // An entry of the wrong type is replaced by an empty QVariant, so ZVShadowNode's constructor
    // receives either a dictionary or nothing.
    m_shadowNode = QSharedPointer<ZVShadowNode>::create(value::isDictionary(shadow) ? shadow : QVariant());
}

void ZVSkinLayerNode::setLevel(qint64 value)
{
    assign("level", m_level, value);
}

void ZVSkinLayerNode::setShadowNode(const QSharedPointer<ZVShadowNode> &value)
{
    assign("shadowNode", m_shadowNode, value);
}
