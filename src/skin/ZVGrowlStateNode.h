#pragma once

#include "Geometry.h"
#include "ZVImageNode.h"
#include "ZVModelObject.h"

#include <QVariantMap>

// One growl notification state: the picture and text shown for input state `type` (0-7,
// also its slot in the skin's growl array) with its entry and exit animation codes.
class ZVGrowlStateNode : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap textAttrDict READ textAttrDict WRITE setTextAttrDict)
    Q_PROPERTY(Point textPos READ textPos WRITE setTextPos)
    Q_PROPERTY(bool textHidden READ textHidden WRITE setTextHidden)
    Q_PROPERTY(qint64 type READ type WRITE setType)
    Q_PROPERTY(QSharedPointer<ZVImageNode> imgNode READ imgNode WRITE setImgNode)
    Q_PROPERTY(qint64 animIn READ animIn WRITE setAnimIn)
    Q_PROPERTY(qint64 animOut READ animOut WRITE setAnimOut)
public:
    ZVGrowlStateNode();
    explicit ZVGrowlStateNode(const QVariant &dataDict);

    QVariantMap textAttrDict() const { return m_textAttrDict; }
    void setTextAttrDict(const QVariantMap &value);
    // The text's top-left corner, x from the picture's left edge, y down from its top edge.
    Point textPos() const { return m_textPos; }
    void setTextPos(const Point &value);
    bool textHidden() const { return m_textHidden; }
    void setTextHidden(bool value);
    qint64 type() const { return m_type; }
    void setType(qint64 value);
    QSharedPointer<ZVImageNode> imgNode() const { return m_imgNode; }
    void setImgNode(const QSharedPointer<ZVImageNode> &value);
    qint64 animIn() const { return m_animIn; }
    void setAnimIn(qint64 value);
    qint64 animOut() const { return m_animOut; }
    void setAnimOut(qint64 value);

    QSharedPointer<ZVGrowlStateNode> copy() const { return shallowCopy(*this); }

protected:
    // textValueType: the value type the text style is read with (1 growl, 2 humming).
    ZVGrowlStateNode(const QVariant &dataDict, int textValueType);

private:
    QVariantMap m_textAttrDict;
    Point m_textPos;
    bool m_textHidden = false;
    qint64 m_type = 0;
    QSharedPointer<ZVImageNode> m_imgNode;
    qint64 m_animIn = 0;
    qint64 m_animOut = 0;
};
