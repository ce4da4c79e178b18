/*
 * Reads a humming state by letting the growl constructor parse the shared entries with text value
 * type 2, then taking the cursor offset from the same dictionary.
 */
#include "ZVHummingStateNode.h"

#include "ZVSkinProtocolValueTransformer.h"

ZVHummingStateNode::ZVHummingStateNode() = default;

ZVHummingStateNode::ZVHummingStateNode(const QVariant &dataDict)
    : ZVGrowlStateNode(dataDict, 2)
{
    m_cursorOffset = ZVSkinProtocolValueTransformer::pointFromString(dataDict.toMap().value(QStringLiteral("Offset")), 2);
}

void ZVHummingStateNode::setCursorOffset(const Point &value)
{
    assign("cursorOffset", m_cursorOffset, value);
}
