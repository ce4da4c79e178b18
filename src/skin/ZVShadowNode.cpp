/*
 * Holds a layer's shadow settings, either as defaults or parsed from the "Shadow" dictionary. Both
 * constructors write the members directly, while the setters go through assign under the
 * property's name.
 */
#include "ZVShadowNode.h"

#include "NumberText.h"
#include "Value.h"
#include "ZVSkinProtocolValueTransformer.h"

ZVShadowNode::ZVShadowNode()
    : m_color(Color::calibratedRGB(0, 0, 0, 1))
{
}

ZVShadowNode::ZVShadowNode(const QVariant &dataDict)
{
    // A value that is no dictionary becomes an empty map, so each entry below is read as missing
    // and the node still gets a complete set of values.
    const QVariantMap dict = dataDict.toMap();
    m_available = numtext::boolValue(dict.value(QStringLiteral("Available")));
    m_radius = numtext::integerValue(dict.value(QStringLiteral("Radius")));
    m_offset = ZVSkinProtocolValueTransformer::pointFromString(dict.value(QStringLiteral("Offset")), 0);
    m_color = ZVSkinProtocolValueTransformer::colorFromString(dict.value(QStringLiteral("Color")));
}

void ZVShadowNode::setAvailable(bool value)
{
    assign("available", m_available, value);
}

void ZVShadowNode::setRadius(qint64 value)
{
    assign("radius", m_radius, value);
}

void ZVShadowNode::setOffset(const Point &value)
{
    assign("offset", m_offset, value);
}

void ZVShadowNode::setColor(const Color &value)
{
    assign("color", m_color, value);
}
