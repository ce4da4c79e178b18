/*
 * Extends the common layer node with two text styles, two paddings and a highlight colour, each a
 * Qt property with a getter and a setter that goes through assign.
 */
#pragma once

#include "Color.h"
#include "ZVSkinLayerNode.h"
#include "ZVSkinPadding.h"

#include <QVariantMap>

// The candidate text ("FontSetting"): text styles of the normal and the highlighted candidate
// (attribute dictionaries) and the colour and insets of the highlight behind the latter.
class ZVCandLayerNode : public ZVSkinLayerNode
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVSkinPadding> padding READ padding WRITE setPadding)
    Q_PROPERTY(QVariantMap style READ style WRITE setStyle)
    Q_PROPERTY(QVariantMap hotStyle READ hotStyle WRITE setHotStyle)
    Q_PROPERTY(Color hotBgColor READ hotBgColor WRITE setHotBgColor)
    Q_PROPERTY(QSharedPointer<ZVSkinPadding> hotBgPadding READ hotBgPadding WRITE setHotBgPadding)
public:
    ZVCandLayerNode();
    explicit ZVCandLayerNode(const QVariant &dataDict);

    // Shared, not copied: a change made inside the returned padding is seen by this node without a
    // call to setPadding. Null after default construction.
    QSharedPointer<ZVSkinPadding> padding() const { return m_padding; }
    void setPadding(const QSharedPointer<ZVSkinPadding> &value);
    QVariantMap style() const { return m_style; }
    void setStyle(const QVariantMap &value);
    // A copy of the map, so changing one attribute means reading the map, editing it and setting
    // it again.
    QVariantMap hotStyle() const { return m_hotStyle; }
    void setHotStyle(const QVariantMap &value);
    Color hotBgColor() const { return m_hotBgColor; }
    void setHotBgColor(const Color &value);
    QSharedPointer<ZVSkinPadding> hotBgPadding() const { return m_hotBgPadding; }
    void setHotBgPadding(const QSharedPointer<ZVSkinPadding> &value);

    QSharedPointer<ZVCandLayerNode> copy() const { return shallowCopy(*this); }

private:
    QSharedPointer<ZVSkinPadding> m_padding;
    QVariantMap m_style;
    QVariantMap m_hotStyle;
    // Has no initialiser here, so each constructor sets it itself.
    Color m_hotBgColor;
    QSharedPointer<ZVSkinPadding> m_hotBgPadding;
};
