#pragma once

#include "ZVModelObject.h"
#include "ZVShadowNode.h"

#include <QVariant>

// Base of the candidate window's layers: a drawing level and a shadow.
class ZVSkinLayerNode : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 level READ level WRITE setLevel)
    Q_PROPERTY(QSharedPointer<ZVShadowNode> shadowNode READ shadowNode WRITE setShadowNode)
public:
    // A layer with no shadow node.
    ZVSkinLayerNode();
    // From the layer's dictionary: "Level", and always a shadow node built from "Shadow"
    // (defaults when that entry is missing or not a dictionary). A value that is not a
    // dictionary gives a layer without a shadow node.
    explicit ZVSkinLayerNode(const QVariant &dataDict);

    qint64 level() const { return m_level; }
    void setLevel(qint64 value);
    QSharedPointer<ZVShadowNode> shadowNode() const { return m_shadowNode; }
    void setShadowNode(const QSharedPointer<ZVShadowNode> &value);

private:
    qint64 m_level = 0;
    QSharedPointer<ZVShadowNode> m_shadowNode;
};
