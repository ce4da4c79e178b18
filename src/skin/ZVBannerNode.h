/*
 * Holds a banner's two text styles, two positions, two animation numbers and background image as
 * Qt properties. It derives straight from the model object rather than from the layer node, so its
 * constructor reads the whole dictionary itself.
 */
#pragma once

#include "Geometry.h"
#include "ZVImageNode.h"
#include "ZVModelObject.h"

#include <QVariantMap>

// The message banner ("BannerNotif").
class ZVBannerNode : public ZVModelObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap contentAttrDict READ contentAttrDict WRITE setContentAttrDict)
    Q_PROPERTY(QVariantMap titleAttrDict READ titleAttrDict WRITE setTitleAttrDict)
    Q_PROPERTY(qint64 animIn READ animIn WRITE setAnimIn)
    Q_PROPERTY(qint64 animOut READ animOut WRITE setAnimOut)
    Q_PROPERTY(Point titlePos READ titlePos WRITE setTitlePos)
    Q_PROPERTY(Point contentPos READ contentPos WRITE setContentPos)
    Q_PROPERTY(QSharedPointer<ZVImageNode> bgImg READ bgImg WRITE setBgImg)
public:
    // Leaves both style maps empty, both animation numbers 0 and the image null.
    ZVBannerNode();
    explicit ZVBannerNode(const QVariant &dataDict);

    // Returned by value: editing the map changes a copy, so a new style has to go back whole
    // through setContentAttrDict. The same holds for the title's map.
    QVariantMap contentAttrDict() const { return m_contentAttrDict; }
    void setContentAttrDict(const QVariantMap &value);
    QVariantMap titleAttrDict() const { return m_titleAttrDict; }
    void setTitleAttrDict(const QVariantMap &value);
    qint64 animIn() const { return m_animIn; }
    void setAnimIn(qint64 value);
    qint64 animOut() const { return m_animOut; }
    void setAnimOut(qint64 value);
    // Top-left corner of the title and content block, measured from the picture's top.
    Point titlePos() const { return m_titlePos; }
    void setTitlePos(const Point &value);
    Point contentPos() const { return m_contentPos; }
    void setContentPos(const Point &value);
    // Null for a banner built without an image dictionary.
    QSharedPointer<ZVImageNode> bgImg() const { return m_bgImg; }
    void setBgImg(const QSharedPointer<ZVImageNode> &value);

    QSharedPointer<ZVBannerNode> copy() const { return shallowCopy(*this); }

private:
    QVariantMap m_contentAttrDict;
    QVariantMap m_titleAttrDict;
    // Zero here covers the default constructor; the other one overwrites both numbers from the
    // dictionary.
    qint64 m_animIn = 0;
    qint64 m_animOut = 0;
    Point m_titlePos;
    Point m_contentPos;
    QSharedPointer<ZVImageNode> m_bgImg;
};
