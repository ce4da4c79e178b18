#pragma once

#include "ZVImageNode.h"
#include "ZVSkinLayerNode.h"
#include "ZVSkinPadding.h"

#include <QList>

// A picture layer: a page button ("PageUpInfo", "PageDownInfo": four pictures in the order
// normal, hover, active, disabled) or a decorative picture ("Characterization" entries).
class ZVImageLayerNode : public ZVSkinLayerNode
{
    Q_OBJECT
    Q_PROPERTY(int align READ align WRITE setAlign)
    Q_PROPERTY(QSharedPointer<ZVSkinPadding> padding READ padding WRITE setPadding)
    Q_PROPERTY(QList<QSharedPointer<ZVImageNode>> imageNodes READ imageNodes WRITE setImageNodes)
    Q_PROPERTY(bool isDefaultImg READ isDefaultImg WRITE setIsDefaultImg)
public:
    // An empty layer: no pictures, no shadow, no padding.
    ZVImageLayerNode();
    // From the layer's dictionary. Every dictionary of "Component" becomes a picture; without
    // any, the layer gets four placeholder pictures without names. isDefaultImg follows the
    // last picture built: true when its name is none or shorter than 4 characters.
    explicit ZVImageLayerNode(const QVariant &dataDict);

    // Two-digit alignment code: tens digit the row (1 top, 2 middle, 3 bottom), units digit
    // the column (1 left, 2 centre, 3 right).
    int align() const { return m_align; }
    void setAlign(int value);
    QSharedPointer<ZVSkinPadding> padding() const { return m_padding; }
    void setPadding(const QSharedPointer<ZVSkinPadding> &value);
    QList<QSharedPointer<ZVImageNode>> imageNodes() const { return m_imageNodes; }
    void setImageNodes(const QList<QSharedPointer<ZVImageNode>> &value);
    // The layer uses the built-in default pictures.
    bool isDefaultImg() const { return m_isDefaultImg; }
    void setIsDefaultImg(bool value);

    QSharedPointer<ZVImageLayerNode> copy() const { return shallowCopy(*this); }

    // The dictionary of a placeholder picture (empty name, zero size and centre).
    static QVariantMap placeholderPictureDict();

private:
    int m_align = 0;
    QSharedPointer<ZVSkinPadding> m_padding;
    QList<QSharedPointer<ZVImageNode>> m_imageNodes;
    bool m_isDefaultImg = false;
};
