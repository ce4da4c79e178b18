#pragma once

#include "ZVBGLayerNode.h"
#include "ZVCandLayerNode.h"
#include "ZVImageLayerNode.h"

#include <QList>

// The candidate window ("SkinInfo"): background, candidate text, page buttons and the
// decorative pictures in skin order.
class ZVCandViewNode : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVBGLayerNode> bgNode READ bgNode WRITE setBgNode)
    Q_PROPERTY(QSharedPointer<ZVCandLayerNode> candLayerNode READ candLayerNode WRITE setCandLayerNode)
    Q_PROPERTY(QSharedPointer<ZVImageLayerNode> pageUpNode READ pageUpNode WRITE setPageUpNode)
    Q_PROPERTY(QSharedPointer<ZVImageLayerNode> pageDownNode READ pageDownNode WRITE setPageDownNode)
    Q_PROPERTY(QList<QSharedPointer<ZVImageLayerNode>> charNodesArr READ charNodesArr WRITE setCharNodesArr)
public:
    ZVCandViewNode();
    // Sections that are missing or not dictionaries give no node; every dictionary of
    // "Characterization" becomes a decorative layer, in order.
    explicit ZVCandViewNode(const QVariant &dataDict);

    QSharedPointer<ZVBGLayerNode> bgNode() const { return m_bgNode; }
    void setBgNode(const QSharedPointer<ZVBGLayerNode> &value);
    QSharedPointer<ZVCandLayerNode> candLayerNode() const { return m_candLayerNode; }
    void setCandLayerNode(const QSharedPointer<ZVCandLayerNode> &value);
    QSharedPointer<ZVImageLayerNode> pageUpNode() const { return m_pageUpNode; }
    void setPageUpNode(const QSharedPointer<ZVImageLayerNode> &value);
    QSharedPointer<ZVImageLayerNode> pageDownNode() const { return m_pageDownNode; }
    void setPageDownNode(const QSharedPointer<ZVImageLayerNode> &value);
    QList<QSharedPointer<ZVImageLayerNode>> charNodesArr() const { return m_charNodesArr; }
    void setCharNodesArr(const QList<QSharedPointer<ZVImageLayerNode>> &value);

    // Appends a decorative layer.
    void addCharNode(const QSharedPointer<ZVImageLayerNode> &node);
    // Removes that layer when it is in the list.
    void removeCharNode(const QSharedPointer<ZVImageLayerNode> &node);

    QSharedPointer<ZVCandViewNode> copy() const { return shallowCopy(*this); }

private:
    QSharedPointer<ZVBGLayerNode> m_bgNode;
    QSharedPointer<ZVCandLayerNode> m_candLayerNode;
    QSharedPointer<ZVImageLayerNode> m_pageUpNode;
    QSharedPointer<ZVImageLayerNode> m_pageDownNode;
    QList<QSharedPointer<ZVImageLayerNode>> m_charNodesArr;
};
