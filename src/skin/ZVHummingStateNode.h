#pragma once

#include "ZVGrowlStateNode.h"

// One humming notification state: a growl state whose text style defaults to white, placed
// relative to the text cursor.
class ZVHummingStateNode : public ZVGrowlStateNode
{
    Q_OBJECT
    Q_PROPERTY(Point cursorOffset READ cursorOffset WRITE setCursorOffset)
public:
    ZVHummingStateNode();
    explicit ZVHummingStateNode(const QVariant &dataDict);

    // The notification's top-left corner relative to the text cursor ("Offset").
    Point cursorOffset() const { return m_cursorOffset; }
    void setCursorOffset(const Point &value);

    QSharedPointer<ZVHummingStateNode> copy() const { return shallowCopy(*this); }

private:
    Point m_cursorOffset;
};
