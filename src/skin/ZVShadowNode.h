/*
 * Declares the observable shadow settings of a layer as four properties, each with a getter and a
 * setter. Since the copy helper works through the declared properties, a new setting needs its own
 * Q_PROPERTY or copies will lose it.
 */
#pragma once

#include "Color.h"
#include "Geometry.h"
#include "ZVModelObject.h"

#include <QVariant>

// The shadow of a candidate-window layer ("Shadow").
class ZVShadowNode : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available WRITE setAvailable)
    Q_PROPERTY(qint64 radius READ radius WRITE setRadius)
    Q_PROPERTY(Point offset READ offset WRITE setOffset)
    Q_PROPERTY(Color color READ color WRITE setColor)
public:
    ZVShadowNode();
    // Missing or malformed entries take their defaults: not available, radius 0, offset 0,0,
    // opaque black.
    explicit ZVShadowNode(const QVariant &dataDict);

    bool available() const { return m_available; }
    void setAvailable(bool value);
    qint64 radius() const { return m_radius; }
    void setRadius(qint64 value);
    Point offset() const { return m_offset; }
    void setOffset(const Point &value);
    Color color() const { return m_color; }
    void setColor(const Color &value);

    QSharedPointer<ZVShadowNode> copy() const { return shallowCopy(*this); }

private:
    // When false, the other three values are still kept and copied.
    bool m_available = false;
    qint64 m_radius = 0;
    Point m_offset;
    // Has no initialiser here, so every constructor has to set it.
    Color m_color;
};
