/*
 * Adds an image and a cursor offset to the common layer node, both readable and writable as Qt
 * properties.
 */
#pragma once

#include "Geometry.h"
#include "ZVImageNode.h"
#include "ZVSkinLayerNode.h"

// The candidate window's background ("TrunkImageInfo").
class ZVBGLayerNode : public ZVSkinLayerNode
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVImageNode> imgNode READ imgNode WRITE setImgNode)
    Q_PROPERTY(Point cursorOffset READ cursorOffset WRITE setCursorOffset)
public:
    ZVBGLayerNode();
    // A value that isn't a map is read as an empty one, so the image stays null.
    explicit ZVBGLayerNode(const QVariant &dataDict);

    // May be null. Changes made through the shared pointer reach this node's image without passing
    // setImgNode.
    QSharedPointer<ZVImageNode> imgNode() const { return m_imgNode; }
    void setImgNode(const QSharedPointer<ZVImageNode> &value);
    // The window's offset from the text cursor ("CurOffset").
    Point cursorOffset() const { return m_cursorOffset; }
    void setCursorOffset(const Point &value);

    QSharedPointer<ZVBGLayerNode> copy() const { return shallowCopy(*this); }

private:
    QSharedPointer<ZVImageNode> m_imgNode;
    Point m_cursorOffset;
};
