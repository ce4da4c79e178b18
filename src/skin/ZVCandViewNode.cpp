/*
 * Builds the candidate-window part of the skin model from its dictionary and keeps it editable.
 * The constructor hands each section to the node class that parses it and writes the members
 * directly, while later changes go through the setters and assign, with the property name spelled
 * as in Q_PROPERTY. The decorative list is changed only as a whole, so adding or removing one
 * layer is also a single change of charNodesArr.
 */
#include "ZVCandViewNode.h"

#include "Value.h"

namespace {

// Lists of nodes are viewed as sequences (the undo manager's property walk).
const int listRegistered = qRegisterMetaType<QList<QSharedPointer<ZVImageLayerNode>>>();

template <typename T>
QSharedPointer<T> nodeFrom(const QVariant &entry)
{
    // The check has to come before create: toMap turns a value that is no map into an empty one,
    // so the node would be built with defaults instead of being absent.
    return value::isDictionary(entry) ? QSharedPointer<T>::create(entry) : nullptr;
}

} // namespace

ZVCandViewNode::ZVCandViewNode() = default;

ZVCandViewNode::ZVCandViewNode(const QVariant &dataDict)
{
    const QVariantMap dict = dataDict.toMap();
    m_bgNode = nodeFrom<ZVBGLayerNode>(dict.value(QStringLiteral("TrunkImageInfo")));
    m_candLayerNode = nodeFrom<ZVCandLayerNode>(dict.value(QStringLiteral("FontSetting")));
    m_pageUpNode = nodeFrom<ZVImageLayerNode>(dict.value(QStringLiteral("PageUpInfo")));
    m_pageDownNode = nodeFrom<ZVImageLayerNode>(dict.value(QStringLiteral("PageDownInfo")));
    for (const QVariant &entry : dict.value(QStringLiteral("Characterization")).toList()) {
        if (value::isDictionary(entry))
            m_charNodesArr.append(QSharedPointer<ZVImageLayerNode>::create(entry));
    }
}

void ZVCandViewNode::setBgNode(const QSharedPointer<ZVBGLayerNode> &value)
{
    assign("bgNode", m_bgNode, value);
}

void ZVCandViewNode::setCandLayerNode(const QSharedPointer<ZVCandLayerNode> &value)
{
    assign("candLayerNode", m_candLayerNode, value);
}

void ZVCandViewNode::setPageUpNode(const QSharedPointer<ZVImageLayerNode> &value)
{
    assign("pageUpNode", m_pageUpNode, value);
}

void ZVCandViewNode::setPageDownNode(const QSharedPointer<ZVImageLayerNode> &value)
{
    assign("pageDownNode", m_pageDownNode, value);
}

void ZVCandViewNode::setCharNodesArr(const QList<QSharedPointer<ZVImageLayerNode>> &value)
{
    assign("charNodesArr", m_charNodesArr, value);
}

void ZVCandViewNode::addCharNode(const QSharedPointer<ZVImageLayerNode> &node)
{
    // Works on a copy because appending to m_charNodesArr in place would bypass assign. With [A,
    // B] and C, the setter receives [A, B, C]. Null or repeated nodes are not filtered out.
    QList<QSharedPointer<ZVImageLayerNode>> nodes = m_charNodesArr;
    nodes.append(node);
    setCharNodesArr(nodes);
}

void ZVCandViewNode::removeCharNode(const QSharedPointer<ZVImageLayerNode> &node)
{
    // Returns before the setter, so an unknown node causes no assignment.
    if (!m_charNodesArr.contains(node))
        return;
    QList<QSharedPointer<ZVImageLayerNode>> nodes = m_charNodesArr;
    // Shared pointers compare by address, and only the first match goes: removing A from [A, B, A]
    // leaves [B, A].
    nodes.removeOne(node);
    setCharNodesArr(nodes);
}
